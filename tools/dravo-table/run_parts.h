// What the runs of dravo-table share (runner.cpp, soak_run.cpp): a seat's plan from the
// options, the record files per seat, the game, the failure lines and the times.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/dravo-table/game_script.h"
#include "tools/dravo-table/options.h"
#include "tools/dravo-table/seat.h"

namespace dravo_table {

double CpuSeconds();  // this process's, user and system
std::string Seconds(double s);  // "0.019 s"
// The record file of a seat other than red's: "game.mxq" is "game-black.mxq" for black.
std::string RecordOf(const std::string& file, table::Role role);
table::Role RoleOf(SeatChoice seat);
SeatPlan PlanFor(table::Role role, const GameScript& game, const Options& o);
void PrintFailure(const std::string& who, const std::string& why, const std::vector<std::string>& serverLog);
std::optional<GameScript> Game(const Options& o, std::string* error);

}  // namespace dravo_table

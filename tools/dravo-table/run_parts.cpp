/*
 * Turns the parsed options into what a single seat needs and prints what the runs report. PlanFor
 * is the centre: it gives each role its own name, user id and record file, so that several seats
 * can share one table and one set of options. The rest is small helpers without shared state.
 */
#include "tools/dravo-table/run_parts.h"

#include <sys/resource.h>

#include <cstdio>
#include <iostream>

#include "tools/dravo-table/table_host.h"

namespace dravo_table {

double CpuSeconds() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  // RUSAGE_SELF leaves child processes out, so a child seat's time has to be reported separately.
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The record file of a seat other than red's: "game.mxq" is "game-black.mxq" for black.
std::string RecordOf(const std::string& file, table::Role role) {
  if (file.empty() || role == table::Role::Red) return file;
  const std::string tag = role == table::Role::Black ? "-black" : "-watch";
  const size_t dot = file.rfind('.');
  const size_t slash = file.rfind('/');
  // A dot before the last slash belongs to a directory, not to an extension: "out.d/game" becomes
  // "out.d/game-black" for black.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + tag;
  return file.substr(0, dot) + tag + file.substr(dot);
}

table::Role RoleOf(SeatChoice seat) {
  return seat == SeatChoice::Black ? table::Role::Black : seat == SeatChoice::Watch ? table::Role::Watcher
                                                                                      : table::Role::Red;
}

SeatPlan PlanFor(table::Role role, const GameScript& game, const Options& o) {
  SeatPlan plan;
  plan.role = role;
  // The plan keeps a pointer, so the caller's game must outlive the play.
  plan.game = &game;
  plan.end = o.end;
  plan.name = std::string(table::ToString(role));
  plan.userId = role == table::Role::Red ? 1001 : role == table::Role::Black ? 1002 : 1003;
  plan.table = kTable;
  plan.watchdog = std::chrono::milliseconds(o.watchdogMs);
  plan.framesDir = o.framesDir;
  plan.framePlies = o.framePlies;
  plan.recordFile = RecordOf(o.recordFile, role);
  plan.board = o.board;
  // Runs last, because it undoes the game and picture settings made above; the record file and
  // board stay.
  if (o.live && o.client == Client::Kv2) {
    plan.live = true;
    plan.game = nullptr;  // a person plays what they like
    plan.framesDir.clear();
    plan.framePlies.clear();
  }
  return plan;
}

void PrintFailure(const std::string& who, const std::string& why, const std::vector<std::string>& serverLog) {
  for (const std::string& line : serverLog) std::cerr << "dravo-table server: " << line << '\n';
  std::cerr << who << ": failed: " << why << std::endl;
}

std::optional<GameScript> Game(const Options& o, std::string* error) {
  return LoadGame(o.pgn.empty() ? DefaultGamesFile() : o.pgn, o.game, error);
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f s", s);
  return text;
}


}  // namespace dravo_table

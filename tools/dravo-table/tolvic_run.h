// What dravo-table runs for --client tolvic (tolvic_run.cpp): the table with its tolvic seats,
// one seat of it (the child process, or one seat of a `serve`), and the soak.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/table/core/vocabulary.h"
#include "tools/dravo-table/options.h"

namespace dravo_table {

// The command line of a child tolvic seat of the run `options` on a server at `port`.
std::vector<std::string> TolvicChildArgs(const Options& options, table::Role role, std::uint16_t port);

int RunTolvicTable(const Options& options);
int RunTolvicSeat(const Options& options);
int RunTolvicSoak(const Options& options);
// A person at the table (`--live`): against the robot, or at a `serve` with `--server`.
int RunTolvicLive(const Options& options);

}  // namespace dravo_table

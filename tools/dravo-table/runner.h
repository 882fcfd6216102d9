// What dravo-table runs: a table with its seats (the default: red here, black in a child
// process; one seat here against the robot; a watcher of two robots; one seat of a `serve`),
// the server alone, and the child seat. Each answers the exit code: 0 the whole game was
// played, ended as asked and every seat's record matches; 1 otherwise, with one line saying
// why; 2 for usage.
#pragma once

#include "tools/dravo-table/options.h"

namespace dravo_table {

int RunTable(const Options& options);
int RunSeat(const Options& options);  // `dravo-table seat ...`
int Serve(const Options& options);    // `dravo-table serve --port P`
// `--soak N` (soak_run.cpp): the run, and its child seat.
int RunSoak(const Options& options);
int RunSoakSeat(const Options& options);

}  // namespace dravo_table

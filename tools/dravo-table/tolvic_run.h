// What dravo-table runs for --client tolvic (tolvic_run.cpp): the table with its tolvic seats,
// one seat of it (the child process, or one seat of a `serve`), and the soak.
#pragma once

#include "tools/dravo-table/options.h"

namespace dravo_table {

int RunTolvicTable(const Options& options);
int RunTolvicSeat(const Options& options);
int RunTolvicSoak(const Options& options);

}  // namespace dravo_table

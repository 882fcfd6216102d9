// The soak of dravo-table's dravo-hall and dravo-pellum tables (--soak N --seed S).
#pragma once

#include "tools/dravo-table/options.h"

namespace dravo_table {

int RunKerrow25Soak(const Options& options);

}  // namespace dravo_table

// dravo-table --client tolvic --soak N --seed S.
#include <iostream>

#include "tools/dravo-table/tolvic_run.h"

namespace dravo_table {

int RunTolvicSoak(const Options&) {
  std::cerr << "dravo-table: --soak is not built for tolvic yet" << std::endl;
  return 2;
}

}  // namespace dravo_table

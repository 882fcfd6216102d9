#include "hosts/table/core/log.h"

#include <cstdio>

namespace table {

LogSink StderrLogSink() {
  return [](std::string_view line) {
    std::fprintf(stderr, "dravo-table: %.*s\n", static_cast<int>(line.size()), line.data());
  };
}

}  // namespace table

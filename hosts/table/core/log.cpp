/*
 * Builds a stateless sink that copies each line into a new string to prefix it.
 */
#include "hosts/table/core/log.h"

#include <string>

#include "platform/diag/diag.h"

namespace table {

LogSink StderrLogSink() {
  return [](std::string_view line) {
    platform::diag::LogText("host", platform::diag::Level::Warn,
                            "dravo-table: " + std::string(line));
  };
}

}  // namespace table

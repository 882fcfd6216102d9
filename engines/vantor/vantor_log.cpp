/*
 * Passes each line to a replaceable process-wide sink, or to stderr when none is set; the sink is
 * copied under the mutex and called outside it, so it may itself log without deadlock.
 */
#include <cstdio>
#include <mutex>

#include "engines/vantor/vantor_types.h"

namespace vantor {
namespace {
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
}  // namespace

LogSink SetLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(SinkMutex());
  LogSink old = std::move(Sink());
  Sink() = std::move(sink);
  return old;
}

void Log(const std::string& line) {
  LogSink sink;
  {
    std::lock_guard<std::mutex> lock(SinkMutex());
    sink = Sink();
  }
  if (sink) {
    sink(line);
  } else {
    std::fprintf(stderr, "vantor: %s\n", line.c_str());
  }
}

}  // namespace vantor

/*
 * Formats "[area] text" lines and hands each to the installed sink, or to stderr when none is set,
 * under the same mutex that guards sink replacement.
 */
#include "platform/files/files_log.h"

#include <cstdio>
#include <mutex>

namespace platform::files {
namespace {
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
}  // namespace

void LogLine(const char* area, const std::string& text) {
  std::string line = std::string("[") + area + "] " + text;
  std::lock_guard<std::mutex> lock(LogMutex());
  if (Sink()) {
    // The lock is still held here, so a sink must not call LogLine or SetLogSink.
    Sink()(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

LogSink SetLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(LogMutex());
  LogSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

}  // namespace platform::files

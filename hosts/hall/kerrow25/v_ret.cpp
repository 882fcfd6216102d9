/*
 * Formats failure and debug texts into reports and hands each to one process-wide sink, or to the
 * diagnostics channel when none is installed. The mutex guards only the stored sink, not the call
 * to it.
 */
#include "hosts/hall/kerrow25/v_ret.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/diag/diag.h"

namespace kerrow25 {
namespace {
// A function-local static is built on first use, so reports made during static initialisation
// still find the mutex.
std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}
ReportSink& Sink() {
  static ReportSink sink;
  return sink;
}

std::string FormatV(const char* format, va_list args) {
  char buffer[512];
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (n < 0) return std::string();
  // vsnprintf returns the untruncated length: a 600-character text gives n = 600, but only 511
  // characters are in the buffer.
  return std::string(
      buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
}
}  // namespace

ReportSink SetReportSink(ReportSink sink) {
  std::lock_guard<std::mutex> lock(SinkMutex());
  ReportSink old = std::move(Sink());
  Sink() = std::move(sink);
  return old;
}

void Emit(const Report& report) {
  ReportSink sink;
  {
    // The sink is copied under the lock and called after it is released, so a sink may itself call
    // Emit or SetReportSink without deadlock.
    std::lock_guard<std::mutex> lock(SinkMutex());
    sink = Sink();
  }
  if (sink) {
    sink(report);
    return;
  }
  // No host sink: the report goes to the diagnostics channel, shown by default.
  DRAVO_WARN("host", "%s 0x%08X %s", report.channel == ReportChannel::Debug ? "Debug" : "VRet",
             static_cast<unsigned>(report.code), report.text.c_str());
}

}  // namespace kerrow25

HRESULT VRet(HRESULT code, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = kerrow25::FormatV(format, args);
  va_end(args);
  kerrow25::Emit({kerrow25::ReportChannel::VRet, code, std::move(text), 0});
  return code;
}

void Debug(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = kerrow25::FormatV(format, args);
  va_end(args);
  kerrow25::Emit({kerrow25::ReportChannel::Debug, 0, std::move(text), 0});
}

// One log line from the file, registry and process services: refusals of outside names,
// corrupt stores kept aside, failed launches. Goes to stderr unless a test installs a sink.
#pragma once

#include <functional>
#include <string>

namespace platform::files {

void LogLine(const char* area, const std::string& text);

// Replaces the sink (nullptr restores stderr); returns the previous one.
using LogSink = std::function<void(const std::string& line)>;
LogSink SetLogSink(LogSink sink);

}  // namespace platform::files

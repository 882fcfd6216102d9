// One log line per event worth telling (a refused move, a dropped connection). The sink is the
// caller's: the diagnostics channel by default (shown on stderr), a capture in tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace table {

using LogSink = std::function<void(std::string_view line)>;

// Writes "dravo-table: <line>" as a warning on the diagnostics channel "host".
LogSink StderrLogSink();

}  // namespace table

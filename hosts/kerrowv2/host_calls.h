// The host's record of what the plug-in asked of it (set-ups, closes, chat lines, starts,
// forced leaves, URL commands ...), one line per call, for the simulator and tests to read.
// Safe to use from any thread.
#pragma once

#include <string>
#include <vector>

namespace kerrowv2 {

class HostCalls {
 public:
  static void Record(std::string line);
  static std::vector<std::string> All();
  // The lines that start with `prefix`.
  static std::vector<std::string> Starting(const std::string& prefix);
  static void Clear();
};

}  // namespace kerrowv2

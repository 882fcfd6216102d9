/*
 * Keeps one process-wide list of lines behind one mutex, both built on first use, and hands
 * readers copies that later calls cannot change.
 */
#include "hosts/kerrowv2/host_calls.h"

#include <mutex>

namespace kerrowv2 {
namespace {
std::mutex& Lock() {
  static std::mutex m;
  return m;
}
std::vector<std::string>& Lines() {
  static std::vector<std::string> lines;
  return lines;
}
}  // namespace

void HostCalls::Record(std::string line) {
  std::lock_guard lock(Lock());
  Lines().push_back(std::move(line));
}

std::vector<std::string> HostCalls::All() {
  std::lock_guard lock(Lock());
  return Lines();
}

std::vector<std::string> HostCalls::Starting(const std::string& prefix) {
  std::lock_guard lock(Lock());
  std::vector<std::string> out;
  // rfind from position 0 can match only at the start of the line; an empty prefix matches every
  // line.
  for (const auto& line : Lines())
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

void HostCalls::Clear() {
  std::lock_guard lock(Lock());
  Lines().clear();
}

}  // namespace kerrowv2

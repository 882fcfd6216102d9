/*
 * Holds the draw log and the last presented picture in one process-wide state behind a single
 * mutex. Draws are recorded only while the log is on, presents whatever the switch says. DrawLog
 * returns a copy, so later draws do not change what a test holds.
 */
#include "engines/vantor/vantor_testing.h"

#include <mutex>

namespace vantor::testing {
namespace {
struct State {
  std::mutex m;
  bool on = false;
  std::vector<DrawRecord> log;
  platform::gfx::Surface frame;
  int presents = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void EnableDrawLog(bool on) {
  std::lock_guard<std::mutex> lock(S().m);
  S().on = on;
  S().log.clear();
}

std::vector<DrawRecord> DrawLog() {
  std::lock_guard<std::mutex> lock(S().m);
  return S().log;
}

void ClearDrawLog() {
  std::lock_guard<std::mutex> lock(S().m);
  S().log.clear();
}

bool DrawLogOn() {
  std::lock_guard<std::mutex> lock(S().m);
  return S().on;
}

void Record(DrawRecord record) {
  std::lock_guard<std::mutex> lock(S().m);
  // Checked under the same lock as the append, since the log may be switched off after a caller
  // asked DrawLogOn.
  if (S().on) S().log.push_back(std::move(record));
}

platform::gfx::Surface Frame() {
  std::lock_guard<std::mutex> lock(S().m);
  return S().frame;
}

int PresentedFrames() {
  std::lock_guard<std::mutex> lock(S().m);
  return S().presents;
}

void RecordPresent(const platform::gfx::Surface& windowPicture) {
  std::lock_guard<std::mutex> lock(S().m);
  S().frame = windowPicture;
  ++S().presents;
}

}  // namespace vantor::testing

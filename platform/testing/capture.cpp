#include "platform/testing/capture.h"

#include <mutex>

#include "platform/clock/clock.h"
#include "platform/win/outside_events.h"
#include "platform/win/thread.h"

namespace platform::testing {
namespace {

struct Store {
  std::mutex m;
  std::vector<CaptureEvent> events;
};

Store& S() {
  static Store* store = new Store;
  return *store;
}

// A bound so a long live session cannot grow the record without end.
constexpr size_t kMaxEvents = 100000;

// The window service's events come here from the moment the library is loaded.
const bool g_Installed = [] {
  platform::win::SetOutsideEventRecorder(
      [](std::string_view channel, std::string_view text, uintptr_t value) {
        Capture::Record(channel, text, value);
      });
  return true;
}();

}  // namespace

void Capture::Record(std::string_view channel, std::string_view text, uintptr_t value) {
  CaptureEvent e{std::string(channel), std::string(text), value, GetTickCount(),
                 GetCurrentThreadId()};
  std::lock_guard lock(S().m);
  if (S().events.size() >= kMaxEvents) S().events.erase(S().events.begin());
  S().events.push_back(std::move(e));
}

std::vector<CaptureEvent> Capture::Events() {
  std::lock_guard lock(S().m);
  return S().events;
}

std::vector<CaptureEvent> Capture::Events(std::string_view channel) {
  std::lock_guard lock(S().m);
  std::vector<CaptureEvent> out;
  for (const auto& e : S().events) {
    if (e.channel == channel) out.push_back(e);
  }
  return out;
}

void Capture::Clear() {
  std::lock_guard lock(S().m);
  S().events.clear();
}

}  // namespace platform::testing

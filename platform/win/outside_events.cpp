/*
 * Passes events to a single process-wide recorder, held as an atomic function pointer.
 */
#include "platform/win/outside_events.h"

#include <atomic>

namespace platform::win {
namespace {
std::atomic<OutsideEventRecorder> g_Recorder{nullptr};
}  // namespace

void SetOutsideEventRecorder(OutsideEventRecorder recorder) { g_Recorder.store(recorder); }

void RecordOutsideEvent(std::string_view channel, std::string_view text, uintptr_t value) {
  // Loaded once, so the pointer tested is the one called even if another thread replaces it
  // meanwhile.
  if (OutsideEventRecorder recorder = g_Recorder.load()) recorder(channel, text, value);
}

}  // namespace platform::win

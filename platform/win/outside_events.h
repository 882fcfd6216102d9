// What the window service shows or sends outside (message boxes and their answers, window
// flashes) goes to one recorder. platform/testing installs its capture as that recorder when
// the library loads, so tests read these events through platform::testing::Capture; with no
// recorder they go nowhere.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::win {

using OutsideEventRecorder = void (*)(std::string_view channel, std::string_view text,
                                      uintptr_t value);
void SetOutsideEventRecorder(OutsideEventRecorder recorder);
void RecordOutsideEvent(std::string_view channel, std::string_view text, uintptr_t value = 0);

}  // namespace platform::win

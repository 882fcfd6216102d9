// The process's one sound device. Tests and headless runs record by default; the live
// program asks for real output (or the environment does: DRAVO_AUDIO=sdl).
#pragma once

#include <memory>

#include "platform/audio/device.h"
#include "platform/audio/recording_device.h"

namespace platform::audio {

// The current device, made on first use: an SdlDevice when DRAVO_AUDIO is "sdl" and SDL
// opens, else a RecordingDevice.
std::shared_ptr<Device> CurrentDevice();
// Replaces the device (null goes back to a fresh recording device). Channels of the old
// device stop when its last user lets it go.
void SetCurrentDevice(std::shared_ptr<Device> device);
// Opens SDL output and makes it current; false (recording stays) when SDL cannot play.
bool UseLiveOutput();
// The clock recording devices stamp their events with (milliseconds); it is given to the
// current recorder and to every one made later. Until set, recorders count their calls.
void SetRecorderTimeSource(RecordingDevice::TimeSource timeSource);
// The current device when it records, else null.
std::shared_ptr<RecordingDevice> CurrentRecorder();

}  // namespace platform::audio

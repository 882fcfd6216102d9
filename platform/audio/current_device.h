// The process's one sound device. Tests and headless runs record by default; the live
// program asks for real output (or the environment does: DRAVO_AUDIO=sdl). Real output is
// SDL2's, in libdravo-live.so: a program that links that library has it at once, any other
// loads it (from beside libdravo-platform.so) only when real sound is asked for.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/device.h"
#include "platform/audio/recording_device.h"

namespace platform::audio {

// The current device, made on first use: real output when DRAVO_AUDIO is "sdl" and it
// opens, else a RecordingDevice.
std::shared_ptr<Device> CurrentDevice();
// Replaces the device (null goes back to a fresh recording device). Channels of the old
// device stop when its last user lets it go.
void SetCurrentDevice(std::shared_ptr<Device> device);
// Opens real output and makes it current; false (recording stays) when it cannot play.
bool UseLiveOutput();
// What opens real output (null with `error` when it cannot); libdravo-live.so sets it as it
// loads.
using LiveOutputFactory = std::unique_ptr<Device> (*)(std::string& error);
void SetLiveOutputFactory(LiveOutputFactory factory);
// The clock recording devices stamp their events with (milliseconds); it is given to the
// current recorder and to every one made later. Until set, recorders count their calls.
void SetRecorderTimeSource(RecordingDevice::TimeSource timeSource);
// The current device when it records, else null.
std::shared_ptr<RecordingDevice> CurrentRecorder();

}  // namespace platform::audio

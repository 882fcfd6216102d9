// Where sounds are played: an interface with a recording device (tests) and an SDL2 output
// device (platform/live/sdl_sound.h, the live program). One device serves the process (see
// current_device.h).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/sample.h"

namespace platform::audio {

using ChannelId = uint32_t;  // 0 is "no channel"

struct PlayParams {
  int volume = 100;    // 0..100
  int pan = 0;         // -100 (left) .. 100 (right)
  float pitch = 1.0f;  // playback speed factor, > 0
  bool loop = false;
};

// Clamps the parameters into their ranges (a pitch that is not positive becomes 1).
PlayParams Clamped(const PlayParams& params);

class Device {
 public:
  virtual ~Device() = default;
  // Starts the sample on a new channel; 0 when nothing can be played. Thread-safe.
  virtual ChannelId Play(std::shared_ptr<const Sample> sample, const PlayParams& params) = 0;
  // Stopping 0, a finished or an unknown channel does nothing.
  virtual void Stop(ChannelId channel) = 0;
  virtual void StopAll() = 0;
  virtual bool IsPlaying(ChannelId channel) const = 0;
  virtual void SetVolume(ChannelId channel, int volume) = 0;
  virtual void SetPan(ChannelId channel, int pan) = 0;
  // Blocks until the channel has finished, at most `maxMs`; a device without real time
  // returns at once.
  virtual void WaitUntilDone(ChannelId channel, uint32_t maxMs) = 0;
};

}  // namespace platform::audio

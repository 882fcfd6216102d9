// Mixes the playing channels into interleaved stereo 16-bit output at a fixed rate.
// Play/Stop come from any thread; Mix runs on the audio thread. One lock guards the table.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/device.h"

namespace platform::audio {

class Mixer {
 public:
  explicit Mixer(int outputRate);

  int OutputRate() const { return m_OutputRate; }
  ChannelId Play(std::shared_ptr<const Sample> sample, const PlayParams& params);
  void Stop(ChannelId channel);
  void StopAll();
  bool IsPlaying(ChannelId channel) const;
  void SetVolume(ChannelId channel, int volume);
  void SetPan(ChannelId channel, int pan);
  size_t ActiveChannels() const;

  // Fills `frames` stereo frames (2 * frames values), resampling each channel by
  // sample rate * pitch / output rate (nearest sample), applying volume and pan, and
  // saturating the sum. Finished channels are dropped.
  void Mix(int16_t* out, size_t frames);

 private:
  struct Voice {
    ChannelId id;
    std::shared_ptr<const Sample> sample;
    double position;  // in source frames
    double step;      // source frames per output frame
    int volume;
    int pan;
    bool loop;
  };
  Voice* Find(ChannelId channel);

  const int m_OutputRate;
  mutable std::mutex m_Mutex;
  ChannelId m_NextChannel = 1;
  std::vector<Voice> m_Voices;
  std::vector<int32_t> m_Sum;  // Mix's own scratch (one audio thread)
};

}  // namespace platform::audio

// A device that plays nothing and logs every call, for tests: what played, when, with which
// volume, pan, pitch and loop, and when it was stopped.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/device.h"

namespace platform::audio {

struct SoundEvent {
  enum class Kind { Play, Stop, Volume, Pan };
  Kind kind = Kind::Play;
  uint64_t time = 0;  // from the device's time source
  ChannelId channel = 0;
  std::string name;  // the sample's name
  int volume = 100;
  int pan = 0;
  float pitch = 1.0f;
  bool loop = false;
};

class RecordingDevice : public Device {
 public:
  // The time source gives milliseconds. Without one the device counts its own calls, so
  // the log keeps its order but "when" is only a sequence number and non-looping sounds
  // stay "playing" until far more calls have been made than their length in ms.
  using TimeSource = std::function<uint64_t()>;
  explicit RecordingDevice(TimeSource timeSource = nullptr);

  void SetTimeSource(TimeSource timeSource);

  ChannelId Play(std::shared_ptr<const Sample> sample, const PlayParams& params) override;
  void Stop(ChannelId channel) override;
  void StopAll() override;
  // True until stopped, or until the sample's length (at its pitch) has passed; a looping
  // channel plays until stopped.
  bool IsPlaying(ChannelId channel) const override;
  void SetVolume(ChannelId channel, int volume) override;
  void SetPan(ChannelId channel, int pan) override;
  void WaitUntilDone(ChannelId channel, uint32_t maxMs) override;

  std::vector<SoundEvent> Events() const;
  void Clear();

 private:
  struct Channel {
    ChannelId id;
    std::string name;
    uint64_t start;
    uint64_t lengthMs;
    bool loop;
    bool stopped;
  };
  // With m_Mutex held: Stamp() is the time of a new event (it advances the call counter),
  // Current() the time a query sees.
  uint64_t Stamp();
  uint64_t Current() const;
  const Channel* Find(ChannelId channel) const;
  Channel* Find(ChannelId channel);
  bool Playing(const Channel& c) const;

  mutable std::mutex m_Mutex;
  TimeSource m_TimeSource;
  uint64_t m_Counter = 0;
  ChannelId m_NextChannel = 1;
  std::vector<Channel> m_Channels;
  std::vector<SoundEvent> m_Events;
};

}  // namespace platform::audio

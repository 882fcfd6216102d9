// Real sound: an SDL2 audio device whose callback runs the mixer. It lives in libdravo-live.so
// with the live window; when that library loads it offers this device to
// platform::audio::UseLiveOutput and DRAVO_AUDIO=sdl (platform/audio/current_device.h).
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/audio/device.h"
#include "platform/audio/mixer.h"

namespace platform::live {

using audio::ChannelId;
using audio::PlayParams;
using audio::Sample;

class SdlSoundDevice : public audio::Device {
 public:
  // Opens the default output (stereo, 16-bit, 44100 Hz, converted by SDL when the hardware
  // differs). Null with a reason in `error` when SDL has no audio (SDL_AUDIODRIVER picks the
  // driver; "dummy" plays into nothing at real speed).
  static std::unique_ptr<SdlSoundDevice> Open(std::string& error);
  ~SdlSoundDevice() override;
  SdlSoundDevice(const SdlSoundDevice&) = delete;
  SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

  ChannelId Play(std::shared_ptr<const Sample> sample, const PlayParams& params) override;
  void Stop(ChannelId channel) override;
  void StopAll() override;
  bool IsPlaying(ChannelId channel) const override;
  void SetVolume(ChannelId channel, int volume) override;
  void SetPan(ChannelId channel, int pan) override;
  void WaitUntilDone(ChannelId channel, uint32_t maxMs) override;

  // Frames the callback has mixed so far (tests see the device run).
  uint64_t FramesMixed() const;

 private:
  SdlSoundDevice(uint32_t deviceId, int rate);
  static void Callback(void* self, uint8_t* stream, int len);

  uint32_t m_DeviceId;
  audio::Mixer m_Mixer;
  std::atomic<uint64_t> m_FramesMixed{0};
};

}  // namespace platform::live

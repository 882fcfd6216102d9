/*
 * Plays the mixer's output through an SDL audio device. Loading the library registers a factory,
 * and a device is opened only when that factory is called. From then on SDL calls Callback on its
 * own audio thread to fill each buffer from the mixer, while the control methods act on the same
 * mixer from the caller's side. The destructor closes the device first, so the callback has ended
 * before the mixer goes.
 */
#include "platform/live/sdl_sound.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/audio/current_device.h"

namespace platform::live {
namespace {

// Offered to the platform as soon as this library is loaded.
const bool g_Offered = [] {
  audio::SetLiveOutputFactory([](std::string& error) -> std::unique_ptr<audio::Device> {
    return SdlSoundDevice::Open(error);
  });
  return true;
}();

}  // namespace

std::unique_ptr<SdlSoundDevice> SdlSoundDevice::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  // The callback needs the object; it is made first and handed the device id afterwards.
  std::unique_ptr<SdlSoundDevice> device(new SdlSoundDevice(0, 44100));
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlSoundDevice::Callback;
  want.userdata = device.get();
  SDL_AudioSpec have{};
  // The final 0 allows no changes to the requested format, so the callback gets 44100 Hz stereo
  // 16-bit, which the mixer's rate and the frame size below rely on.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    error = std::string("SDL audio: ") + SDL_GetError();
    // The id is still 0 here, so the destructor skips its own SDL_QuitSubSystem and the start is
    // undone exactly once.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  device->m_DeviceId = id;
  // SDL opens devices paused; the callback starts running only now.
  SDL_PauseAudioDevice(id, 0);
  return device;
}

SdlSoundDevice::SdlSoundDevice(uint32_t deviceId, int rate) : m_DeviceId(deviceId), m_Mixer(rate) {}

SdlSoundDevice::~SdlSoundDevice() {
  if (m_DeviceId != 0) {
    SDL_CloseAudioDevice(m_DeviceId);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlSoundDevice::Callback(void* self, uint8_t* stream, int len) {
  auto* device = static_cast<SdlSoundDevice*>(self);
  // A stereo 16-bit frame takes 4 bytes, so a buffer of 4096 bytes holds 1024 frames.
  size_t frames = static_cast<size_t>(len) / 4;
  device->m_Mixer.Mix(reinterpret_cast<int16_t*>(stream), frames);
  device->m_FramesMixed.fetch_add(frames, std::memory_order_relaxed);
}

ChannelId SdlSoundDevice::Play(std::shared_ptr<const Sample> sample, const PlayParams& params) {
  return m_Mixer.Play(std::move(sample), params);
}
void SdlSoundDevice::Stop(ChannelId channel) { m_Mixer.Stop(channel); }
void SdlSoundDevice::StopAll() { m_Mixer.StopAll(); }
bool SdlSoundDevice::IsPlaying(ChannelId channel) const { return m_Mixer.IsPlaying(channel); }
void SdlSoundDevice::SetVolume(ChannelId channel, int volume) { m_Mixer.SetVolume(channel, volume); }
void SdlSoundDevice::SetPan(ChannelId channel, int pan) { m_Mixer.SetPan(channel, pan); }

// Checks every 5 ms and gives up after maxMs. A looping sound does not end by itself, so waiting
// on one lasts the full time unless it is stopped.
void SdlSoundDevice::WaitUntilDone(ChannelId channel, uint32_t maxMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
  while (m_Mixer.IsPlaying(channel) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

uint64_t SdlSoundDevice::FramesMixed() const { return m_FramesMixed.load(std::memory_order_relaxed); }

}  // namespace platform::live

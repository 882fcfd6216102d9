// Sound effects on the process's sound device. Effects are decoded once and shared; the
// calls may come from any thread (the game's worker plays sounds too).
#include <span>

#include "engines/hge/effect_file.h"
#include "engines/hge/engine.h"
#include "platform/audio/current_device.h"
#include "platform/audio/sound_file.h"

namespace hge {

// A non-zero size means filename is the address of that many encoded bytes in memory; with zero it
// is a path looked up through m_Files. Decoding happens before m_SoundMutex is taken, so a slow
// load doesn't hold up plays on other threads.
HEFFECT Engine::Effect_Load(const char* filename, DWORD size) {
  if (filename == nullptr) return 0;
  std::string error;
  std::shared_ptr<const platform::audio::Sample> sample;
  if (size != 0) {
    const auto* data = reinterpret_cast<const uint8_t*>(filename);
    sample = platform::audio::DecodeSound(std::span<const uint8_t>(data, size), "memory", error);
  } else {
    sample = LoadEffectSample(m_Files, filename, error);
  }
  if (!sample) {
    System_Log("Effect_Load: %s", error.c_str());
    return 0;
  }
  std::lock_guard lock(m_SoundMutex);
  // 0 is the answer for failure, so a counter that wraps round restarts at 1.
  HEFFECT eff = m_NextEffect++;
  if (m_NextEffect == 0) m_NextEffect = 1;
  m_Effects[eff] = std::move(sample);
  return eff;
}

void Engine::Effect_Free(HEFFECT eff) {
  std::lock_guard lock(m_SoundMutex);
  m_Effects.erase(eff);
}

HCHANNEL Engine::Effect_Play(HEFFECT eff) { return Effect_PlayEx(eff, 100, 0, 1.0f, false); }

// The lock covers only the lookup. The copied shared_ptr keeps the sample alive if another thread
// frees the effect before Play is reached.
HCHANNEL Engine::Effect_PlayEx(HEFFECT eff, int volume, int pan, float pitch, bool loop) {
  std::shared_ptr<const platform::audio::Sample> sample;
  {
    std::lock_guard lock(m_SoundMutex);
    auto it = m_Effects.find(eff);
    if (it == m_Effects.end()) return 0;
    sample = it->second;
  }
  platform::audio::PlayParams params;
  // Multiplying before dividing keeps the integer percentage: volume 40 with m_FxVolume 50 gives
  // 2000 / 100 = 20. Clamping follows the scaling.
  params.volume = volume * m_FxVolume / 100;
  params.pan = pan;
  params.pitch = pitch;
  params.loop = loop;
  return platform::audio::CurrentDevice()->Play(std::move(sample),
                                                platform::audio::Clamped(params));
}

// 0 is what a failed play returns, so callers may pass that result on unchecked.
void Engine::Channel_Stop(HCHANNEL chn) {
  if (chn != 0) platform::audio::CurrentDevice()->Stop(chn);
}

void Engine::Channel_StopAll() { platform::audio::CurrentDevice()->StopAll(); }

bool Engine::Channel_IsPlaying(HCHANNEL chn) {
  return chn != 0 && platform::audio::CurrentDevice()->IsPlaying(chn);
}

void Engine::Channel_SetVolume(HCHANNEL chn, int volume) {
  if (chn != 0) platform::audio::CurrentDevice()->SetVolume(chn, volume);
}

void Engine::Channel_SetPanning(HCHANNEL chn, int pan) {
  if (chn != 0) platform::audio::CurrentDevice()->SetPan(chn, pan);
}

}  // namespace hge

/*
 * Each playing sound is a voice with a fractional read position, and Mix advances it by a fixed
 * step per output frame. Voices are summed in 32 bits and clamped once at the end. Control calls
 * and the summing loop share one lock, so a change lands between blocks, not inside one.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::audio {

Mixer::Mixer(int outputRate) : m_OutputRate(outputRate > 0 ? outputRate : 44100) {}

ChannelId Mixer::Play(std::shared_ptr<const Sample> sample, const PlayParams& params) {
  if (!sample || sample->Frames() == 0 || sample->rate <= 0) return 0;
  PlayParams p = Clamped(params);
  // A 22050 Hz sample at pitch 1 on a 44100 Hz output steps 0.5, so each source frame is used
  // twice.
  double step = static_cast<double>(sample->rate) * p.pitch / m_OutputRate;
  std::lock_guard<std::mutex> lock(m_Mutex);
  ChannelId id = m_NextChannel++;
  // 0 means "no channel", so the counter skips it when it wraps.
  if (m_NextChannel == 0) m_NextChannel = 1;
  m_Voices.push_back({id, std::move(sample), 0.0, step, p.volume, p.pan, p.loop});
  return id;
}

// The caller must hold m_Mutex, and the pointer is good only until m_Voices changes.
Mixer::Voice* Mixer::Find(ChannelId channel) {
  for (Voice& v : m_Voices) {
    if (v.id == channel) return &v;
  }
  return nullptr;
}

void Mixer::Stop(ChannelId channel) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  std::erase_if(m_Voices, [channel](const Voice& v) { return v.id == channel; });
}

void Mixer::StopAll() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Voices.clear();
}

bool Mixer::IsPlaying(ChannelId channel) const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return std::any_of(m_Voices.begin(), m_Voices.end(),
                     [channel](const Voice& v) { return v.id == channel; });
}

void Mixer::SetVolume(ChannelId channel, int volume) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  if (Voice* v = Find(channel)) v->volume = std::clamp(volume, 0, 100);
}

void Mixer::SetPan(ChannelId channel, int pan) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  if (Voice* v = Find(channel)) v->pan = std::clamp(pan, -100, 100);
}

size_t Mixer::ActiveChannels() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_Voices.size();
}

void Mixer::Mix(int16_t* out, size_t frames) {
  std::vector<int32_t>& acc = m_Sum;
  acc.assign(frames * 2, 0);
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (Voice& v : m_Voices) {
      const Sample& s = *v.sample;
      const size_t length = s.Frames();
      // Gains in 1/10000: volume times the pan's attenuation of the far side.
      const int32_t left = v.volume * (100 - std::max(0, v.pan));
      // Volume 50 and pan -50 give left 5000 and right 2500, so 1000 becomes 500 and 250.
      const int32_t right = v.volume * (100 + std::min(0, v.pan));
      for (size_t f = 0; f < frames; ++f) {
        size_t at = static_cast<size_t>(v.position);
        if (at >= length) {
          if (!v.loop) break;
          // fmod keeps the fraction, so a loop does not drift: at length 4, position 4.5 goes on
          // from 0.5. It also copes with steps longer than the sample.
          v.position = std::fmod(v.position, static_cast<double>(length));
          at = static_cast<size_t>(v.position);
          if (at >= length) {
            at = 0;
            v.position = 0.0;
          }
        }
        int32_t l = s.pcm[at * s.channels];
        int32_t r = s.channels == 2 ? s.pcm[at * 2 + 1] : l;
        acc[2 * f] += l * left / 10000;
        acc[2 * f + 1] += r * right / 10000;
        v.position += v.step;
      }
    }
    // Removing finished voices here makes IsPlaying false right after the block that used the last
    // frame.
    std::erase_if(m_Voices, [](const Voice& v) {
      return !v.loop && static_cast<size_t>(v.position) >= v.sample->Frames();
    });
  }
  for (size_t i = 0; i < frames * 2; ++i) {
    // Clamping after the full sum lets loud voices of opposite sign cancel first.
    out[i] = static_cast<int16_t>(std::clamp<int32_t>(acc[i], INT16_MIN, INT16_MAX));
  }
}

}  // namespace platform::audio

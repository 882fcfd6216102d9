/*
 * Builds sounds by adding voices into one float buffer whose length is fixed at construction.
 * Voices may overlap, and whatever runs past the end is cut off. ToSample comes last and scales
 * the whole mix, so gains matter only relative to each other. Starts and lengths are in seconds
 * and must not be negative, as they are cast to unsigned sample counts.
 */
#include "tools/skingen/synth.h"

#include <algorithm>
#include <cmath>

#include "tools/skingen/canvas.h"

namespace skingen {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

Track::Track(float seconds) : m_Buf(static_cast<size_t>(seconds * kSynthRate), 0.0f) {}

void Track::Tone(float start, float length, float f0, float f1, float gain, float decay,
                 int harmonics) {
  size_t s0 = static_cast<size_t>(start * kSynthRate);
  size_t n = static_cast<size_t>(length * kSynthRate);
  double phase = 0;
  for (size_t i = 0; i < n && s0 + i < m_Buf.size(); ++i) {
    float t = static_cast<float>(i) / kSynthRate;
    float f = f0 + (f1 - f0) * (t / length);
    // Summing the phase step by step keeps the wave continuous while the frequency glides.
    phase += kTwoPi * f / kSynthRate;
    // A 5 ms rise and, below, a 10 ms fade at the end avoid clicks.
    float env = std::min(1.0f, t / 0.005f) * std::exp(-decay * t);
    float tail = std::min(1.0f, (length - t) / 0.01f);
    float v = static_cast<float>(std::sin(phase));
    for (int h = 1; h <= harmonics; ++h) {
      // Overtones weaken with the square of their number: 1/4, 1/9, 1/16.
      v += static_cast<float>(std::sin(phase * (h + 1))) / static_cast<float>((h + 1) * (h + 1));
    }
    m_Buf[s0 + i] += v * gain * env * tail;
  }
}

void Track::Noise(float start, float length, float c0, float c1, float gain, float decay,
                  uint32_t seed) {
  Rng rng(seed);
  size_t s0 = static_cast<size_t>(start * kSynthRate);
  size_t n = static_cast<size_t>(length * kSynthRate);
  float lp = 0;
  for (size_t i = 0; i < n && s0 + i < m_Buf.size(); ++i) {
    float t = static_cast<float>(i) / kSynthRate;
    float c = c0 + (c1 - c0) * (t / length);
    // c = 1 passes the noise unchanged; c = 0 leaves lp at zero, which is silence.
    lp += c * ((rng.Unit() * 2 - 1) - lp);
    float env = std::min(1.0f, t / 0.002f) * std::exp(-decay * t);
    float tail = std::min(1.0f, (length - t) / 0.01f);
    m_Buf[s0 + i] += lp * gain * env * tail;
  }
}

void Track::Pluck(float start, float f, float gain, float length, uint32_t seed) {
  Rng rng(seed);
  // The period is a whole number of samples, so pitch is rounded: 440 Hz gives 50 samples, or 441
  // Hz.
  size_t period = std::max<size_t>(2, static_cast<size_t>(kSynthRate / f));
  std::vector<float> ring(period);
  for (float& v : ring) v = rng.Unit() * 2 - 1;
  size_t s0 = static_cast<size_t>(start * kSynthRate);
  size_t n = static_cast<size_t>(length * kSynthRate);
  for (size_t i = 0; i < n && s0 + i < m_Buf.size(); ++i) {
    size_t k = i % period;
    float out = ring[k];
    // Averaging neighbours dulls the tone as it fades, high frequencies first.
    ring[k] = 0.996f * 0.5f * (ring[k] + ring[(k + 1) % period]);
    float tail = std::min(1.0f, static_cast<float>(n - i) / (0.02f * kSynthRate));
    m_Buf[s0 + i] += out * gain * tail;
  }
}

void Track::Bell(float start, float f, float gain, float length) {
  // Each row is frequency ratio, relative gain and decay per second; the half-frequency partial
  // rings longest.
  static const float kPartials[][3] = {
      {1.0f, 1.0f, 2.0f}, {2.76f, 0.5f, 3.5f}, {5.4f, 0.25f, 5.0f}, {0.5f, 0.4f, 1.2f}};
  for (const auto& p : kPartials) Tone(start, length, f * p[0], f * p[0], gain * p[1], p[2]);
}

platform::audio::Sample Track::ToSample(float peak) const {
  // The tiny floor keeps a silent track from dividing by zero.
  float max = 1e-6f;
  for (float v : m_Buf) max = std::max(max, std::fabs(v));
  platform::audio::Sample s;
  s.channels = 1;
  s.rate = kSynthRate;
  s.pcm.reserve(m_Buf.size());
  for (float v : m_Buf) {
    s.pcm.push_back(static_cast<int16_t>(std::lround(v / max * peak * 32767.0f)));
  }
  return s;
}

}  // namespace skingen

// Small deterministic sound synthesis for the generated effects and music: tones with
// envelopes, filtered noise, plucked strings, mixed into a float buffer and made 16-bit.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/sample.h"

namespace skingen {

constexpr int kSynthRate = 22050;

class Track {
 public:
  explicit Track(float seconds);
  // A sine tone (plus `harmonics` weaker overtones) from `start` for `length` seconds,
  // frequency gliding from f0 to f1, with a short attack and exponential decay `decay`/s.
  void Tone(float start, float length, float f0, float f1, float gain, float decay,
            int harmonics = 0);
  // Noise through a one-pole low-pass whose cut-off glides from c0 to c1 (0..1).
  void Noise(float start, float length, float c0, float c1, float gain, float decay, uint32_t seed);
  // A plucked string (Karplus-Strong) at frequency f.
  void Pluck(float start, float f, float gain, float length, uint32_t seed);
  // A struck bell: inharmonic partials.
  void Bell(float start, float f, float gain, float length);
  // Scales the peak to `peak` (0..1) and converts.
  platform::audio::Sample ToSample(float peak) const;
  size_t Frames() const { return m_Buf.size(); }

 private:
  std::vector<float> m_Buf;
};

}  // namespace skingen

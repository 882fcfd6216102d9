#include "tools/skingen/hall_sounds.h"

#include "platform/audio/wav.h"
#include "tools/skingen/synth.h"

namespace skingen::hall {

namespace {

std::vector<uint8_t> Wav(const Track& t, float peak) {
  return platform::audio::EncodeWav(t.ToSample(peak));
}

Track Select() {  // a light tick as a piece is lifted
  Track t(0.07f);
  t.Noise(0, 0.02f, 0.9f, 0.5f, 0.5f, 120, 3);
  t.Tone(0, 0.07f, 2400, 2100, 0.5f, 60);
  return t;
}

Track Go() {  // wood on wood
  Track t(0.14f);
  t.Noise(0, 0.04f, 0.8f, 0.25f, 0.9f, 50, 7);
  t.Tone(0, 0.14f, 820, 640, 0.7f, 35);
  t.Tone(0, 0.10f, 1700, 1300, 0.25f, 60);
  return t;
}

Track Eat() {  // a harder clack, two pieces
  Track t(0.22f);
  t.Noise(0, 0.05f, 0.95f, 0.3f, 1.0f, 40, 11);
  t.Tone(0, 0.18f, 700, 520, 0.8f, 25);
  t.Noise(0.06f, 0.04f, 0.9f, 0.3f, 0.6f, 50, 12);
  t.Tone(0.06f, 0.16f, 980, 760, 0.5f, 30);
  return t;
}

Track Dead() {  // the warning of a check: two falling tones
  Track t(0.46f);
  t.Tone(0, 0.2f, 880, 820, 0.7f, 6, 3);
  t.Tone(0.22f, 0.24f, 660, 600, 0.7f, 6, 3);
  return t;
}

Track Begin() {  // a gong
  Track t(0.9f);
  t.Bell(0, 196, 0.8f, 0.9f);
  t.Noise(0, 0.08f, 0.4f, 0.1f, 0.3f, 20, 17);
  return t;
}

Track Jiang() {  // "将军" as a two-syllable horn call
  Track t(0.7f);
  t.Tone(0.0f, 0.28f, 300, 250, 0.8f, 3, 4);
  t.Tone(0.33f, 0.34f, 230, 320, 0.9f, 3, 4);
  return t;
}

}  // namespace

std::map<std::string, std::vector<uint8_t>> Sounds(bool withCheckCall) {
  std::map<std::string, std::vector<uint8_t>> s;
  s["select.wav"] = Wav(Select(), 0.6f);
  s["go.wav"] = Wav(Go(), 0.8f);
  s["eat.wav"] = Wav(Eat(), 0.85f);
  s["dead.wav"] = Wav(Dead(), 0.7f);
  s["Begin.wav"] = Wav(Begin(), 0.8f);
  if (withCheckCall) s["jiang.wav"] = Wav(Jiang(), 0.85f);
  return s;
}

}  // namespace skingen::hall

// The sound effects and the three music loops of the dravo-kv2 skin, synthesized.
#include "tools/skingen/kv2_sounds.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/ogg.h"
#include "platform/audio/wav.h"
#include "tools/skingen/synth.h"

namespace skingen::kv2 {

namespace {

// A noise burst for the impact and two short falling tones for the body of the wood. pitch scales
// the tones alone: at 1.3 they start at 1170 and 2470 Hz. The seed feeds the noise, so callers
// pass different numbers to keep their clicks from sharing one burst.
Track WoodClick(float seconds, float pitch, uint32_t seed) {
  Track t(seconds);
  t.Noise(0, 0.05f, 0.9f, 0.3f, 0.8f, 60, seed);
  t.Tone(0, seconds, 900 * pitch, 700 * pitch, 0.6f, 40);
  t.Tone(0, seconds, 1900 * pitch, 1500 * pitch, 0.25f, 70);
  return t;
}

// "将军" as two horn-like syllables: falling then rising, low for the male voice.
Track CheckCall(float base) {
  // With base 160 the first syllable falls from 200 to 168 Hz and the second rises from 152 to 208
  // Hz. The second ends at 0.78 s, just inside the 0.8 s track.
  Track t(0.8f);
  t.Tone(0.0f, 0.32f, base * 1.25f, base * 1.05f, 0.8f, 2, 4);
  t.Tone(0.38f, 0.40f, base * 0.95f, base * 1.3f, 0.9f, 2, 4);
  t.Noise(0.0f, 0.05f, 0.5f, 0.2f, 0.2f, 30, 5);
  t.Noise(0.38f, 0.05f, 0.5f, 0.2f, 0.2f, 30, 6);
  return t;
}

// Gong, shang, jiao, zhi, yu on D.
constexpr float kPentatonic[] = {293.66f, 329.63f, 369.99f, 440.0f, 493.88f,
                                 587.33f, 659.25f, 739.99f, 880.0f, 987.77f};

// Walks at random over the scale, eight steps to a bar, above a low pair of notes on each bar's
// first step. The same arguments give the same tune. The seed must not be 0: the xorshift
// generator would then return 0 for ever and each melody step would be a rest.
Track Music(uint32_t seed, float beat, int bars) {
  const int steps = bars * 8;
  Track t(steps * beat + 0.01f);
  uint32_t s = seed;
  auto next = [&s] {
    s ^= s << 13, s ^= s >> 17, s ^= s << 5;
    return s;
  };
  int note = 2;
  for (int i = 0; i < steps; ++i) {
    float at = i * beat;
    if (i % 8 == 0) {
      // The low notes ring for a whole bar but are cut at the end of the last step, so nothing
      // runs past the point where the loop restarts.
      t.Pluck(at, kPentatonic[0] / 2, 0.5f, std::min(8 * beat, steps * beat - at), seed + i);
      t.Pluck(at, kPentatonic[3] / 2, 0.3f, std::min(8 * beat, steps * beat - at), seed + i + 1);
    }
    if (next() % 5 == 0) continue;  // a rest now and then
    // The cast comes before the subtraction because next() is unsigned; the result lies between -2
    // and 2.
    int step = static_cast<int>(next() % 5) - 2;
    // Keeps the index within the ten entries of kPentatonic. Over the last four steps a further 1
    // is taken off, so a move there lies between -3 and +1 and the tune tends downwards.
    note = std::clamp(note + step, 0, 9);
    // The last bar walks home so the loop joins smoothly.
    if (i >= steps - 4) note = std::max(0, note - 1);
    // Three steps long, so neighbouring notes overlap, but shortened near the end: the very last
    // step gets a single beat.
    float len = std::min(beat * 3, steps * beat - at);
    t.Pluck(at, kPentatonic[note], 0.55f, len, seed * 31 + i);
  }
  return t;
}

std::vector<uint8_t> Ogg(const Track& track, float peak) {
  std::vector<uint8_t> out;
  std::string error;
  platform::audio::Sample s = track.ToSample(peak);
  // An encoder failure throws, so a broken sound stops the caller instead of ending up in the list
  // as an empty file.
  if (!platform::audio::EncodeOgg(s, 0.3f, out, error)) throw std::runtime_error("ogg: " + error);
  return out;
}

}  // namespace

// Builds the complete list in memory; writing it to disk is left to the caller. The extension in a
// name has to fit the helper used, wav or ogg, since neither helper checks it.
std::vector<SoundFile> Sounds() {
  std::vector<SoundFile> out;
  auto wav = [&out](const char* name, const Track& t, float peak) {
    out.push_back({name, platform::audio::EncodeWav(t.ToSample(peak))});
  };
  auto ogg = [&out](const char* name, const Track& t, float peak) {
    out.push_back({name, Ogg(t, peak)});
  };

  Track begin(1.2f);
  begin.Tone(0, 1.2f, 110, 104, 0.9f, 2.2f, 5);
  begin.Noise(0, 0.3f, 0.3f, 0.05f, 0.3f, 6, 1);
  begin.Bell(0.35f, 880, 0.35f, 0.85f);
  wav("Begin.wav", begin, 0.8f);
  ogg("男声将军.ogg", CheckCall(160), 0.8f);
  ogg("女声将军.ogg", CheckCall(340), 0.8f);
  Track clack(0.3f);
  clack.Noise(0, 0.08f, 1.0f, 0.5f, 1.0f, 40, 2);
  clack.Tone(0, 0.3f, 1300, 1100, 0.7f, 18);
  ogg("除炮外其它子吃子时.ogg", clack, 0.85f);
  ogg("子落地.ogg", WoodClick(0.15f, 1.0f, 3), 0.8f);
  Track tick(0.08f);
  tick.Tone(0, 0.08f, 2400, 2200, 0.6f, 60);
  wav("select.wav", tick, 0.5f);
  Track fanfare(2.0f);
  const float up[] = {392, 494, 587, 784};
  // The notes start 0.18 s apart and all end together at 2.0 s, piling up into a chord: the fourth
  // starts at 0.54 s and lasts 1.46 s.
  for (int i = 0; i < 4; ++i)
    fanfare.Tone(i * 0.18f, 2.0f - i * 0.18f, up[i], up[i], 0.5f, 1.6f, 3);
  ogg("胜利.ogg", fanfare, 0.8f);
  Track lose(1.5f);
  const float down[] = {440, 392, 349, 311};
  // Same scheme with 0.3 s steps and a common end at 1.5 s. Each note also sags by 2 percent, the
  // first from 440 to about 431 Hz.
  for (int i = 0; i < 4; ++i)
    lose.Tone(i * 0.3f, 1.5f - i * 0.3f, down[i], down[i] * 0.98f, 0.5f, 2.5f, 2);
  ogg("失败的声音.ogg", lose, 0.7f);
  ogg("兵卒移动.ogg", WoodClick(0.15f, 1.3f, 4), 0.6f);
  Track swish(0.4f);
  swish.Noise(0, 0.4f, 0.05f, 0.6f, 0.8f, 4, 7);
  swish.Noise(0.1f, 0.3f, 0.6f, 0.1f, 0.5f, 6, 8);
  ogg("兵卒过河.ogg", swish, 0.7f);
  Track boom(0.5f);
  boom.Tone(0, 0.5f, 90, 45, 1.0f, 7);
  boom.Noise(0, 0.3f, 0.3f, 0.02f, 0.8f, 10, 9);
  ogg("炮吃子.ogg", boom, 0.9f);
  Track rumble(0.3f);
  rumble.Noise(0, 0.3f, 0.08f, 0.04f, 1.0f, 5, 10);
  rumble.Tone(0, 0.3f, 70, 60, 0.4f, 6);
  ogg("车移动.ogg", rumble, 0.7f);
  Track hooves(0.3f);
  for (float at : {0.0f, 0.14f}) {
    // The start time goes into the seed, giving 11 and 25, so the two hoofbeats do not share the
    // same noise.
    hooves.Noise(at, 0.06f, 0.7f, 0.2f, 0.8f, 50, static_cast<uint32_t>(at * 100) + 11);
    hooves.Tone(at, 0.1f, 420, 300, 0.5f, 40);
  }
  ogg("马移动.ogg", hooves, 0.7f);
  Track chime(1.2f);
  chime.Bell(0, 660, 0.5f, 1.2f);
  chime.Bell(0.3f, 660, 0.5f, 0.9f);
  ogg("和棋.ogg", chime, 0.7f);
  // Length is bars times 8 times beat: 48 s, 48 s and 45.76 s. The skin test asks for at least 30
  // s.
  ogg("Music0.ogg", Music(101, 0.25f, 24), 0.6f);
  ogg("Music1.ogg", Music(202, 0.3f, 20), 0.6f);
  ogg("Music2.ogg", Music(303, 0.22f, 26), 0.6f);
  return out;
}

}  // namespace skingen::kv2

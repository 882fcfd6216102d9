// The sounds of dravo-tolvic, synthesized: a soft tick when a piece is picked up, a wooden
// click for a move, a clack for a capture, a two-tone alarm for check, and the countdown of
// the last ten seconds of a move (short beeps rising in pitch, 0 a buzzer).
#include "tools/skingen/tolvic_sounds.h"

#include "platform/audio/wav.h"
#include "tools/skingen/synth.h"

namespace skingen::tolvic {

std::vector<SoundFile> Sounds() {
  std::vector<SoundFile> out;
  auto wav = [&out](const std::string& name, const Track& t, float peak) {
    out.push_back({name, platform::audio::EncodeWav(t.ToSample(peak))});
  };

  Track choose(0.07f);
  choose.Tone(0, 0.07f, 1800, 1700, 0.5f, 70);
  choose.Noise(0, 0.02f, 0.6f, 0.3f, 0.2f, 90, 21);
  wav("Choose.wav", choose, 0.45f);

  Track move(0.16f);
  move.Noise(0, 0.05f, 0.9f, 0.3f, 0.8f, 60, 22);
  move.Tone(0, 0.16f, 820, 640, 0.6f, 38);
  move.Tone(0, 0.16f, 1750, 1400, 0.25f, 70);
  wav("move.wav", move, 0.8f);

  Track eat(0.32f);
  eat.Noise(0, 0.08f, 1.0f, 0.5f, 1.0f, 40, 23);
  eat.Tone(0, 0.3f, 1250, 1050, 0.7f, 18);
  eat.Tone(0.04f, 0.28f, 120, 80, 0.6f, 14);
  wav("eat.wav", eat, 0.85f);

  Track check(0.7f);
  for (int i = 0; i < 2; ++i) {
    check.Tone(i * 0.34f, 0.16f, 880, 880, 0.6f, 6, 2);
    check.Tone(i * 0.34f + 0.17f, 0.16f, 660, 660, 0.6f, 6, 2);
  }
  wav("check.wav", check, 0.8f);

  for (int n = 1; n <= 10; ++n) {
    Track beep(0.12f);
    const float f = 600.0f + 60.0f * (10 - n);
    beep.Tone(0, 0.12f, f, f, 0.7f, 20, 1);
    wav(std::to_string(n) + ".wav", beep, 0.6f);
  }
  Track buzzer(0.6f);
  buzzer.Tone(0, 0.6f, 220, 210, 0.7f, 2, 6);
  buzzer.Tone(0, 0.6f, 233, 225, 0.5f, 2, 4);
  wav("0.wav", buzzer, 0.7f);
  return out;
}

}  // namespace skingen::tolvic

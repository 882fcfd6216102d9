// Sound decoding and mixing, and skin pack reads.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/audio/mixer.h"
#include "platform/audio/ogg.h"
#include "platform/audio/wav.h"

namespace {

using platform::audio::Sample;

// The loop counter runs over interleaved values, not frames, so in a stereo tone the right value
// is one sine step (0.05 rad) after the left one. The amplitude of 9000 stays well inside int16_t.
Sample Tone(int channels, int rate, int frames) {
  Sample s;
  s.channels = channels;
  s.rate = rate;
  for (int f = 0; f < frames * channels; ++f) {
    s.pcm.push_back(static_cast<int16_t>(9000 * std::sin(f * 0.05)));
  }
  return s;
}

void BM_DecodeWav(benchmark::State& state) {
  const auto bytes = platform::audio::EncodeWav(Tone(2, 44100, 44100));  // one second
  for (auto _ : state) {
    // The sample and the error text are new in each pass, so no decoded PCM or spare capacity
    // carries over from the pass before.
    Sample s;
    std::string error;
    benchmark::DoNotOptimize(platform::audio::DecodeWav(bytes, s, error));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeWav);

void BM_DecodeOgg(benchmark::State& state) {
  std::vector<uint8_t> bytes;
  std::string error;
  platform::audio::EncodeOgg(Tone(1, 22050, 22050), 0.3f, bytes, error);  // one second
  for (auto _ : state) {
    Sample s;
    benchmark::DoNotOptimize(platform::audio::DecodeOgg(bytes, s, error));
  }
}
BENCHMARK(BM_DecodeOgg);

// One SDL callback's worth (1024 frames at 44100 Hz) with N channels playing.
void BM_Mix(benchmark::State& state) {
  platform::audio::Mixer mixer(44100);
  auto sample = std::make_shared<Sample>(Tone(1, 22050, 22050));
  // All voices share the one sample. The second value cycles through -50, 0 and 50 as i % 3 goes
  // 0, 1, 2.
  for (int i = 0; i < state.range(0); ++i) mixer.Play(sample, {80, (i % 3 - 1) * 50, 1.0f, true});
  // Two values for each of the 1024 frames requested below.
  std::vector<int16_t> out(2048);
  for (auto _ : state) {
    mixer.Mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_Mix)->Arg(1)->Arg(4)->Arg(16);

}  // namespace

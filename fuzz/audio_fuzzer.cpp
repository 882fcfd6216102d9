// Sound readers over arbitrary bytes: WAV through the chunk parser, OGG through the page
// check and the Vorbis decoder. Neither may crash, and a success must be self-consistent.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/audio/sound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto sample = platform::audio::DecodeSound(std::span(data, size), "fuzz", error);
  if (sample) {
    if (sample->channels != 1 && sample->channels != 2) std::abort();
    if (sample->pcm.size() % static_cast<size_t>(sample->channels) != 0) std::abort();
    if (sample->rate <= 0) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}

// Test helper: samples of one constant value, so mixed output is easy to predict.
#pragma once

#include <memory>

#include "platform/audio/sample.h"

namespace platform::audio::testing {

inline std::shared_ptr<Sample> Constant(int channels, int rate, size_t frames, int16_t left,
                                        int16_t right = 0, const char* name = "s") {
  auto s = std::make_shared<Sample>();
  s->name = name;
  s->channels = channels;
  s->rate = rate;
  for (size_t f = 0; f < frames; ++f) {
    s->pcm.push_back(left);
    if (channels == 2) s->pcm.push_back(right);
  }
  return s;
}

}  // namespace platform::audio::testing

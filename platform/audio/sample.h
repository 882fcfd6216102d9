// A decoded sound: 16-bit signed PCM, interleaved when stereo, at its own rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::audio {

struct Sample {
  std::string name;  // where it came from (a file name), for logs
  int channels = 1;  // 1 or 2
  int rate = 22050;  // frames per second
  std::vector<int16_t> pcm;

  size_t Frames() const { return channels > 0 ? pcm.size() / static_cast<size_t>(channels) : 0; }
  // Length in milliseconds at pitch 1, rounded up.
  uint64_t DurationMs() const {
    return rate > 0 ? (static_cast<uint64_t>(Frames()) * 1000 + static_cast<uint64_t>(rate) - 1) /
                          static_cast<uint64_t>(rate)
                    : 0;
  }
};

}  // namespace platform::audio

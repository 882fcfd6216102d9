// RIFF WAVE reading and writing (PCM, 8 or 16 bits, mono or stereo, any rate).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/sample.h"

namespace platform::audio {

// Decodes a whole WAV file held in memory. Every chunk is range-checked against the buffer:
// a truncated file, a chunk that claims more bytes than there are, or an unsupported format
// gives false with a reason in `error`, and `out` is left untouched. `out.name` is kept.
bool DecodeWav(std::span<const uint8_t> bytes, Sample& out, std::string& error);

// Writes 16-bit PCM WAV bytes for `sample`.
std::vector<uint8_t> EncodeWav(const Sample& sample);

}  // namespace platform::audio

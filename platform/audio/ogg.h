// Ogg Vorbis reading (libvorbisfile, from memory) and writing (libvorbisenc).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/sample.h"

namespace platform::audio {

// Decodes a whole Ogg Vorbis stream held in memory into 16-bit PCM (mono or stereo).
// A stream that is not Vorbis, is cut short or damaged, or would decode to more than
// kMaxOggSeconds gives false with a reason in `error`; `out` is then untouched (`out.name`
// is kept on success).
constexpr int kMaxOggSeconds = 600;
bool DecodeOgg(std::span<const uint8_t> bytes, Sample& out, std::string& error);

// Encodes `sample` as Ogg Vorbis with VBR quality -0.1 .. 1.0 (our own skins and tests).
bool EncodeOgg(const Sample& sample, float quality, std::vector<uint8_t>& out, std::string& error);

}  // namespace platform::audio

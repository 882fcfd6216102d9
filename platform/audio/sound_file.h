// Loading a sound by its content: RIFF WAVE or Ogg Vorbis.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "platform/audio/sample.h"

namespace platform::audio {

// Decodes WAV or OGG bytes (told apart by their first bytes). Null with a reason in `error`
// for anything else or for a damaged file. `name` is stored in the sample for logs.
std::shared_ptr<const Sample> DecodeSound(std::span<const uint8_t> bytes, const std::string& name,
                                          std::string& error);

// Reads and decodes a file; larger than kMaxSoundFileBytes is refused.
constexpr uintmax_t kMaxSoundFileBytes = 64u << 20;
std::shared_ptr<const Sample> LoadSoundFile(const std::filesystem::path& path, std::string& error);

}  // namespace platform::audio

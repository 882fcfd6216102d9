/*
 * Turns a sound file or its bytes into a shared, read-only Sample. LoadSoundFile reads the whole
 * file and passes it to DecodeSound, which picks the decoder by the first four bytes and not by
 * the extension. Failure is a null pointer with a reason in `error`.
 */
#include "platform/audio/sound_file.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "platform/audio/ogg.h"
#include "platform/audio/wav.h"

namespace platform::audio {

std::shared_ptr<const Sample> DecodeSound(std::span<const uint8_t> bytes, const std::string& name,
                                          std::string& error) {
  auto sample = std::make_shared<Sample>();
  // Set before decoding; DecodeOgg keeps the name already in its output.
  sample->name = name;
  bool ok = false;
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
    ok = DecodeWav(bytes, *sample, error);
  } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
    ok = DecodeOgg(bytes, *sample, error);
  } else {
    error = "neither a WAV nor an OGG file";
  }
  if (!ok) return nullptr;
  return sample;
}

std::shared_ptr<const Sample> LoadSoundFile(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = path.string() + ": " + ec.message();
    return nullptr;
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxSoundFileBytes) {
    error = path.string() + ": too large for a sound";
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    error = path.string() + ": cannot be read";
    return nullptr;
  }
  auto sample = DecodeSound(bytes, path.filename().string(), error);
  // The decoders know nothing of the path, so it is put in front of their message here.
  if (!sample) error = path.string() + ": " + error;
  return sample;
}

}  // namespace platform::audio

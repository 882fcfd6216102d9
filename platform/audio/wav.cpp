#include "platform/audio/wav.h"

#include <cstring>

#include "platform/bytes/le_bytes.h"

namespace platform::audio {
namespace {

using bytes::GetLe16;
using bytes::GetLe32;
using bytes::PutLe16;
using bytes::PutLe32;

void PutTag(std::vector<uint8_t>& v, const char* tag) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(tag[i]));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxRate = 384000;

struct Format {
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
};

bool ParseFormat(const uint8_t* p, uint32_t size, Format& fmt, std::string& error) {
  if (size < 16) {
    error = "wav: fmt chunk shorter than 16 bytes";
    return false;
  }
  uint16_t tag = GetLe16(p);
  fmt.channels = GetLe16(p + 2);
  fmt.rate = GetLe32(p + 4);
  fmt.blockAlign = GetLe16(p + 12);
  fmt.bits = GetLe16(p + 14);
  if (tag == kFormatExtensible) {
    // The sub-format GUID at offset 24 starts with the plain format tag.
    if (size < 40) {
      error = "wav: extensible fmt chunk shorter than 40 bytes";
      return false;
    }
    tag = GetLe16(p + 24);
  }
  if (tag != kFormatPcm) {
    error = "wav: not PCM (format " + std::to_string(tag) + ")";
    return false;
  }
  if (fmt.channels != 1 && fmt.channels != 2) {
    error = "wav: " + std::to_string(fmt.channels) + " channels (1 or 2 supported)";
    return false;
  }
  if (fmt.bits != 8 && fmt.bits != 16) {
    error = "wav: " + std::to_string(fmt.bits) + " bits per sample (8 or 16 supported)";
    return false;
  }
  if (fmt.rate == 0 || fmt.rate > kMaxRate) {
    error = "wav: sample rate " + std::to_string(fmt.rate) + " out of range";
    return false;
  }
  if (fmt.blockAlign != fmt.channels * (fmt.bits / 8)) {
    error = "wav: block align " + std::to_string(fmt.blockAlign) + " does not match the format";
    return false;
  }
  return true;
}

}  // namespace

bool DecodeWav(std::span<const uint8_t> bytes, Sample& out, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "wav: no RIFF WAVE header";
    return false;
  }
  uint64_t riffEnd = 8 + static_cast<uint64_t>(GetLe32(bytes.data() + 4));
  if (riffEnd > bytes.size()) {
    error = "wav: truncated (RIFF size " + std::to_string(riffEnd - 8) + " beyond the " +
            std::to_string(bytes.size()) + "-byte file)";
    return false;
  }
  Format fmt;
  bool haveFormat = false;
  const uint8_t* data = nullptr;
  uint32_t dataSize = 0;
  uint64_t pos = 12;
  while (pos + 8 <= riffEnd) {
    const uint8_t* chunk = bytes.data() + pos;
    uint32_t size = GetLe32(chunk + 4);
    uint64_t body = pos + 8;
    if (body + size > riffEnd) {
      error = "wav: chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' claims " +
              std::to_string(size) + " bytes, only " + std::to_string(riffEnd - body) + " left";
      return false;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (!ParseFormat(bytes.data() + body, size, fmt, error)) return false;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && data == nullptr) {
      data = bytes.data() + body;
      dataSize = size;
    }
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat) {
    error = "wav: no fmt chunk";
    return false;
  }
  if (data == nullptr) {
    error = "wav: no data chunk";
    return false;
  }
  // A trailing partial frame is dropped.
  size_t frames = dataSize / fmt.blockAlign;
  Sample sample;
  sample.channels = fmt.channels;
  sample.rate = static_cast<int>(fmt.rate);
  sample.pcm.resize(frames * fmt.channels);
  for (size_t i = 0; i < sample.pcm.size(); ++i) {
    if (fmt.bits == 8) {
      sample.pcm[i] = static_cast<int16_t>((static_cast<int>(data[i]) - 128) * 256);
    } else {
      sample.pcm[i] = static_cast<int16_t>(GetLe16(data + 2 * i));
    }
  }
  sample.name = std::move(out.name);
  out = std::move(sample);
  return true;
}

std::vector<uint8_t> EncodeWav(const Sample& sample) {
  const uint32_t channels = static_cast<uint32_t>(sample.channels);
  const uint32_t dataSize = static_cast<uint32_t>(sample.pcm.size() * 2);
  std::vector<uint8_t> v;
  v.reserve(44 + dataSize);
  PutTag(v, "RIFF");
  PutLe32(v, 36 + dataSize);
  PutTag(v, "WAVE");
  PutTag(v, "fmt ");
  PutLe32(v, 16);
  PutLe16(v, kFormatPcm);
  PutLe16(v, channels);
  PutLe32(v, static_cast<uint32_t>(sample.rate));
  PutLe32(v, static_cast<uint32_t>(sample.rate) * channels * 2);
  PutLe16(v, channels * 2);
  PutLe16(v, 16);
  PutTag(v, "data");
  PutLe32(v, dataSize);
  for (int16_t s : sample.pcm) PutLe16(v, static_cast<uint16_t>(s));
  return v;
}

}  // namespace platform::audio

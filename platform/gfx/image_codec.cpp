/*
 * Recognises picture formats by their first bytes, passes the data to the matching decoder, and
 * moves whole files between disk and memory. LoadImageFile reads and then decodes; SavePngFile
 * encodes and then writes. Failures return false and leave a reason in the error string.
 */
#include "platform/gfx/image_codec.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace platform::gfx {

// Real signatures are tried first and the TGA guess last, as that one rests only on plausible
// fields. Each test checks the length before it looks at bytes, so short or empty input ends as
// Unknown.
ImageFormat SniffImageFormat(ByteSpan b) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) return ImageFormat::Png;
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageFormat::Jpeg;
  if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return ImageFormat::Bmp;
  // TGA has no signature: accept a header whose fields all hold values the reader knows.
  if (b.size() >= 18) {
    uint8_t mapType = b[1], type = b[2], bpp = b[16];
    bool knownType = type == 2 || type == 3 || type == 10 || type == 11;
    bool knownDepth = bpp == 8 || bpp == 24 || bpp == 32;
    // Width and height are two bytes each; ORing the halves is non-zero unless the whole value is
    // zero.
    bool sized = (b[12] | b[13]) != 0 && (b[14] | b[15]) != 0;
    if (mapType <= 1 && knownType && knownDepth && sized && (b[17] & 0xC0) == 0) {
      return ImageFormat::Tga;
    }
  }
  return ImageFormat::Unknown;
}

bool DecodeImage(ByteSpan bytes, Surface& out, std::string& error) {
  switch (SniffImageFormat(bytes)) {
    case ImageFormat::Png:
      return DecodePng(bytes, out, error);
    case ImageFormat::Jpeg:
      return DecodeJpeg(bytes, out, error);
    case ImageFormat::Bmp:
      return DecodeBmp(bytes, out, error);
    case ImageFormat::Tga:
      return DecodeTga(bytes, out, error);
    case ImageFormat::Unknown:
      break;
  }
  // Only an unknown format gets here, as the other cases return directly.
  error = "unknown picture format";
  return false;
}

namespace {
struct FileCloser {
  // unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
constexpr long kMaxFileBytes = 256L << 20;
}  // namespace

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) {
    error = "cannot open " + path;
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) {
    // Checked before the chunk is added, so the buffer never exceeds 256 MiB; a file of exactly
    // that size passes.
    if (bytes.size() + n > static_cast<size_t>(kMaxFileBytes)) {
      error = "file too large: " + path;
      return false;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
  if (std::ferror(f.get())) {
    error = "cannot read " + path;
    return false;
  }
  out = std::move(bytes);
  return true;
}

bool LoadImageFile(const std::string& path, Surface& out, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, bytes, error)) return false;
  if (!DecodeImage(bytes, out, error)) {
    // The decoders see bytes and not a file name, so the path is added here; read errors already
    // carry it.
    error += " (" + path + ")";
    return false;
  }
  return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string& error) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    error = "cannot create " + path;
    return false;
  }
  // The flush brings out errors on buffered bytes, such as a full disk, while they can still be
  // reported; the closer ignores what fclose returns.
  if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size() ||
      std::fflush(f.get()) != 0) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

bool SavePngFile(const std::string& path, const Surface& image, std::string& error) {
  std::vector<uint8_t> bytes = EncodePng(image);
  // Tested before the file is opened, because opening for writing would already empty an existing
  // file.
  if (bytes.empty()) {
    error = "cannot encode an empty picture";
    return false;
  }
  return WriteFileBytes(path, bytes, error);
}

}  // namespace platform::gfx

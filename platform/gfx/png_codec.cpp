// PNG through libpng's simplified interface, which keeps its error handling (setjmp) inside
// the library and reports failures through png_image::message.
#include <png.h>

#include <bit>
#include <cstring>

#include "platform/gfx/image_codec.h"

namespace platform::gfx {
namespace {

// Bytes B, G, R, A in memory are the uint32 0xAARRGGBB on a little-endian machine.
constexpr uint32_t kArgbFormat =
    std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

// libpng stops reading once it has the pixels; a file cut after them would pass. Walk the
// chunk list to make sure it reaches the end chunk.
bool ReachesEndChunk(ByteSpan b) {
  uint64_t at = 8;
  while (at + 12 <= b.size()) {
    uint64_t length = (uint64_t{b[at]} << 24) | (uint64_t{b[at + 1]} << 16) |
                      (uint64_t{b[at + 2]} << 8) | b[at + 3];
    if (std::memcmp(b.data() + at + 4, "IEND", 4) == 0) return true;
    at += 12 + length;
  }
  return false;
}

}  // namespace

bool DecodePng(ByteSpan bytes, Surface& out, std::string& error) {
  if (bytes.size() >= 8 && !ReachesEndChunk(bytes)) {
    error = "PNG: truncated file (no end chunk)";
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = std::string("PNG: ") + image.message;
    png_image_free(&image);
    return false;
  }
  if (!Surface::SizeAllowed(image.width, image.height) || image.width == 0 || image.height == 0) {
    error = "PNG: picture size out of range";
    png_image_free(&image);
    return false;
  }
  image.format = kArgbFormat;
  Surface pixels(static_cast<int>(image.width), static_cast<int>(image.height));
  if (!png_image_finish_read(&image, nullptr, pixels.Pixels(),
                             static_cast<png_int_32>(image.width * 4), nullptr)) {
    error = std::string("PNG: ") + image.message;
    png_image_free(&image);
    return false;
  }
  png_image_free(&image);
  out = std::move(pixels);
  return true;
}

std::vector<uint8_t> EncodePng(const Surface& src) {
  if (src.Empty()) return {};
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(src.Width());
  image.height = static_cast<png_uint_32>(src.Height());
  image.format = kArgbFormat;
  png_alloc_size_t size = 0;
  auto stride = static_cast<png_int_32>(src.Width() * 4);
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, src.Pixels(), stride, nullptr)) {
    return {};
  }
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, src.Pixels(), stride, nullptr)) {
    return {};
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace platform::gfx

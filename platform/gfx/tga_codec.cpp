// Truevision TGA pictures: our own reader (true colour and grey, plain or RLE).
#include "platform/gfx/image_codec.h"

#include "platform/bytes/le_bytes.h"

namespace platform::gfx {

using bytes::LeReader;

namespace {

bool Fail(std::string& error, const char* why) {
  error = std::string("TGA: ") + why;
  return false;
}

}  // namespace

// Checks the 18-byte header, skips the id text and any colour map, collects the pixels in file
// order and only then places them by the origin bits. On failure `error` is set and `out` keeps
// its old picture.
bool DecodeTga(ByteSpan bytes, Surface& out, std::string& error) {
  LeReader r(bytes);
  if (!r.Has(0, 18)) return Fail(error, "truncated header");
  uint32_t idLength = r.U8(0);
  uint32_t mapType = r.U8(1);
  uint32_t type = r.U8(2);
  uint32_t mapLength = r.U16(5);
  uint32_t mapEntryBits = r.U8(7);
  int width = r.U16(12);
  int height = r.U16(14);
  uint32_t bpp = r.U8(16);
  uint32_t descriptor = r.U8(17);
  bool rle = type == 10 || type == 11;
  bool grey = type == 3 || type == 11;
  if (type != 2 && type != 3 && type != 10 && type != 11) {
    return Fail(error, "unsupported picture type");
  }
  if (mapType > 1) return Fail(error, "bad colour map type");
  // Grey must have 8 bits and true colour 24 or 32, so pixelSize below is 1, 3 or 4 bytes.
  if (grey ? bpp != 8 : (bpp != 24 && bpp != 32)) return Fail(error, "unsupported depth");
  if (width == 0 || height == 0 || !Surface::SizeAllowed(width, height)) {
    return Fail(error, "picture size out of range");
  }
  // A colour map in a true-colour file is skipped.
  uint64_t at = 18 + idLength;
  // Entry bits round up to whole bytes: 256 entries of 15 bits skip 256 x 2 = 512 bytes.
  if (mapType == 1) at += static_cast<uint64_t>(mapLength) * ((mapEntryBits + 7) / 8);
  const uint32_t pixelSize = bpp / 8;
  const uint64_t count = static_cast<uint64_t>(width) * height;
  if (!rle && !r.Has(at, count * pixelSize)) return Fail(error, "truncated pixel data");
  // The packed length of RLE data is unknown here, so only its start is checked; the loop below
  // checks each packet before reading it.
  if (!r.Has(at, 0)) return Fail(error, "truncated pixel data");
  // The low four descriptor bits count the alpha bits. When they are 0 the fourth byte carries no
  // alpha and the pixels are made opaque.
  bool useAlpha = bpp == 32 && (descriptor & 0x0F) != 0;

  auto pixelAt = [&](size_t p) -> Argb {
    const uint8_t* s = r.Data() + p;
    if (grey) return MakeArgb(255, s[0], s[0], s[0]);
    // The file stores blue, green, red, then alpha.
    return MakeArgb(useAlpha ? s[3] : 255, s[2], s[1], s[0]);
  };

  // Pixels in file order; placed at the end by the origin bits.
  std::vector<Argb> pixels;
  pixels.reserve(count);
  if (!rle) {
    for (uint64_t i = 0; i < count; ++i) pixels.push_back(pixelAt(at + i * pixelSize));
  } else {
    while (pixels.size() < count) {
      if (!r.Has(at, 1)) return Fail(error, "truncated RLE data");
      uint32_t header = r.U8(at++);
      // The low seven bits hold the count less one: 0x82 repeats one pixel 3 times, 0x02 is
      // followed by 3 separate pixels.
      uint32_t n = (header & 0x7F) + 1;
      // The limit is the whole picture, so a packet may run over the end of a row.
      if (pixels.size() + n > count) return Fail(error, "RLE packet runs past the picture");
      if (header & 0x80) {
        if (!r.Has(at, pixelSize)) return Fail(error, "truncated RLE data");
        Argb c = pixelAt(at);
        at += pixelSize;
        pixels.insert(pixels.end(), n, c);
      } else {
        if (!r.Has(at, static_cast<uint64_t>(n) * pixelSize)) {
          return Fail(error, "truncated RLE data");
        }
        for (uint32_t i = 0; i < n; ++i, at += pixelSize) pixels.push_back(pixelAt(at));
      }
    }
  }

  bool topDown = (descriptor & 0x20) != 0;
  bool rightToLeft = (descriptor & 0x10) != 0;
  Surface image(width, height);
  for (int row = 0; row < height; ++row) {
    // Without the top-down bit the first row in the file is the bottom one: at height 3, row 0
    // goes to y = 2.
    int y = topDown ? row : height - 1 - row;
    const Argb* src = pixels.data() + static_cast<size_t>(row) * width;
    Argb* dst = image.Row(y);
    for (int x = 0; x < width; ++x) dst[rightToLeft ? width - 1 - x : x] = src[x];
  }
  out = std::move(image);
  return true;
}

}  // namespace platform::gfx

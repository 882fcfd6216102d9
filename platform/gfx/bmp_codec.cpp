// Windows bitmap files: our own reader and 24-bit writer.
#include <array>
#include <bit>

#include "platform/bytes/le_bytes.h"
#include "platform/gfx/image_codec.h"

namespace platform::gfx {

using bytes::LeReader;
using bytes::PutLe16;
using bytes::PutLe32;

namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitFields = 3;
constexpr uint32_t kBiAlphaBitFields = 6;

// One colour channel given by a bit mask, scaled to 0..255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;

  // A zero mask leaves max at 0, which Get answers with 0 instead of dividing by it. Mask 0x03E0
  // gives shift 5 and max 31.
  explicit Channel(uint32_t m = 0) : mask(m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    max = m >> shift;
  }
  uint32_t Get(uint32_t pixel) const {
    if (max == 0) return 0;
    // Adding max / 2 rounds to nearest: in a five-bit channel 16 becomes (16 * 255 + 15) / 31 =
    // 132, and 31 becomes 255.
    return (((pixel & mask) >> shift) * 255 + max / 2) / max;
  }
};

// Returns false so that a caller can set the message and leave in one statement.
bool Fail(std::string& error, const char* why) {
  error = std::string("BMP: ") + why;
  return false;
}

}  // namespace

// Checks the headers, then the palette or masks, then the extent of the pixel data, and only then
// allocates and converts. out is assigned at the very end, so a refused file leaves it as it was.
bool DecodeBmp(ByteSpan bytes, Surface& out, std::string& error) {
  LeReader r(bytes);
  if (!r.Has(0, 18) || r.U8(0) != 'B' || r.U8(1) != 'M') return Fail(error, "not a bitmap file");
  uint32_t pixelOffset = r.U32(10);
  uint32_t headerSize = r.U32(14);
  int64_t width = 0, height = 0;
  uint32_t bpp = 0, compression = kBiRgb, colorsUsed = 0;
  size_t paletteEntry = 4;
  uint32_t masks[4] = {0, 0, 0, 0};
  if (headerSize == 12) {  // the old core header
    if (!r.Has(14, 12)) return Fail(error, "truncated header");
    width = r.U16(18);
    height = static_cast<int16_t>(r.U16(20));
    bpp = r.U16(24);
    paletteEntry = 3;
  } else if (headerSize >= 40 && headerSize <= 1024) {
    if (!r.Has(14, headerSize)) return Fail(error, "truncated header");
    width = r.I32(18);
    height = r.I32(22);
    bpp = r.U16(28);
    compression = r.U32(30);
    colorsUsed = r.U32(46);
    if (compression == kBiBitFields || compression == kBiAlphaBitFields) {
      // Masks follow a 40-byte header, or sit inside a larger one.
      size_t at = 14 + 40;
      int count = compression == kBiAlphaBitFields ? 4 : 3;
      // From 56 bytes on the header itself holds a fourth mask, for alpha, so it is read even when
      // the compression names only three.
      if (headerSize >= 56) count = 4;
      // After a 40-byte header the masks lie beyond what the header check covered.
      if (!r.Has(at, 4u * count)) return Fail(error, "truncated colour masks");
      for (int i = 0; i < count; ++i) masks[i] = r.U32(at + 4 * i);
      if (headerSize < 56 && compression == kBiBitFields) masks[3] = 0;
    }
  } else {
    return Fail(error, "unknown header size");
  }
  bool topDown = height < 0;
  // A negative height marks rows stored from the top. In 64 bits even the lowest 32-bit value can
  // be negated.
  if (topDown) height = -height;
  // The size is limited before the stride is computed and the surface allocated.
  if (width <= 0 || height <= 0 || !Surface::SizeAllowed(width, height)) {
    return Fail(error, "picture size out of range");
  }
  bool palettised = bpp == 1 || bpp == 4 || bpp == 8;
  if (!palettised && bpp != 16 && bpp != 24 && bpp != 32) return Fail(error, "unsupported depth");
  if (compression != kBiRgb &&
      !((compression == kBiBitFields || compression == kBiAlphaBitFields) &&
        (bpp == 16 || bpp == 32))) {
    return Fail(error, "compressed bitmaps are not supported");
  }

  std::array<Argb, 256> palette;
  palette.fill(0xFF000000);  // indices past a short palette read as black
  if (palettised) {
    uint32_t count = colorsUsed == 0 ? (1u << bpp) : colorsUsed;
    // A count of 0 means the full palette for the depth. The limit also keeps the loop inside the
    // 256 entries.
    if (count > (1u << bpp)) return Fail(error, "palette too large");
    size_t at = 14 + headerSize;
    if (!r.Has(at, static_cast<uint64_t>(count) * paletteEntry)) {
      return Fail(error, "truncated palette");
    }
    for (uint32_t i = 0; i < count; ++i) {
      size_t e = at + i * paletteEntry;
      // Entries are stored blue, green, red; a fourth byte, where there is one, is ignored and the
      // colour is opaque.
      palette[i] = MakeArgb(255, r.U8(e + 2), r.U8(e + 1), r.U8(e));
    }
  }

  Channel red, green, blue, alpha;
  if (bpp == 16) {
    if (compression == kBiRgb) {
      // Plain 16-bit pixels have five bits per colour. The top bit is unused, and without an alpha
      // mask they come out opaque.
      masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F, masks[3] = 0;
    }
  } else if (bpp == 32 && compression == kBiRgb) {
    // The fourth byte is taken as alpha for now; the pass after the pixel loop decides whether it
    // meant anything.
    masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF, masks[3] = 0xFF000000;
  }
  red = Channel(masks[0]), green = Channel(masks[1]), blue = Channel(masks[2]),
  alpha = Channel(masks[3]);

  // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, which take 12 bytes.
  uint64_t stride = ((static_cast<uint64_t>(width) * bpp + 31) / 32) * 4;
  // This one check covers every row, so the pixel loop reads through a bare pointer without
  // further tests.
  if (!r.Has(pixelOffset, stride * static_cast<uint64_t>(height))) {
    return Fail(error, "truncated pixel data");
  }

  Surface image(static_cast<int>(width), static_cast<int>(height));
  bool anyAlpha = false;
  for (int64_t row = 0; row < height; ++row) {
    const uint8_t* in = r.Data() + pixelOffset + stride * static_cast<uint64_t>(row);
    int y = static_cast<int>(topDown ? row : height - 1 - row);
    Argb* dst = image.Row(y);
    for (int x = 0; x < width; ++x) {
      Argb c = 0;
      switch (bpp) {
        case 1:
          // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
          c = palette[(in[x >> 3] >> (7 - (x & 7))) & 1];
          break;
        case 4:
          // Even x takes the high half of the byte, odd x the low half.
          c = palette[(in[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
          break;
        case 8:
          c = palette[in[x]];
          break;
        case 24:
          c = MakeArgb(255, in[3 * x + 2], in[3 * x + 1], in[3 * x]);
          break;
        default: {
          uint32_t p = bpp == 16 ? static_cast<uint32_t>(in[2 * x] | (in[2 * x + 1] << 8))
                                 : static_cast<uint32_t>(in[4 * x]) | (in[4 * x + 1] << 8) |
                                       (in[4 * x + 2] << 16) |
                                       (static_cast<uint32_t>(in[4 * x + 3]) << 24);
          uint32_t a = alpha.mask ? alpha.Get(p) : 255;
          if (alpha.mask && a != 0) anyAlpha = true;
          c = MakeArgb(a, red.Get(p), green.Get(p), blue.Get(p));
        }
      }
      dst[x] = c;
    }
  }
  // Most 32-bit writers leave the fourth byte 0: such a picture is opaque.
  if (alpha.mask && !anyAlpha) {
    for (int y = 0; y < image.Height(); ++y) {
      Argb* row = image.Row(y);
      for (int x = 0; x < image.Width(); ++x) row[x] |= 0xFF000000;
    }
  }
  out = std::move(image);
  return true;
}

// Alpha is dropped. An empty image gives an empty vector, not a file without pixels.
std::vector<uint8_t> EncodeBmp24(const Surface& image) {
  if (image.Empty()) return {};
  // Rounds the row up to a multiple of 4: 5 pixels are 15 bytes and take 16.
  uint32_t stride = (static_cast<uint32_t>(image.Width()) * 3 + 3) & ~3u;
  uint32_t pixelBytes = stride * static_cast<uint32_t>(image.Height());
  std::vector<uint8_t> out;
  out.reserve(54 + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  // The 54 bytes are the 14-byte file header and the 40-byte info header, so pixel data starts at
  // offset 54. A 2 by 2 picture makes 54 + 16 = 70 bytes.
  PutLe32(out, 54 + pixelBytes);
  PutLe32(out, 0);
  PutLe32(out, 54);
  PutLe32(out, 40);
  PutLe32(out, static_cast<uint32_t>(image.Width()));
  PutLe32(out, static_cast<uint32_t>(image.Height()));
  PutLe16(out, 1);
  PutLe16(out, 24);
  PutLe32(out, kBiRgb);
  PutLe32(out, pixelBytes);
  PutLe32(out, 2835);  // 72 dpi
  PutLe32(out, 2835);
  PutLe32(out, 0);
  PutLe32(out, 0);
  // The height was written as positive, which means the bottom row comes first.
  for (int y = image.Height() - 1; y >= 0; --y) {
    const Argb* row = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      out.push_back(static_cast<uint8_t>(BlueOf(row[x])));
      out.push_back(static_cast<uint8_t>(GreenOf(row[x])));
      out.push_back(static_cast<uint8_t>(RedOf(row[x])));
    }
    for (uint32_t pad = static_cast<uint32_t>(image.Width()) * 3; pad < stride; ++pad) {
      out.push_back(0);
    }
  }
  return out;
}

}  // namespace platform::gfx

/*
 * Reads and writes icon and cursor files. DecodeIco walks the directory, chooses one entry and
 * hands its bytes to the PNG decoder or to DecodeDib, which builds a complete bitmap file in
 * memory for DecodeBmp and then applies the mask. Pictures are decoded into local surfaces and
 * moved to the caller only after success. EncodeIco writes the same layout with a single 32-bit
 * picture.
 */
#include "platform/gfx/ico_codec.h"

#include <vector>

#include "platform/bytes/le_bytes.h"
#include "platform/gfx/image_codec.h"

namespace platform::gfx {

using bytes::LeReader;
using bytes::PutLe16;
using bytes::PutLe32;

namespace {

constexpr size_t kDirectorySize = 6;
constexpr size_t kEntrySize = 16;

// Returns false so that a check can set its reason and leave in one statement.
bool Fail(std::string& error, const char* why) {
  error = std::string("ICO: ") + why;
  return false;
}

// Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, which take 12 bytes.
size_t RowBytes(int64_t width, uint32_t bpp) {
  return static_cast<size_t>((width * bpp + 31) / 32 * 4);
}

// A bitmap entry: the header says twice the height (colour rows, then mask rows). The colour
// part is read by the bitmap reader behind a file header made for it; the mask follows.
bool DecodeDib(std::span<const uint8_t> dib, Surface& out, std::string& error) {
  LeReader r(dib);
  // These 40 bytes cover the fixed-offset reads that follow, so they need no checks of their own.
  if (!r.Has(0, 40)) return Fail(error, "truncated picture header");
  const uint32_t headerSize = r.U32(0);
  const int64_t width = r.I32(4);
  // Read as signed, so a negative height is refused below rather than taken for a huge one.
  const int64_t doubled = r.I32(8);
  const uint32_t bpp = r.U16(14);
  const uint32_t colorsUsed = r.U32(32);
  if (headerSize < 40 || headerSize > 1024 || !r.Has(0, headerSize)) {
    return Fail(error, "bad picture header");
  }
  if (width <= 0 || doubled <= 0 || doubled % 2 != 0) return Fail(error, "bad picture size");
  const int64_t height = doubled / 2;
  // The size is limited before width and height enter the byte counts below.
  if (!Surface::SizeAllowed(width, height)) return Fail(error, "picture size out of range");
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
    return Fail(error, "unsupported depth");
  }
  // A count of zero means the full palette for the depth: 16 colours at 4 bits. Depths above 8
  // bits get no palette here.
  const uint64_t paletteCount = bpp <= 8 ? (colorsUsed ? colorsUsed : (1u << bpp)) : 0;
  if (paletteCount > 256) return Fail(error, "palette too large");
  const uint64_t colourOffset = headerSize + paletteCount * 4;
  const uint64_t colourSize = RowBytes(width, bpp) * static_cast<uint64_t>(height);
  const uint64_t maskRow = RowBytes(width, 1);
  if (!r.Has(colourOffset, colourSize)) return Fail(error, "truncated colour rows");

  std::vector<uint8_t> file;
  file.reserve(14 + colourOffset + colourSize);
  file.push_back('B');
  file.push_back('M');
  PutLe32(file, static_cast<uint32_t>(14 + colourOffset + colourSize));
  PutLe32(file, 0);
  // The pixel offset counts from the start of the file, so it includes the 14 bytes of the file
  // header.
  PutLe32(file, static_cast<uint32_t>(14 + colourOffset));
  file.insert(file.end(), dib.begin(),
              dib.begin() + static_cast<ptrdiff_t>(colourOffset + colourSize));
  // The colour part alone: height halved, no compression.
  const uint32_t h = static_cast<uint32_t>(height);
  // The height sits 8 bytes into the picture header, little-endian. Left doubled, it would make
  // the bitmap reader count the mask rows as colour rows.
  for (int i = 0; i < 4; ++i) file[14 + 8 + i] = static_cast<uint8_t>(h >> (8 * i));
  Surface colour;
  if (!DecodeBmp(file, colour, error)) return false;

  // One pixel below full alpha is enough to say that the picture has its own transparency. A
  // 32-bit picture that is opaque throughout still gets the mask.
  bool ownAlpha = false;
  if (bpp == 32) {
    for (int y = 0; y < colour.Height() && !ownAlpha; ++y) {
      for (int x = 0; x < colour.Width(); ++x)
        ownAlpha = ownAlpha || AlphaOf(colour.At(x, y)) != 255;
    }
  }
  const uint64_t maskOffset = colourOffset + colourSize;
  // A missing or short mask is not an error; the pixels then stay as decoded.
  if (!ownAlpha && r.Has(maskOffset, maskRow * static_cast<uint64_t>(height))) {
    for (int y = 0; y < colour.Height(); ++y) {
      // Mask rows are stored bottom first: at height 4, picture row 0 uses mask row 3.
      const size_t row = maskOffset + static_cast<size_t>(colour.Height() - 1 - y) * maskRow;
      for (int x = 0; x < colour.Width(); ++x) {
        if (r.U8(row + static_cast<size_t>(x / 8)) & (0x80 >> (x % 8))) {
          colour.Set(x, y, colour.At(x, y) & 0x00FFFFFFu);
        }
      }
    }
  }
  out = std::move(colour);
  return true;
}

}  // namespace

bool DecodeIco(std::span<const uint8_t> bytes, IconPicture& out, std::string& error) {
  LeReader r(bytes);
  if (!r.Has(0, kDirectorySize) || r.U16(0) != 0) return Fail(error, "not an icon file");
  const uint16_t type = r.U16(2);
  const uint16_t count = r.U16(4);
  if (type != 1 && type != 2) return Fail(error, "not an icon file");
  if (count == 0) return Fail(error, "no pictures");
  if (!r.Has(kDirectorySize, uint64_t{count} * kEntrySize))
    return Fail(error, "truncated directory");

  int best = -1;
  uint64_t bestArea = 0;
  uint32_t bestBits = 0;
  for (int i = 0; i < count; ++i) {
    const size_t at = kDirectorySize + static_cast<size_t>(i) * kEntrySize;
    // One byte cannot hold 256, so a size byte of 0 stands for it.
    const uint64_t w = r.U8(at) ? r.U8(at) : 256;
    const uint64_t h = r.U8(at + 1) ? r.U8(at + 1) : 256;
    // In a cursor entry this field is the vertical hotspot, so it must not count as a depth.
    const uint32_t bits = type == 1 ? r.U16(at + 6) : 0;
    // Each entry is checked, not just the chosen one, so a single bad range refuses the file. The
    // subspan below relies on this.
    if (!r.Has(r.U32(at + 12), r.U32(at + 8))) return Fail(error, "picture outside the file");
    // The comparisons are strict, so the first of several equal entries wins.
    if (best < 0 || w * h > bestArea || (w * h == bestArea && bits > bestBits)) {
      best = i;
      bestArea = w * h;
      bestBits = bits;
    }
  }
  const size_t at = kDirectorySize + static_cast<size_t>(best) * kEntrySize;
  const uint32_t size = r.U32(at + 8);
  const uint32_t offset = r.U32(at + 12);
  std::span<const uint8_t> data = bytes.subspan(offset, size);
  Surface picture;
  // The directory does not say how an entry is stored; the PNG signature in the data decides.
  if (SniffImageFormat(data) == ImageFormat::Png) {
    if (!DecodePng(data, picture, error)) return false;
  } else if (!DecodeDib(data, picture, error)) {
    return false;
  }
  out.pixels = std::move(picture);
  out.cursor = type == 2;
  out.hotspotX = type == 2 ? r.U16(at + 4) : 0;
  out.hotspotY = type == 2 ? r.U16(at + 6) : 0;
  return true;
}

// Returns an empty vector for an empty picture or a side above 256, which the directory's size
// bytes cannot express.
std::vector<uint8_t> EncodeIco(const Surface& picture, bool cursor, int hotspotX, int hotspotY) {
  std::vector<uint8_t> out;
  if (picture.Empty() || picture.Width() > 256 || picture.Height() > 256) return out;
  const int w = picture.Width(), h = picture.Height();
  const size_t maskRow = RowBytes(w, 1);
  // For 16 x 8 this is 40 header bytes, 512 colour bytes and 8 mask rows of 4, together 584.
  const uint32_t dibSize = static_cast<uint32_t>(40 + 4 * w * h + maskRow * h);
  PutLe16(out, 0);
  PutLe16(out, cursor ? 2 : 1);
  PutLe16(out, 1);
  out.push_back(static_cast<uint8_t>(w == 256 ? 0 : w));
  out.push_back(static_cast<uint8_t>(h == 256 ? 0 : h));
  out.push_back(0);
  out.push_back(0);
  // These two fields hold the hotspot for a cursor, and the plane count and bit depth for an icon.
  PutLe16(out, cursor ? static_cast<uint32_t>(hotspotX) : 1);
  PutLe16(out, cursor ? static_cast<uint32_t>(hotspotY) : 32);
  PutLe32(out, dibSize);
  PutLe32(out, static_cast<uint32_t>(kDirectorySize + kEntrySize));
  PutLe32(out, 40);
  PutLe32(out, static_cast<uint32_t>(w));
  PutLe32(out, static_cast<uint32_t>(2 * h));
  PutLe16(out, 1);
  PutLe16(out, 32);
  // Six zero fields complete the 40-byte header; the first of them means no compression.
  for (int i = 0; i < 6; ++i) PutLe32(out, 0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) PutLe32(out, picture.At(x, y));
  }
  for (int y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskRow, 0);
    for (int x = 0; x < w; ++x) {
      // Only fully transparent pixels are marked in the mask; partial alpha is kept in the colour
      // rows alone.
      if (AlphaOf(picture.At(x, y)) == 0)
        row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace platform::gfx

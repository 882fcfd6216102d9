/*
 * Encodes small synthetic surfaces and decodes them back, decodes hand-built BMP and TGA bytes
 * with known pixels, and feeds the readers cut, damaged or oversized files that they must refuse.
 * The hand-built files matter because a round trip alone would still pass if a writer and its
 * reader shared one mistake, and because TGA has no writer here. Expected pixels are written as
 * 0xAARRGGBB with the top row first, whatever row order the file uses. The tests do not depend on
 * each other's results, so they can run in any order.
 */
#include "platform/gfx/image_codec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace platform::gfx {
namespace {

// A picture with distinct colours and alpha in every pixel.
Surface Pattern(int w, int h, bool withAlpha) {
  // Each channel grows at its own rate, so swapped channels or shifted rows change the result.
  // Pixel (2, 1) with alpha gives alpha 74 + 11 = 85, red 100, green 70 and blue 26 + 5 = 31;
  // larger values wrap at 256.
  Surface s(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      s.Set(x, y,
            MakeArgb(withAlpha ? (x * 37 + y * 11) & 0xFF : 255, (x * 50) & 0xFF, (y * 70) & 0xFF,
                     (x * y * 13 + 5) & 0xFF));
    }
  }
  return s;
}

// Takes its surface by value, so the caller's picture keeps its alpha while the copy becomes what
// a format without alpha should read back.
Surface Opaque(Surface s) {
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) s.Set(x, y, s.At(x, y) | 0xFF000000);
  }
  return s;
}

// A smooth picture (JPEG's lossy coding keeps it close).
Surface Gradient(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) s.Set(x, y, MakeArgb(255, x * 255 / w, y * 255 / h, 128));
  }
  return s;
}

// Returns the largest difference in any of the four channels, alpha included. The loops follow the
// size of `a`, so callers must check first that `b` has the same size.
int MaxChannelDiff(const Surface& a, const Surface& b) {
  int worst = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      for (int shift = 0; shift < 32; shift += 8) {
        int d = std::abs(static_cast<int>((a.At(x, y) >> shift) & 0xFF) -
                         static_cast<int>((b.At(x, y) >> shift) & 0xFF));
        worst = std::max(worst, d);
      }
    }
  }
  return worst;
}

// The PNG chunk checksum (CRC-32, polynomial 0xEDB88320).
uint32_t Crc32(const uint8_t* p, size_t n) {
  // Bits are taken lowest first, starting from all ones and inverted at the end, as PNG requires.
  // In the inner loop 0u - (c & 1) is all ones when the low bit is set and 0 otherwise, so the
  // polynomial is applied without a branch.
  uint32_t c = 0xFFFFFFFF;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

using Decoder = bool (*)(ByteSpan, Surface&, std::string&);

// Pairs a writer with its reader. `encode` is a std::function so that a lambda can fix extra
// arguments, such as the JPEG quality of 90.
struct Format {
  const char* name;
  std::function<std::vector<uint8_t>(const Surface&)> encode;
  Decoder decode;
};

// Holds the formats that have a writer; TGA bytes must come from TgaFile instead. The list is
// built on the first call and then shared.
const std::vector<Format>& Formats() {
  static const std::vector<Format> formats = {
      {"png", [](const Surface& s) { return EncodePng(s); }, &DecodePng},
      {"jpeg", [](const Surface& s) { return EncodeJpeg(s, 90); }, &DecodeJpeg},
      {"bmp", [](const Surface& s) { return EncodeBmp24(s); }, &DecodeBmp},
  };
  return formats;
}

// PNG must return every bit, BMP every colour bit, and JPEG only something close. The 13-pixel
// width makes a BMP row 39 bytes, so this trip also passes through a padded row.
TEST(ImageCodec, RoundTrips) {
  Surface withAlpha = Pattern(13, 7, true);
  Surface back;
  std::string error;
  ASSERT_TRUE(DecodePng(EncodePng(withAlpha), back, error)) << error;
  EXPECT_EQ(back, withAlpha);

  ASSERT_TRUE(DecodeBmp(EncodeBmp24(withAlpha), back, error)) << error;
  EXPECT_EQ(back, Opaque(withAlpha)) << "BMP keeps colour, drops alpha";

  Surface smooth = Gradient(40, 24);
  ASSERT_TRUE(DecodeJpeg(EncodeJpeg(smooth, 95), back, error)) << error;
  // The sizes are asserted before MaxChannelDiff, which would otherwise index one surface by the
  // other's dimensions.
  ASSERT_EQ(back.Width(), 40);
  ASSERT_EQ(back.Height(), 24);
  EXPECT_LE(MaxChannelDiff(back, smooth), 8);
  EXPECT_LT(EncodeJpeg(Pattern(64, 64, false), 10).size(),
            EncodeJpeg(Pattern(64, 64, false), 100).size())
      << "quality is honoured";
}

// A row takes width * 3 bytes rounded up to a multiple of 4: width 5 needs 15 and gets 16, while
// width 4 needs 12 and gets no padding.
TEST(ImageCodec, BmpRowsArePaddedToFourBytes) {
  struct Case {
    int width;
    size_t stride;
  } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {7, 24}};
  for (const Case& c : cases) {
    Surface s = Pattern(c.width, 3, false);
    std::vector<uint8_t> file = EncodeBmp24(s);
    // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header.
    ASSERT_EQ(file.size(), 54 + c.stride * 3) << "width " << c.width;
    // The size field has four bytes, but the largest file here is 54 + 24 * 3 = 126 bytes, so the
    // low two are enough to compare.
    EXPECT_EQ(file[2] | (file[3] << 8), static_cast<int>(file.size()));
    // Bottom row first: the first pixel in the file is the bottom-left one (B, G, R).
    Argb bottomLeft = s.At(0, 2);
    EXPECT_EQ(file[54], BlueOf(bottomLeft));
    EXPECT_EQ(file[56], RedOf(bottomLeft));
    // Padding must be zero. For width 1 the loop checks byte 57 alone, and for width 4 it does not
    // run.
    for (size_t pad = c.width * 3; pad < c.stride; ++pad) EXPECT_EQ(file[54 + pad], 0);
    Surface back;
    std::string error;
    ASSERT_TRUE(DecodeBmp(file, back, error)) << error;
    EXPECT_EQ(back, s);
  }
}

// Hand-built bitmap files, independent of our writer.
std::vector<uint8_t> BmpFile(int32_t w, int32_t h, uint16_t bpp, uint32_t compression,
                             const std::vector<uint32_t>& extra, const std::vector<uint8_t>& px) {
  // The caller supplies `px` as stored in the file, row padding included. `extra` goes between the
  // headers and the pixels, and the pixel offset moves by 4 bytes for each entry.
  std::vector<uint8_t> f;
  auto u16 = [&](uint32_t v) { f.push_back(v & 0xFF), f.push_back((v >> 8) & 0xFF); };
  auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  uint32_t offset = 54 + 4 * static_cast<uint32_t>(extra.size());
  f.push_back('B'), f.push_back('M');
  u32(offset + static_cast<uint32_t>(px.size())), u32(0), u32(offset);
  // A negative height, which marks a top-down picture, keeps its bit pattern through the cast: -2
  // is stored as 0xFFFFFFFE.
  u32(40), u32(static_cast<uint32_t>(w)), u32(static_cast<uint32_t>(h)), u16(1), u16(bpp);
  // Entries count as palette colours only up to 8 bits per pixel. For 16-bit files they are
  // channel masks, which the colour count must not include.
  uint32_t colorsUsed = bpp <= 8 ? static_cast<uint32_t>(extra.size()) : 0;
  u32(compression), u32(0), u32(0), u32(0), u32(colorsUsed), u32(0);
  for (uint32_t e : extra) u32(e);  // palette entries or colour masks
  f.insert(f.end(), px.begin(), px.end());
  return f;
}

// In the bottom-up 8-bit case the first stored row, indices 2 and 1, is the bottom one, so blue
// and green are expected last; the top-down case has the same bytes with the rows exchanged. In
// the 1-bit case the highest bit is the leftmost pixel: 0x80 reads as white, black. The two 32-bit
// cases differ only in their alpha bytes: one nonzero alpha is enough for the zero alpha of the
// second pixel to be kept.
TEST(ImageCodec, BmpDepthsAndOrientations) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    std::vector<Argb> expected;  // 2 x 2, rows top-down
  } cases[] = {
      {"8-bit palette, bottom-up",
       BmpFile(2, 2, 8, 0, {0x00FF0000, 0x0000FF00, 0x000000FF}, {2, 1, 0, 0, 0, 2, 0, 0}),
       {0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFF00FF00}},
      {"8-bit palette, top-down",
       BmpFile(2, -2, 8, 0, {0x00FF0000, 0x0000FF00, 0x000000FF}, {2, 1, 0, 0, 0, 2, 0, 0}),
       {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF0000FF}},
      {"1-bit palette",
       BmpFile(2, 2, 1, 0, {0x00000000, 0x00FFFFFF}, {0x80, 0, 0, 0, 0x40, 0, 0, 0}),
       {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}},
      {"24-bit",
       BmpFile(2, 2, 24, 0, {}, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}),
       {0xFF090807, 0xFF0C0B0A, 0xFF030201, 0xFF060504}},
      {"32-bit with alpha",
       BmpFile(2, -2, 32, 0, {}, {1, 2, 3, 0x80, 4, 5, 6, 0, 7, 8, 9, 0xFF, 10, 11, 12, 0x10}),
       {0x80030201, 0x00060504, 0xFF090807, 0x100C0B0A}},
      {"32-bit, fourth byte unused",
       BmpFile(2, -2, 32, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0}),
       {0xFF030201, 0xFF060504, 0xFF090807, 0xFF0C0B0A}},
      {"16-bit 5-5-5",
       BmpFile(2, -2, 16, 0, {}, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F}),
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}},
      {"16-bit 5-6-5 bit fields",
       BmpFile(2, -2, 16, 3, {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0}),
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000}},
  };
  for (const Case& c : cases) {
    Surface s;
    std::string error;
    ASSERT_TRUE(DecodeBmp(c.file, s, error)) << c.name << ": " << error;
    ASSERT_EQ(s.Width(), 2);
    ASSERT_EQ(s.Height(), 2);
    // Index i runs along the rows, so i = 2 is the pixel at (0, 1), the bottom-left one.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(s.At(i % 2, i / 2), c.expected[i]) << c.name << " pixel " << i << std::hex;
    }
  }
}

std::vector<uint8_t> TgaFile(uint8_t type, uint16_t w, uint16_t h, uint8_t bpp, uint8_t desc,
                             const std::vector<uint8_t>& body, uint8_t idLength = 0) {
  // The header is 18 bytes, with width, height, depth and descriptor in the last six, low byte
  // first. In the descriptor 0x20 means top row first, 0x10 means right to left, and the low four
  // bits give the number of alpha bits, so 0x28 is top-left with 8 bits of alpha.
  std::vector<uint8_t> f = {idLength,
                            0,
                            type,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0,
                            static_cast<uint8_t>(w),
                            static_cast<uint8_t>(w >> 8),
                            static_cast<uint8_t>(h),
                            static_cast<uint8_t>(h >> 8),
                            bpp,
                            desc};
  // The id field sits between header and pixels. A reader that did not skip it would take the 'x'
  // bytes for colours.
  f.insert(f.end(), idLength, 'x');
  f.insert(f.end(), body.begin(), body.end());
  return f;
}

// In the RLE case 0x83 is a run of 3 + 1 = 4 pixels, which fills the first row of three and starts
// the second; 0x01 then announces two literal pixels. In the grey case the stored row 10, 20, 30
// comes out as 30, 20, 10.
TEST(ImageCodec, TgaTypesAndOrigins) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    std::vector<Argb> expected;  // 3 x 2, rows top-down
  } cases[] = {
      {"24-bit, bottom-left origin, with an id field",
       TgaFile(2, 3, 2, 24, 0x00, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6}, 5),
       {0xFF040404, 0xFF050505, 0xFF060606, 0xFF010101, 0xFF020202, 0xFF030303}},
      {"32-bit with alpha, top-left origin",
       TgaFile(2, 3, 2, 32, 0x28,
               {1, 2, 3, 0x80, 0, 0, 0, 0, 9, 9, 9, 9, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}),
       {0x80030201, 0x00000000, 0x09090909, 0x01010101, 0x02020202, 0x03030303}},
      {"32-bit without alpha bits reads opaque",
       TgaFile(2, 3, 2, 32, 0x20,
               {1, 2, 3, 0, 0, 0, 0, 0, 9, 9, 9, 9, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}),
       {0xFF030201, 0xFF000000, 0xFF090909, 0xFF010101, 0xFF020202, 0xFF030303}},
      {"RLE 24-bit, a run across the row end",
       TgaFile(10, 3, 2, 24, 0x20, {0x83, 7, 8, 9, 0x01, 1, 1, 1, 2, 2, 2}),
       {0xFF090807, 0xFF090807, 0xFF090807, 0xFF090807, 0xFF010101, 0xFF020202}},
      {"grey 8-bit, right-to-left",
       TgaFile(3, 3, 2, 8, 0x30, {10, 20, 30, 40, 50, 60}),
       {0xFF1E1E1E, 0xFF141414, 0xFF0A0A0A, 0xFF3C3C3C, 0xFF323232, 0xFF282828}},
  };
  for (const Case& c : cases) {
    Surface s;
    std::string error;
    // TGA has no leading signature, so each header must also be plausible enough for the sniffer
    // before DecodeImage can reach the TGA reader.
    ASSERT_EQ(SniffImageFormat(c.file), ImageFormat::Tga) << c.name;
    ASSERT_TRUE(DecodeImage(c.file, s, error)) << c.name << ": " << error;
    ASSERT_EQ(s.Width(), 3);
    ASSERT_EQ(s.Height(), 2);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(s.At(i % 3, i / 3), c.expected[i]) << c.name << " pixel " << i << std::hex;
    }
  }
}

// Tries every length from 0 to one byte short of the whole file. At 9 pixels a BMP row is 27 bytes
// plus one of padding, so even a file that lacks only its last padding byte must be refused.
TEST(ImageCodec, TruncatedFilesAreRefused) {
  std::vector<std::pair<const char*, std::vector<uint8_t>>> files;
  Surface pic = Gradient(9, 5);
  for (const Format& f : Formats()) files.emplace_back(f.name, f.encode(pic));
  std::vector<uint8_t> tga = TgaFile(2, 3, 2, 24, 0, std::vector<uint8_t>(18, 7));
  // 0x85 is a run of six pixels, exactly the 3 x 2 picture, so every cut loses something the
  // picture needs.
  std::vector<uint8_t> tgaRle = TgaFile(10, 3, 2, 24, 0, {0x85, 1, 2, 3});
  files.emplace_back("tga", tga);
  files.emplace_back("tga rle", tgaRle);
  for (const auto& [name, file] : files) {
    // One surface serves all the cuts of a file, so a single reader call that wrote to its target
    // before failing would show in the comparison after the loop.
    Surface keep(1, 1, 0x12345678);
    for (size_t len = 0; len < file.size(); ++len) {
      // A fresh string for each cut, so that a reason left by an earlier failure cannot satisfy
      // the check below.
      std::string error;
      ByteSpan prefix(file.data(), len);
      EXPECT_FALSE(DecodeImage(prefix, keep, error)) << name << " cut at " << len;
      EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(keep, Surface(1, 1, 0x12345678)) << name << ": target untouched";
  }
}

TEST(ImageCodec, CorruptFilesGiveErrorsNotCrashes) {
  Surface pic = Pattern(16, 16, true);
  std::string error;
  Surface out;
  // Damaged compressed data: a checksum or a decoder must notice.
  std::vector<uint8_t> png = EncodePng(pic);
  // Starts past the 8-byte signature and the 25-byte header chunk, and stops before the 12-byte
  // end chunk. The damage therefore falls in the chunks between them, whose type and data the
  // checksums cover.
  for (size_t i = 40; i < png.size() - 12; i += 7) {
    std::vector<uint8_t> bad = png;
    bad[i] ^= 0x5A;
    EXPECT_FALSE(DecodePng(bad, out, error)) << "png byte " << i;
  }
  std::vector<uint8_t> jpeg = EncodeJpeg(pic, 80);
  // The first two bytes are the start marker and stay intact, so that the damage reaches the
  // parsing behind it.
  for (size_t i = 2; i < jpeg.size(); i += 3) {  // must never crash; many flips go unnoticed
    std::vector<uint8_t> bad = jpeg;
    bad[i] ^= 0xFF;
    DecodeJpeg(bad, out, error);
  }
  // Headers that promise more than the file holds, or absurd sizes.
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {"bmp huge", BmpFile(100000, 100000, 24, 0, {}, {0, 0, 0, 0})},
      {"bmp zero width", BmpFile(0, 2, 24, 0, {}, {0, 0, 0, 0})},
      {"bmp RLE", BmpFile(2, 2, 8, 1, {0}, {0, 0, 0, 0})},
      {"bmp 1-bit palette overflow", BmpFile(2, 2, 1, 0, {0, 0, 0, 0}, std::vector<uint8_t>(8))},
      {"bmp bad depth", BmpFile(2, 2, 7, 0, {}, std::vector<uint8_t>(16))},
      {"tga huge", TgaFile(2, 60000, 60000, 24, 0, {1, 2, 3})},
      {"tga RLE overrun", TgaFile(10, 2, 1, 24, 0, {0x85, 1, 2, 3})},
      {"tga colour-mapped", TgaFile(1, 2, 1, 8, 0, {0, 0})},
  };
  // DecodeImage may refuse a file while sniffing or in its reader; only the refusal counts here.
  // In the RLE overrun case, for example, 0x85 promises six pixels to a picture of two.
  for (const Case& c : cases) {
    EXPECT_FALSE(DecodeImage(c.file, out, error)) << c.name;
  }
  // A PNG whose header (with a correct checksum) claims 20000 x 20000 pixels.
  std::vector<uint8_t> big = png;
  // Width is at byte 16 and height at byte 20, both high byte first: 0x4E20 is 20000.
  big[16] = 0, big[17] = 0, big[18] = 0x4E, big[19] = 0x20;
  big[20] = 0, big[21] = 0, big[22] = 0x4E, big[23] = 0x20;
  // The checksum covers the 4-byte chunk type and 13 bytes of data, from byte 12 up to byte 29,
  // where it is stored high byte first.
  uint32_t crc = Crc32(big.data() + 12, 17);
  for (int i = 0; i < 4; ++i) big[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  EXPECT_FALSE(DecodePng(big, out, error));
  // The word "size" in the reason shows that the dimensions caused the refusal and not a wrong
  // checksum.
  EXPECT_NE(error.find("size"), std::string::npos) << error;
  EXPECT_FALSE(DecodeImage(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'}, out, error));
}

// Each file carries the extension of another format, so a loader that chose its reader by name
// would fail.
TEST(ImageCodec, FilesAreReadByContentNotName) {
  auto dir = std::filesystem::path(DRAVO_BINARY_DIR) / "test-artifacts" / "image_codec";
  std::filesystem::create_directories(dir);
  Surface pic = Pattern(5, 4, true);
  std::string error;
  struct Case {
    const char* fileName;
    std::vector<uint8_t> bytes;
    ImageFormat format;
  } cases[] = {
      {"really_png.bmp", EncodePng(pic), ImageFormat::Png},
      {"really_bmp.jpg", EncodeBmp24(pic), ImageFormat::Bmp},
      {"really_jpeg.png", EncodeJpeg(pic, 80), ImageFormat::Jpeg},
  };
  for (const Case& c : cases) {
    std::string path = (dir / c.fileName).string();
    ASSERT_TRUE(WriteFileBytes(path, c.bytes, error)) << error;
    EXPECT_EQ(SniffImageFormat(c.bytes), c.format);
    Surface back;
    ASSERT_TRUE(LoadImageFile(path, back, error)) << c.fileName << ": " << error;
    // Only the size is compared, because the JPEG pixels are not exact and the BMP has lost its
    // alpha.
    EXPECT_EQ(back.Width(), 5);
    EXPECT_EQ(back.Height(), 4);
  }
  Surface back;
  EXPECT_FALSE(LoadImageFile((dir / "missing.png").string(), back, error));
  // The reason must name the file, so that a log line built from it tells which one was missing.
  EXPECT_NE(error.find("missing.png"), std::string::npos);
}

}  // namespace
}  // namespace platform::gfx

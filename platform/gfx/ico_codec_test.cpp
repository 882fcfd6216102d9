/*
 * Tests the icon reader on files built in memory. Some come from EncodeIco; others are put
 * together by hand for layouts it does not write, such as a 24-bit picture with a mask or a
 * directory of two. The offsets used throughout follow from a 6-byte directory header and 16-byte
 * entries, so the data of a one-picture file starts at byte 22.
 */
#include "platform/gfx/ico_codec.h"

#include <gtest/gtest.h>

#include "platform/bytes/le_bytes.h"
#include "platform/gfx/image_codec.h"

namespace platform::gfx {

using bytes::PutLe16;
using bytes::PutLe32;

namespace {

// Pixels with an odd x + y are opaque and the rest have alpha 0, so (1, 0) is solid and (0, 0) is
// clear. The picture therefore carries alpha of its own.
Surface Checker(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) s.Set(x, y, (x + y) % 2 ? 0xFF102030u : 0x00000000u);
  }
  return s;
}

// An icon file whose one entry is a 24-bit bitmap with its mask (no alpha of its own).
std::vector<uint8_t> MaskedIcon24(int w, int h, uint8_t maskBits) {
  std::vector<uint8_t> dib;
  PutLe32(dib, 40);
  PutLe32(dib, static_cast<uint32_t>(w));
  PutLe32(dib, static_cast<uint32_t>(2 * h));
  PutLe16(dib, 1);
  PutLe16(dib, 24);
  for (int i = 0; i < 6; ++i) PutLe32(dib, 0);
  // Colour rows are padded to 4 bytes: width 4 needs exactly 12, width 2 would grow from 6 to 8.
  const int row = (w * 3 + 3) / 4 * 4;
  for (int y = 0; y < h; ++y) {
    for (int i = 0; i < row; ++i) dib.push_back(i < w * 3 ? 0x40 : 0);
  }
  for (int y = 0; y < h; ++y) {
    // One mask byte covers the first eight columns, and three zero bytes pad the row to four. Each
    // row gets the same bits, so the row order does not affect the result.
    dib.push_back(maskBits);
    dib.insert(dib.end(), 3, 0);
  }
  std::vector<uint8_t> file;
  PutLe16(file, 0);
  PutLe16(file, 1);
  PutLe16(file, 1);
  file.push_back(static_cast<uint8_t>(w));
  file.push_back(static_cast<uint8_t>(h));
  file.insert(file.end(), {0, 0});
  PutLe16(file, 1);
  PutLe16(file, 24);
  PutLe32(file, static_cast<uint32_t>(dib.size()));
  PutLe32(file, 22);
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

TEST(IcoCodec, ReadsItsOwnFilesBackWithAlphaAndHotspot) {
  Surface picture = Checker(16, 8);
  IconPicture icon;
  std::string error;
  ASSERT_TRUE(DecodeIco(EncodeIco(picture), icon, error)) << error;
  EXPECT_FALSE(icon.cursor);
  ASSERT_EQ(icon.pixels.Width(), 16);
  ASSERT_EQ(icon.pixels.Height(), 8);
  EXPECT_EQ(icon.pixels.At(1, 0), 0xFF102030u);
  EXPECT_EQ(AlphaOf(icon.pixels.At(0, 0)), 0u);

  IconPicture cursor;
  // The hotspot travels in the directory entry, in the fields an icon uses for planes and depth.
  ASSERT_TRUE(DecodeIco(EncodeIco(picture, true, 3, 5), cursor, error)) << error;
  EXPECT_TRUE(cursor.cursor);
  EXPECT_EQ(cursor.hotspotX, 3);
  EXPECT_EQ(cursor.hotspotY, 5);
}

TEST(IcoCodec, TheMaskMakesPixelsOfAPlainBitmapTransparent) {
  IconPicture icon;
  std::string error;
  // Mask bits 1010 0000: columns 0 and 2 are see-through.
  ASSERT_TRUE(DecodeIco(MaskedIcon24(4, 2, 0xA0), icon, error)) << error;
  EXPECT_EQ(AlphaOf(icon.pixels.At(0, 1)), 0u);
  EXPECT_EQ(AlphaOf(icon.pixels.At(1, 1)), 255u);
  EXPECT_EQ(AlphaOf(icon.pixels.At(2, 0)), 0u);
  // Column 3 is not masked, so it keeps the 0x40 colour bytes with full alpha.
  EXPECT_EQ(icon.pixels.At(3, 0), 0xFF404040u);
}

TEST(IcoCodec, TakesTheLargestPictureAndReadsPngEntries) {
  std::vector<uint8_t> png = EncodePng(Checker(3, 3));
  std::vector<uint8_t> small = EncodeIco(Checker(2, 2));
  // Directory of two: the 2 x 2 bitmap and a 3 x 3 PNG.
  std::vector<uint8_t> file;
  PutLe16(file, 0);
  PutLe16(file, 1);
  PutLe16(file, 2);
  const uint32_t dibSize = static_cast<uint32_t>(small.size() - 22);
  // Copies the first 12 bytes of the small file's entry, all but its data offset. That offset
  // changes from 22 to 38, since two entries take 6 + 2 x 16 bytes.
  file.insert(file.end(), small.begin() + 6, small.begin() + 18);
  PutLe32(file, 38);
  file.insert(file.end(), {3, 3, 0, 0});
  PutLe16(file, 1);
  PutLe16(file, 32);
  PutLe32(file, static_cast<uint32_t>(png.size()));
  // The PNG follows the bitmap. For 2 x 2 the bitmap takes 40 + 16 + 8 = 64 bytes, so the PNG
  // starts at 102.
  PutLe32(file, 38 + dibSize);
  file.insert(file.end(), small.begin() + 22, small.end());
  file.insert(file.end(), png.begin(), png.end());
  IconPicture icon;
  std::string error;
  ASSERT_TRUE(DecodeIco(file, icon, error)) << error;
  // The PNG wins with an area of 9 against 4, although it comes second in the directory.
  EXPECT_EQ(icon.pixels.Width(), 3);
}

TEST(IcoCodec, RefusesDamagedFilesAndLeavesTheTargetAlone) {
  std::vector<uint8_t> good = EncodeIco(Checker(4, 4));
  // Changes one byte of a good file, so each such case differs from a readable file in a single
  // place.
  auto with = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> bad = good;
    bad[at] = value;
    return bad;
  };
  // The good file has 22 + 40 + 64 + 16 = 142 bytes. Nine entries would need 150, an offset of
  // 0xF0 is 240, and a picture size of 50 leaves only 10 of the 64 colour bytes after the header.
  const std::vector<std::vector<uint8_t>> cases = {
      {},
      {0, 0, 1, 0},
      with(2, 3),                                           // not an icon or a cursor
      with(4, 0),                                           // no pictures
      with(4, 9),                                           // directory longer than the file
      with(14, 0xF0),                                       // picture size beyond the file
      with(18, 0xF0),                                       // offset beyond the file
      std::vector<uint8_t>(good.begin(), good.end() - 80),  // file cut inside the picture
      with(14, 50),                                         // colour rows cut
      with(22 + 8, 3),                                      // odd doubled height
      with(22 + 14, 7),                                     // depth 7
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    IconPicture icon;
    // A value the reader would not produce here shows whether a refused file still wrote to the
    // target.
    icon.hotspotX = 77;
    std::string error;
    EXPECT_FALSE(DecodeIco(cases[i], icon, error)) << i;
    EXPECT_FALSE(error.empty()) << i;
    EXPECT_EQ(icon.hotspotX, 77) << i;
    EXPECT_TRUE(icon.pixels.Empty()) << i;
  }
}

}  // namespace
}  // namespace platform::gfx

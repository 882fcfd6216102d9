/*
 * Tests the picture class by reading back single pixels whose colours are known in advance. The
 * fixture writes a small strip as a numbered bitmap resource and another picture as a plain file,
 * then makes the resource module the framework's current one. The tests load from these sources,
 * copy with clipping and a transparent colour, and draw or tile onto a memory DC.
 */
#include "hosts/tolvic/library/image.h"

#include <gtest/gtest.h>

#include "platform/files/files_fixture.h"
#include "platform/files/resource_module.h"
#include "platform/gfx/image_codec.h"
#include "platform/ui/wnd.h"

namespace {

using platform::gfx::Surface;

std::string Bmp(const Surface& s) {
  auto bytes = platform::gfx::EncodeBmp24(s);
  return std::string(bytes.begin(), bytes.end());
}

// A 3 x 2 strip: white, red, white / blue, white, green.
Surface Strip() {
  // These values are ARGB, while the tests expect COLORREF values with red in the low byte, so
  // 0xFFFF0000 here reads back as 0x0000FF.
  Surface s(3, 2, 0xFFFFFFFFu);
  s.Set(1, 0, 0xFFFF0000u);
  s.Set(0, 1, 0xFF0000FFu);
  s.Set(2, 1, 0xFF00FF00u);
  return s;
}

class ImageTest : public platform::files::testing::BaseDirTest {
 protected:
  void SetUp() override {
    BaseDirTest::SetUp();
    Write("res/bitmap/311.bmp", Bmp(Strip()));
    Write("Dravo/Dravo_img/info.bmp", Bmp(Surface(4, 5, 0xFF102030u)));
    module_ = LoadLibraryA("res");
    // Kept for TearDown, because the framework's handle outlives the test and would otherwise
    // still name this module.
    saved_ = AfxGetResourceHandle();
    AfxSetResourceHandle(module_);
  }
  void TearDown() override {
    // Put back before the module is freed, so the framework's handle does not name an unloaded
    // module.
    AfxSetResourceHandle(saved_);
    FreeLibrary(module_);
  }
  HMODULE module_ = nullptr;
  HINSTANCE saved_ = nullptr;
};

TEST_F(ImageTest, PicturesFromASizeAResourceOrAFile) {
  CImage face;
  ASSERT_TRUE(face.CreateBitmap(32, 32, 0x90BAB1));
  // The last pixel of a 32 x 32 picture, which shows that the fill reached the far corner.
  EXPECT_EQ(face.GetPixel(31, 31), 0x90BAB1u);
  ASSERT_TRUE(face.Fill(0x808000));
  EXPECT_EQ(face.GetPixel(0, 0), 0x808000u);
  EXPECT_FALSE(face.CreateBitmap(0, 5));
  EXPECT_EQ(face.GetWidth(), 32);  // the old picture stays

  CImage digits;
  ASSERT_TRUE(digits.LoadBitmapA(311));  // from the framework's resource handle
  EXPECT_EQ(digits.GetWidth(), 3);
  EXPECT_EQ(digits.GetPixel(1, 0), RGB(255, 0, 0));
  CImage again;
  ASSERT_TRUE(again.LoadBitmapA(311, module_));
  // The fixture wrote no bitmap 312, so the load fails and the strip loaded before must remain.
  EXPECT_FALSE(digits.LoadBitmapA(312));
  EXPECT_EQ(digits.GetHeight(), 2);

  CImage panel;
  // The name differs from the written path in case and in its separators, so this also relies on
  // Windows-style path resolution.
  ASSERT_TRUE(panel.LoadFile("dravo\\dravo_img\\info.bmp"));
  EXPECT_EQ(panel.GetWidth(), 4);
  EXPECT_EQ(panel.GetPixel(3, 4), RGB(0x10, 0x20, 0x30));
  EXPECT_FALSE(panel.LoadFile("dravo//dravo_img//missing.bmp"));
  EXPECT_TRUE(panel.IsLoaded());
  // Column 4 is one past the last of a picture 4 wide.
  EXPECT_EQ(panel.GetPixel(4, 0), CLR_INVALID);
}

TEST_F(ImageTest, CopiesClipAndTheTransparentCopyLeavesTheKeyOut) {
  CImage strip;
  ASSERT_TRUE(strip.LoadBitmapA(311));
  // Each case starts from a black target and the strip has no black pixel, so a 0 in an expected
  // row means that the pixel was left alone.
  struct Case {
    bool transparent;
    int x, y, srcX, srcY, w, h;
    std::vector<COLORREF> row0, row1;  // the 4 x 2 target after the copy
  } cases[] = {
      {false,
       0,
       0,
       0,
       0,
       0,
       0,
       {0xFFFFFF, 0x0000FF, 0xFFFFFF, 0},
       {0xFF0000, 0xFFFFFF, 0x00FF00, 0}},
      {true, 0, 0, 0, 0, 0, 0, {0, 0x0000FF, 0, 0}, {0xFF0000, 0, 0x00FF00, 0}},
      {false, 2, 1, 0, 0, 0, 0, {0, 0, 0, 0}, {0, 0, 0xFFFFFF, 0x0000FF}},  // clipped right and
                                                                            // below
      {false, 0, 0, 1, 1, 1, 1, {0xFFFFFF, 0, 0, 0}, {0, 0, 0, 0}},         // one source pixel
      {true, -1, 0, 0, 0, 0, 0, {0x0000FF, 0, 0, 0}, {0, 0x00FF00, 0, 0}},  // clipped left
  };
  for (const Case& c : cases) {
    CImage target;
    ASSERT_TRUE(target.CreateBitmap(4, 2, 0));
    if (c.transparent) {
      // White is the key. In the case with x -1 the source starts at column 1, so row 0 gets red
      // and a skipped white, and row 1 a skipped white and green.
      EXPECT_TRUE(target.TransCopyImage(c.x, c.y, strip, 0xFFFFFF, c.srcX, c.srcY, c.w, c.h));
    } else {
      EXPECT_TRUE(target.CopyImage(c.x, c.y, strip, c.srcX, c.srcY, c.w, c.h));
    }
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(target.GetPixel(x, 0), c.row0[x]) << c.x << "," << c.y << " x " << x;
      EXPECT_EQ(target.GetPixel(x, 1), c.row1[x]) << c.x << "," << c.y << " x " << x;
    }
  }
  CImage target;
  target.CreateBitmap(2, 2);
  // Column 5 lies beyond a target 2 wide, so clipping leaves nothing to copy.
  EXPECT_FALSE(target.CopyImage(5, 0, strip));
  CImage empty;
  EXPECT_FALSE(target.CopyImage(0, 0, empty));
}

TEST_F(ImageTest, DrawsWholeOrInPartsOntoADcAndTiles) {
  CImage strip;
  ASSERT_TRUE(strip.LoadBitmapA(311));
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, 8, 5);
  HGDIOBJ old = SelectObject(dc, canvas);
  // The canvas is blackened before each draw, so a black pixel afterwards shows where nothing was
  // painted.
  PatBlt(dc, 0, 0, 8, 5, BLACKNESS);

  EXPECT_TRUE(strip.DrawImage(dc, 0, 0, 0, 0, 0, 0, FALSE, 0));  // zeros: the whole picture
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0, 255, 0));
  // Column 3 is just past the strip, so a draw of the whole picture must not reach it.
  EXPECT_EQ(GetPixel(dc, 3, 0), RGB(0, 0, 0));

  PatBlt(dc, 0, 0, 8, 5, BLACKNESS);
  // The part covers the red and the white pixel of row 0: red lands on (4, 3), and (5, 3) stays
  // black because white is the key.
  EXPECT_TRUE(strip.DrawImage(dc, 4, 3, 2, 1, 1, 0, TRUE, 0xFFFFFF));  // part, white left out
  EXPECT_EQ(GetPixel(dc, 4, 3), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 5, 3), RGB(0, 0, 0));

  PatBlt(dc, 0, 0, 8, 5, BLACKNESS);
  EXPECT_TRUE(strip.TitleDrawImage(dc, 1, 1, 7, 3));  // 3 x 2 tiles over 7 x 3 from (1, 1)
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  // Tiles start at x 1, 4 and 7, and red is each tile's second column, hence x 2 and x 5.
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 5, 1), RGB(255, 0, 0));      // second tile
  EXPECT_EQ(GetPixel(dc, 1, 3), RGB(255, 255, 255));  // second row of tiles, cut to one row
  EXPECT_EQ(GetPixel(dc, 7, 2), RGB(0, 0, 255));      // third tile, cut to one column
  // The rectangle covers rows 1 to 3, so row 4 must stay black.
  EXPECT_EQ(GetPixel(dc, 1, 4), RGB(0, 0, 0));

  CImage none;
  EXPECT_FALSE(none.DrawImage(dc, 0, 0, 0, 0, 0, 0));
  EXPECT_FALSE(strip.TitleDrawImage(dc, 0, 0, 0, 3));
  // The canvas is deselected before it is deleted, and the DC goes last.
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

}  // namespace

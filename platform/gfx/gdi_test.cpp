/*
 * Checks GDI drawing through the public calls, reading results back with GetPixel or straight from
 * the surfaces. The memory-DC tests draw on a small canvas and compare pixels or a text picture of
 * them. The text tests switch to synthetic glyphs so that positions are known exactly, and the
 * window tests look at per-window surfaces and at their composition into a screen. System colours,
 * glyph mode and screen size are shared by the whole process, so a test that changes one sets it
 * again at its end. One last test writes a picture for people to judge by eye.
 */
#include "platform/gfx/gdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/gfx/glyph_face.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/window_surface.h"
#include "platform/text/gbk.h"
#include "platform/win/window.h"

namespace {

using platform::gfx::GlyphSourceMode;
using platform::gfx::SetGlyphSourceMode;

// A memory DC with a colour bitmap of its own, filled with `fill`.
struct Canvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;

  // The bitmap is made compatible with the screen, not with the new memory DC: that DC still holds
  // its monochrome bitmap and would give a monochrome one.
  Canvas(int w, int h, COLORREF fill) {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
    HBRUSH b = CreateSolidBrush(fill);
    RECT r{0, 0, w, h};
    FillRect(dc, &r, b);
    // FillRect takes the brush as an argument and does not select it, so it can go at once.
    DeleteObject(b);
  }
  // The order matters: DeleteObject refuses a bitmap that is still selected, so the old one goes
  // back first.
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
};

// Art: one character per pixel; '.' background, '#' the drawn colour.
std::string Art(const Canvas& c, int w, int h, COLORREF ink) {
  // Each row begins with a line break, as in Rows, so the two strings can be compared directly and
  // a failed test prints both as readable grids.
  std::string s;
  for (int y = 0; y < h; ++y) {
    s += '\n';
    for (int x = 0; x < w; ++x) s += c.At(x, y) == ink ? '#' : '.';
  }
  return s;
}

std::string Rows(std::initializer_list<const char*> rows) {
  std::string s;
  for (const char* r : rows) s += std::string("\n") + r;
  return s;
}

// The colour that stands for "nothing here" in the piece; the mask and TransparentBlt both single
// it out.
constexpr COLORREF kKey = RGB(214, 165, 74);
constexpr COLORREF kBoard = RGB(30, 120, 60);
constexpr COLORREF kPiece = RGB(200, 20, 20);

// Draws a piece with a see-through border by XOR, AND, XOR. Where the mask is 1 the AND keeps the
// value and the second XOR undoes the first, so the board returns. Where it is 0 the AND gives 0
// and the second XOR leaves the piece's own colour.
TEST(Gdi, XorAndXorBlitLeavesTheBackgroundWhereTheMaskIsSet) {
  // Board: stripes of two colours, so that "background kept" is checked against each pixel.
  Canvas board(6, 4, kBoard);
  for (int x = 0; x < 6; x += 2) {
    for (int y = 0; y < 4; ++y) SetPixel(board.dc, x, y, RGB(240, 230, 10));
  }
  // Piece: the key colour around a 2 x 2 core.
  Canvas piece(4, 4, kKey);
  for (int y = 1; y < 3; ++y) {
    for (int x = 1; x < 3; ++x) SetPixel(piece.dc, x, y, kPiece);
  }
  Canvas expected(6, 4, 0);
  // The expected picture is built without the blits under test's mask: a copy of the board with
  // the core set by hand. The piece goes to x = 1, so its core columns 1 and 2 land on 2 and 3.
  BitBlt(expected.dc, 0, 0, 6, 4, board.dc, 0, 0, SRCCOPY);
  for (int y = 1; y < 3; ++y) {
    for (int x = 2; x < 4; ++x) SetPixel(expected.dc, x, y, kPiece);
  }

  // The mask: 1 where the piece shows the key colour.
  HDC maskDc = CreateCompatibleDC(board.dc);
  HBITMAP mask = CreateBitmap(4, 4, 1, 1, nullptr);
  HGDIOBJ oldMask = SelectObject(maskDc, mask);
  // Copying colour to monochrome compares each pixel with the source DC's background colour: equal
  // gives 1, anything else 0. So the key colour has to be set on the piece's DC, not on the
  // mask's.
  SetBkColor(piece.dc, kKey);
  ASSERT_TRUE(BitBlt(maskDc, 0, 0, 4, 4, piece.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(maskDc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(maskDc, 1, 1), RGB(0, 0, 0));

  // In the other direction the destination's colours count: 1 becomes the background colour and 0
  // the text colour. White keeps all bits under AND and black clears them; other colours would
  // spoil the result.
  SetBkColor(board.dc, RGB(255, 255, 255));
  SetTextColor(board.dc, RGB(0, 0, 0));
  // A key-coloured border pixel passes through board ^ key here, is kept by the AND, and becomes
  // board again in the third blit. Both board colours are covered by the stripes.
  BitBlt(board.dc, 1, 0, 4, 4, piece.dc, 0, 0, SRCINVERT);
  BitBlt(board.dc, 1, 0, 4, 4, maskDc, 0, 0, SRCAND);
  BitBlt(board.dc, 1, 0, 4, 4, piece.dc, 0, 0, SRCINVERT);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(board.At(x, y), expected.At(x, y)) << x << "," << y;
  }
  // The mask must leave its DC before it is deleted, as a selected bitmap is refused.
  SelectObject(maskDc, oldMask);
  DeleteObject(mask);
  DeleteDC(maskDc);

  // TransparentBlt gives the same picture in one call.
  Canvas again(6, 4, kBoard);
  for (int x = 0; x < 6; x += 2) {
    for (int y = 0; y < 4; ++y) SetPixel(again.dc, x, y, RGB(240, 230, 10));
  }
  ASSERT_TRUE(TransparentBlt(again.dc, 1, 0, 4, 4, piece.dc, 0, 0, 4, 4, kKey));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) EXPECT_EQ(again.At(x, y), expected.At(x, y)) << x << "," << y;
  }
}

TEST(Gdi, MonochromeAndColourConversions) {
  Canvas colour(2, 1, RGB(9, 9, 9));
  SetPixel(colour.dc, 1, 0, RGB(1, 2, 3));
  HDC monoDc = CreateCompatibleDC(colour.dc);
  // A memory DC's own bitmap is monochrome, so "compatible" bitmaps of it are too.
  HBITMAP mono = CreateCompatibleBitmap(monoDc, 2, 1);
  BITMAP bm{};
  // GetObject returns the number of bytes written, so success is the size of BITMAP and not merely
  // a non-zero value.
  ASSERT_EQ(GetObject(mono, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 1);
  HGDIOBJ old = SelectObject(monoDc, mono);
  // Only the second pixel has this colour, so the two pixels must come out different in the
  // monochrome copy.
  SetBkColor(colour.dc, RGB(1, 2, 3));
  BitBlt(monoDc, 0, 0, 2, 1, colour.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(monoDc, 0, 0), RGB(0, 0, 0)) << "not the background colour: 0";
  EXPECT_EQ(GetPixel(monoDc, 1, 0), RGB(255, 255, 255)) << "the background colour: 1";
  // Back to colour: 0 -> text colour, 1 -> background colour of the destination.
  SetTextColor(colour.dc, RGB(10, 20, 30));
  // Both colours differ from the pixels' original ones, so a copy that merely left the old
  // contents would be noticed.
  SetBkColor(colour.dc, RGB(40, 50, 60));
  BitBlt(colour.dc, 0, 0, 2, 1, monoDc, 0, 0, SRCCOPY);
  EXPECT_EQ(colour.At(0, 0), RGB(10, 20, 30));
  EXPECT_EQ(colour.At(1, 0), RGB(40, 50, 60));
  // Pens and brushes in a monochrome bitmap take the nearer of black and white.
  EXPECT_EQ(SetPixel(monoDc, 0, 0, RGB(200, 200, 190)), RGB(255, 255, 255));
  // The weighted brightness decides, with 128 as the limit: (90 * 299 + 20 * 587 + 20 * 114) /
  // 1000 = 40 gives black, while the colour before it reaches 198 and gives white.
  EXPECT_EQ(SetPixel(monoDc, 0, 0, RGB(90, 20, 20)), RGB(0, 0, 0));
  SelectObject(monoDc, old);
  DeleteObject(mono);
  DeleteDC(monoDc);
}

// Each operation works bit by bit on every channel. With source 0F F0 55 on destination 3F 00 66,
// SRCPAINT gives 0F | 3F = 3F, F0 | 00 = F0 and 55 | 66 = 77; SRCINVERT gives 30, F0 and 33.
TEST(Gdi, RasterOperations) {
  struct Case {
    DWORD rop;
    COLORREF expected;
  } cases[] = {
      {SRCCOPY, RGB(0x0F, 0xF0, 0x55)},    {SRCPAINT, RGB(0x3F, 0xF0, 0x77)},
      {SRCAND, RGB(0x0F, 0x00, 0x44)},     {SRCINVERT, RGB(0x30, 0xF0, 0x33)},
      {NOTSRCCOPY, RGB(0xF0, 0x0F, 0xAA)}, {BLACKNESS, RGB(0, 0, 0)},
      {WHITENESS, RGB(255, 255, 255)},     {DSTINVERT, RGB(0xC0, 0xFF, 0x99)},
  };
  Canvas src(1, 1, RGB(0x0F, 0xF0, 0x55));
  for (const Case& c : cases) {
    // A new destination for each case, since every operation overwrites the pixel the next one
    // would start from.
    Canvas dst(1, 1, RGB(0x3F, 0x00, 0x66));
    EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, c.rop));
    EXPECT_EQ(dst.At(0, 0), c.expected) << std::hex << c.rop;
  }
  Canvas dst(1, 1, 0);
  // An operation code that is not supported has to be reported as failure.
  EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 0x00123456)) << "unknown operation";
}

TEST(Gdi, StretchAndMirror) {
  Canvas src(2, 1, RGB(255, 0, 0));
  SetPixel(src.dc, 1, 0, RGB(0, 0, 255));
  Canvas dst(4, 2, 0);
  // Doubling both sides turns each source pixel into a 2 x 2 block, so red fills the left half.
  ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 4, 2, src.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(Art(dst, 4, 2, RGB(255, 0, 0)), Rows({"##..", "##.."}));
  // A negative width runs the rectangle from x + width to x, mirrored.
  ASSERT_TRUE(StretchBlt(dst.dc, 4, 0, -4, 1, src.dc, 0, 0, 2, 1, SRCCOPY));
  // Only the first row is mirrored because the second blit is one pixel high; the lower row still
  // shows the earlier stretch.
  EXPECT_EQ(Art(dst, 4, 2, RGB(255, 0, 0)), Rows({"..##", "##.."})) << "mirrored";
}

// Covers the directions, the empty line, a wide pen and coordinates near the limits of int. A line
// from (1,1) to (5,1) sets x = 1 to 4. With width 2 the square around each point reaches one pixel
// left and up, so (1,2) to (4,2) covers columns 0 to 3 in rows 1 and 2.
TEST(Gdi, LinesLeaveOutTheirEndPoint) {
  struct Case {
    int width;
    POINT from, to;
    std::string expected;
  } cases[] = {
      {1, {1, 1}, {5, 1}, Rows({"......", ".####.", "......", "......"})},
      {1, {4, 3}, {4, 0}, Rows({"......", "....#.", "....#.", "....#."})},
      {1, {0, 0}, {3, 3}, Rows({"#.....", ".#....", "..#...", "......"})},
      {1, {2, 2}, {2, 2}, Rows({"......", "......", "......", "......"})},
      {2, {1, 2}, {4, 2}, Rows({"......", "####..", "####..", "......"})},
      {1, {-2000000000, 1}, {2000000000, 3}, Rows({"......", "......", "######", "......"})},
      {1, {5, -1000000000}, {5, 1000000000}, Rows({".....#", ".....#", ".....#", ".....#"})},
  };
  for (const Case& c : cases) {
    Canvas canvas(6, 4, RGB(255, 255, 255));
    HPEN pen = CreatePen(PS_SOLID, c.width, RGB(0, 0, 200));
    HGDIOBJ old = SelectObject(canvas.dc, pen);
    POINT prev{};
    MoveToEx(canvas.dc, c.from.x, c.from.y, &prev);
    ASSERT_TRUE(LineTo(canvas.dc, c.to.x, c.to.y));
    POINT now{};
    GetCurrentPositionEx(canvas.dc, &now);
    // The current position moves to the end point even though that pixel is not drawn, so the next
    // LineTo starts on it and joined lines leave no gap.
    EXPECT_EQ(now.x, c.to.x);
    EXPECT_EQ(Art(canvas, 6, 4, RGB(0, 0, 200)), c.expected)
        << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    // Also takes the pen out of the DC before it is deleted on the next line.
    EXPECT_EQ(SelectObject(canvas.dc, old), pen) << "SelectObject hands back the old object";
    DeleteObject(pen);
  }
}

TEST(Gdi, ShapesWithPenAndBrush) {
  Canvas c(8, 6, RGB(255, 255, 255));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  SelectObject(c.dc, pen);
  SelectObject(c.dc, brush);
  // The right and bottom edges are excluded: 1, 1, 6, 5 covers columns 1 to 5 and rows 1 to 4.
  Rectangle(c.dc, 1, 1, 6, 5);
  EXPECT_EQ(Art(c, 8, 6, RGB(0, 0, 0)),
            Rows({"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}));
  EXPECT_EQ(c.At(2, 2), RGB(0, 255, 0)) << "inside filled with the brush";
  // The green brush leaves the DC here, so the green found at (3,3) below can only come from the
  // first rectangle.
  SelectObject(c.dc, GetStockObject(NULL_BRUSH));
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SelectObject(c.dc, red);
  // This box covers 2 to 4 both ways, which makes (3,3) its one inside pixel.
  Rectangle(c.dc, 2, 2, 5, 5);
  EXPECT_EQ(c.At(3, 3), RGB(0, 255, 0)) << "a null brush leaves the inside";
  EXPECT_EQ(c.At(2, 2), RGB(255, 0, 0));

  // Rounded mark as the radio buttons draw it: corners stay, edges and inside are drawn.
  Canvas r(12, 12, RGB(255, 255, 255));
  SelectObject(r.dc, pen);
  SelectObject(r.dc, brush);
  // The corner ellipses have radius 5. The centre of (0,0) is 4.5 away from the corner's centre on
  // each axis, and 0.81 + 0.81 is more than 1, so the pixel stays white. At (6,0) the centre 6.5
  // lies between 5 and 7, on the straight edge.
  RoundRect(r.dc, 0, 0, 12, 12, 10, 10);
  EXPECT_EQ(r.At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(r.At(11, 11), RGB(255, 255, 255));
  EXPECT_EQ(r.At(6, 0), RGB(0, 0, 0));
  EXPECT_EQ(r.At(0, 6), RGB(0, 0, 0));
  EXPECT_EQ(r.At(11, 6), RGB(0, 0, 0));
  EXPECT_EQ(r.At(6, 6), RGB(0, 255, 0));
  // Opposite pixels x and 11 - x must agree; a shape tested at pixel corners instead of centres
  // could lean to one side.
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      EXPECT_EQ(r.At(x, y), r.At(11 - x, y)) << "mirror symmetric at " << x << "," << y;
      EXPECT_EQ(r.At(x, y), r.At(x, 11 - y)) << "mirror symmetric at " << x << "," << y;
    }
  }
  // A shape far larger than the bitmap draws its visible part.
  Canvas big(4, 4, RGB(255, 255, 255));
  SelectObject(big.dc, pen);
  SelectObject(big.dc, brush);
  ASSERT_TRUE(Rectangle(big.dc, -2000000, -2000000, 2000000, 3));
  // The left, top and right edges are far outside, so only the bottom edge shows: the box ends
  // before y = 3, which puts the outline on row 2 and leaves row 3 white.
  EXPECT_EQ(big.At(1, 1), RGB(0, 255, 0));
  EXPECT_EQ(big.At(1, 2), RGB(0, 0, 0)) << "bottom edge";
  EXPECT_EQ(big.At(1, 3), RGB(255, 255, 255));
  // Stock objects replace the test's own in each DC, so that no DC still holds a pen or brush
  // deleted below.
  SelectObject(big.dc, GetStockObject(BLACK_PEN));
  SelectObject(big.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(r.dc, GetStockObject(BLACK_PEN));
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  SelectObject(r.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(pen);
  DeleteObject(red);
  DeleteObject(brush);
}

TEST(Gdi, SystemColoursAndBrushes) {
  Canvas c(2, 1, 0);
  RECT r{0, 0, 1, 1};
  // FillRect also takes a system colour index + 1 in place of a brush handle; the 1 is added so
  // that index 0 does not look like a null handle.
  FillRect(c.dc, &r, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1)));
  EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_BTNFACE));
  // The colour table is shared by the whole process, so the value is kept and put back for the
  // tests that follow.
  COLORREF old = GetSysColor(COLOR_BTNSHADOW);
  INT index = COLOR_BTNSHADOW;
  COLORREF dark = RGB(1, 2, 3);
  ASSERT_TRUE(SetSysColors(1, &index, &dark));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), dark);
  r = RECT{1, 0, 2, 1};
  // The brush is fetched after the change and must carry the new colour, even if one for this
  // index had been made before.
  FillRect(c.dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  EXPECT_EQ(c.At(1, 0), dark);
  SetSysColors(1, &index, &old);
  // An index outside the table reads as 0, the same value as black.
  EXPECT_EQ(GetSysColor(999), 0u);
}

TEST(Gdi, ObjectsSelectionAndSavedStates) {
  Canvas c(4, 4, RGB(255, 255, 255));
  // A bitmap is in one DC at a time and cannot be deleted while selected.
  HDC other = CreateCompatibleDC(c.dc);
  // The canvas's DC still holds the bitmap, so the second DC gets null and keeps what it had.
  EXPECT_EQ(SelectObject(other, c.bitmap), nullptr);
  EXPECT_FALSE(DeleteObject(c.bitmap));
  DeleteDC(other);

  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 1, 1));
  // The returned level counts the saved states, so the first save gives 1.
  int level = SaveDC(c.dc);
  EXPECT_EQ(level, 1);
  SetTextColor(c.dc, RGB(9, 9, 9));
  SetBkMode(c.dc, TRANSPARENT);
  HGDIOBJ stockPen = SelectObject(c.dc, pen);
  // A new memory DC starts with the black stock pen, and a stock handle is the same on every
  // request.
  EXPECT_EQ(stockPen, GetStockObject(BLACK_PEN));
  // -1 means the latest saved state. It brings back text colour, background mode and pen together
  // and uses the saved entry up.
  ASSERT_TRUE(RestoreDC(c.dc, -1));
  EXPECT_EQ(GetTextColor(c.dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkMode(c.dc), OPAQUE);
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_FALSE(RestoreDC(c.dc, 1)) << "nothing saved any more";

  // Stale and foreign handles fail quietly.
  EXPECT_TRUE(DeleteObject(pen));
  // The first deletion removed the handle from the table, and the number is not given out again,
  // so the second finds nothing.
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(SelectObject(c.dc, pen), nullptr);
  HDC gone = CreateCompatibleDC(nullptr);
  DeleteDC(gone);
  EXPECT_FALSE(LineTo(gone, 1, 1));
  EXPECT_EQ(GetPixel(gone, 0, 0), CLR_INVALID);
  // The canvas is 4 wide, so x = 4 is the first column outside.
  EXPECT_EQ(GetPixel(c.dc, 4, 0), CLR_INVALID);
  // 0x7 is below the first handle the table gives out, so it cannot match an object.
  EXPECT_EQ(SetTextColor(reinterpret_cast<HDC>(0x7), 0), CLR_INVALID);
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN))) << "stock objects stay";
  EXPECT_NE(GetStockObject(BLACK_PEN), nullptr);
}

// Synthetic glyphs have fixed shapes and widths, which keeps the expected positions independent of
// installed fonts. The mode is global, so TearDown switches back for the other tests.
class GdiText : public ::testing::Test {
 protected:
  void SetUp() override { SetGlyphSourceMode(GlyphSourceMode::Synthetic); }
  void TearDown() override { SetGlyphSourceMode(GlyphSourceMode::System); }

  // The A structure holds the face name in GBK. The zeroed structure supplies the terminator,
  // since only the name's own bytes are copied. The caller owns the font.
  static HFONT Song12() {
    LOGFONTA lf{};
    lf.lfHeight = 12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    std::string face = platform::text::Utf8ToGbk("宋体");
    std::memcpy(lf.lfFaceName, face.data(), face.size());
    return CreateFontIndirect(&lf);
  }
};

TEST_F(GdiText, DrawTextPlacesAndMeasures) {
  // Synthetic font, height 12: "AB" is 12 wide, a glyph's outline starts one row below the
  // cell top.
  struct Case {
    UINT format;
    int x, y;  // expected top-left of the first glyph's cell
  } cases[] = {
      {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 14, 4},
      {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 28, 8},
      {DT_SINGLELINE | DT_LEFT, 0, 0},
  };
  // Expected places follow from a 12 x 12 text in a 40 x 20 rectangle: centred it starts at (40 -
  // 12) / 2 = 14 and (20 - 12) / 2 = 4, right and bottom aligned at 28 and 8.
  for (const Case& c : cases) {
    Canvas canvas(40, 20, RGB(255, 255, 255));
    HFONT font = Song12();
    HGDIOBJ old = SelectObject(canvas.dc, font);
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(200, 0, 0));
    RECT r{0, 0, 40, 20};
    DrawText(canvas.dc, "AB", -1, &r, c.format);
    EXPECT_EQ(canvas.At(c.x, c.y + 1), RGB(200, 0, 0)) << "format " << c.format;
    // Looks at the pixel just left of the text to catch a shift by one; at x = 0 there is no such
    // pixel.
    if (c.x > 0) {
      EXPECT_EQ(canvas.At(c.x - 1, c.y + 1), RGB(255, 255, 255)) << "format " << c.format;
    }
    EXPECT_EQ(canvas.At(c.x, c.y), RGB(255, 255, 255)) << "format " << c.format;
    SelectObject(canvas.dc, old);
    DeleteObject(font);
  }

  Canvas canvas(40, 40, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(canvas.dc, Song12());
  RECT calc{5, 5, 100, 100};
  // The return value is the text height, while the rectangle keeps its top-left corner and shrinks
  // to the text: 5 + 12 = 17 on both sides.
  EXPECT_EQ(DrawText(canvas.dc, "AB", -1, &calc, DT_SINGLELINE | DT_CALCRECT), 12);
  EXPECT_EQ(calc.right, 17);
  EXPECT_EQ(calc.bottom, 17);
  EXPECT_EQ(canvas.At(5, 6), RGB(255, 255, 255)) << "measuring draws nothing";
  // Word wrap: two Chinese characters (24) fit in 30, the third goes to the next line.
  std::string three = GBK_TEXT("红方红");
  RECT wrap{0, 0, 30, 40};
  // The height shows the wrap: two lines of 12.
  EXPECT_EQ(DrawText(canvas.dc, three.c_str(), -1, &wrap, DT_WORDBREAK | DT_CALCRECT), 24);
  EXPECT_EQ(wrap.right, 24);
  RECT words{0, 0, 30, 40};
  // Letters and the space are 6 wide, so "AB CD" takes exactly 30 and must still fit, and the last
  // word alone takes 36 on the second line.
  EXPECT_EQ(DrawText(canvas.dc, "AB CD EFGHIJ", -1, &words, DT_WORDBREAK | DT_CALCRECT), 24)
      << "\"AB CD\" fills the first line exactly";
  EXPECT_EQ(words.right, 36) << "a word wider than the line keeps a line of its own";
  RECT amp{0, 0, 40, 20};
  DrawText(canvas.dc, "A&&B&C", -1, &amp, DT_SINGLELINE | DT_CALCRECT);
  // What remains is "A&BC", four characters of 6.
  EXPECT_EQ(amp.right, 24) << "prefix characters: && is one &, & alone vanishes";
  // SelectObject returns the font it replaces, which is how the font made inline above gets
  // deleted.
  DeleteObject(SelectObject(canvas.dc, old));
}

TEST_F(GdiText, TextOutExtentsMetricsAndGlyphs) {
  Canvas canvas(30, 14, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(canvas.dc, Song12());
  std::string text = GBK_TEXT("AB红");
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32(canvas.dc, text.c_str(), static_cast<int>(text.size()), &size));
  // Two letters of 6 and one Chinese character of 12. The length passed in counts GBK bytes, four
  // here, not characters.
  EXPECT_EQ(size.cx, 24);
  EXPECT_EQ(size.cy, 12);
  TEXTMETRIC tm{};
  ASSERT_TRUE(GetTextMetrics(canvas.dc, &tm));
  EXPECT_EQ(tm.tmAscent, 11);
  EXPECT_EQ(tm.tmHeight, 12);
  // Opaque background fills the text's cells with the background colour.
  SetBkColor(canvas.dc, RGB(0, 0, 255));
  SetTextColor(canvas.dc, RGB(0, 0, 0));
  // The text starts at (2,1) and is 24 wide, so its cells cover columns 2 to 25 and column 26 must
  // stay white.
  ASSERT_TRUE(TextOut(canvas.dc, 2, 1, text.c_str(), static_cast<int>(text.size())));
  EXPECT_EQ(canvas.At(2, 1), RGB(0, 0, 255)) << "cell top row: background";
  EXPECT_EQ(canvas.At(2, 2), RGB(0, 0, 0)) << "glyph outline";
  EXPECT_EQ(canvas.At(26, 2), RGB(255, 255, 255)) << "past the text";
  GLYPHMETRICS gm{};
  // With no buffer given, the call only reports how many bytes the glyph's picture needs.
  EXPECT_EQ(GetGlyphOutlineW(canvas.dc, u'红', GGO_GRAY8_BITMAP, &gm, 0, nullptr, nullptr),
            12u * 10u);
  EXPECT_EQ(gm.gmCellIncX, 12);
  DeleteObject(SelectObject(canvas.dc, old));
}

TEST(Gdi, PicturesBecomeBitmaps) {
  platform::gfx::Surface picture(3, 2, 0x00102030);
  // Neither the picture's fill nor this pixel is opaque, so the checks below show that the colours
  // are taken over without blending.
  picture.Set(2, 1, 0x80FF0000);
  HBITMAP bitmap = platform::gfx::CreateBitmapFromSurface(picture);
  ASSERT_NE(bitmap, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(0xFF, 0, 0)) << "alpha dropped";
  // Both routes must lead to the same surface object: the DC draws on the bitmap's own pixels, not
  // on a copy.
  EXPECT_EQ(platform::gfx::DcSurface(dc), platform::gfx::BitmapSurface(bitmap));
  SelectObject(dc, old);
  DeleteDC(dc);
  // Deletion succeeds only because the old bitmap was selected back first; afterwards the handle
  // is stale and has no surface.
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(platform::gfx::BitmapSurface(bitmap), nullptr);
  EXPECT_EQ(platform::gfx::CreateBitmapFromSurface(platform::gfx::Surface()), nullptr);
}

// Real windows of the window service, with the default window procedure.
HWND MakeWindow(int x, int y, int w, int h, HWND parent = nullptr, bool visible = true) {
  // A class name can be registered once per process, so the static keeps later calls from trying
  // again and failing.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = "DravoGfxTestWindow";
    return RegisterClassA(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  // With a parent the position is relative to it; without one the window is a popup without a
  // frame, so its client area has the size asked for.
  DWORD style = (parent ? WS_CHILD : WS_POPUP) | (visible ? WS_VISIBLE : 0);
  return CreateWindowExA(0, "DravoGfxTestWindow", "", style, x, y, w, h, parent, nullptr, nullptr,
                         nullptr);
}

// Draws through an ordinary window DC and releases it, so a call also counts as "this window has
// drawn".
void Fill(HWND hwnd, COLORREF color) {
  HDC dc = GetDC(hwnd);
  RECT r{};
  GetClientRect(hwnd, &r);
  HBRUSH b = CreateSolidBrush(color);
  FillRect(dc, &r, b);
  DeleteObject(b);
  ReleaseDC(hwnd, dc);
}

TEST(GdiWindows, WindowDcsDrawOnTheWindowSurface) {
  HWND hwnd = MakeWindow(10, 10, 8, 6);
  ASSERT_NE(hwnd, nullptr);
  Fill(hwnd, RGB(0, 0, 0));
  HDC dc = GetDC(hwnd);
  ASSERT_NE(dc, nullptr);
  SetPixel(dc, 3, 2, RGB(255, 0, 0));
  // The client area is 8 wide, so column 8 is the first one outside.
  EXPECT_EQ(GetPixel(dc, 8, 0), CLR_INVALID) << "outside the client area";
  EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
  auto surface = platform::gfx::WindowSurface(hwnd);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->Width(), 8);
  EXPECT_EQ(surface->At(3, 2), 0xFFFF0000u);
  EXPECT_EQ(surface->At(0, 0), 0xFF000000u);

  // A paint DC is clipped to the invalid rectangle, which BeginPaint validates.
  ValidateRect(hwnd, nullptr);  // a new window starts all invalid
  // Left and top belong to the rectangle, right and bottom do not: it covers columns 2 to 4 and
  // rows 1 to 2.
  RECT dirty{2, 1, 5, 3};
  ASSERT_TRUE(InvalidateRect(hwnd, &dirty, TRUE));
  PAINTSTRUCT ps{};
  HDC paint = BeginPaint(hwnd, &ps);
  ASSERT_NE(paint, nullptr);
  EXPECT_EQ(ps.rcPaint.left, 2);
  EXPECT_EQ(ps.rcPaint.top, 1);
  EXPECT_EQ(ps.rcPaint.right, 5);
  EXPECT_EQ(ps.rcPaint.bottom, 3);
  EXPECT_TRUE(ps.fErase);
  RECT all{0, 0, 8, 6};
  // The whole client area is asked for, so any pixel that stays black was protected by the clip of
  // the paint DC.
  FillRect(paint, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EndPaint(hwnd, &ps);
  RECT left{};
  EXPECT_FALSE(GetUpdateRect(hwnd, &left, FALSE)) << "validated";
  // (2,1) and (4,2) are opposite corners inside the rectangle and turn white; (5,2) and (2,0) lie
  // just outside and stay black.
  EXPECT_EQ(surface->At(2, 1), 0xFFFFFFFFu);
  EXPECT_EQ(surface->At(4, 2), 0xFFFFFFFFu);
  EXPECT_EQ(surface->At(5, 2), 0xFF000000u);
  EXPECT_EQ(surface->At(2, 0), 0xFF000000u);
  // Nothing invalid: the paint DC draws nowhere.
  paint = BeginPaint(hwnd, &ps);
  EXPECT_EQ(ps.rcPaint.right - ps.rcPaint.left, 0);
  FillRect(paint, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EndPaint(hwnd, &ps);
  EXPECT_EQ(surface->At(0, 0), 0xFF000000u);

  // A bigger window keeps its old pixels where they were.
  MoveWindow(hwnd, 10, 10, 10, 6, FALSE);
  // Fetched again after the resize, because the surface obtained earlier has the old width.
  auto bigger = platform::gfx::WindowSurface(hwnd);
  EXPECT_EQ(bigger->Width(), 10);
  EXPECT_EQ(bigger->At(0, 0), 0xFF000000u);
  EXPECT_EQ(bigger->At(9, 0), 0xFFFFFFFFu) << "new area is white";
  DestroyWindow(hwnd);
  EXPECT_EQ(platform::gfx::WindowSurface(hwnd), nullptr);
  EXPECT_EQ(GetDC(hwnd), nullptr);
}

// A closed window's handle is never asked for again; its pixels must not outlive it (a game
// window opened per table entered would keep its whole client area each time).
TEST(GdiWindows, AClosedWindowsPixelsGoWhenTheNextWindowDraws) {
  HWND closed = MakeWindow(0, 0, 64, 48);
  ASSERT_NE(closed, nullptr);
  Fill(closed, RGB(0, 0, 255));
  // A weak reference, so that the test itself does not keep the pixels alive and can see when they
  // are released.
  std::weak_ptr<platform::gfx::Surface> pixels = platform::gfx::WindowSurface(closed);
  ASSERT_FALSE(pixels.expired());
  HWND open = MakeWindow(0, 0, 64, 48);
  ASSERT_NE(open, nullptr);
  DestroyWindow(closed);
  EXPECT_FALSE(pixels.expired()) << "nothing has drawn since";
  // Drawing in another window is what triggers the release; destroying the window alone did not do
  // it.
  Fill(open, RGB(0, 255, 0));
  EXPECT_TRUE(pixels.expired());
  EXPECT_EQ(platform::gfx::WindowSurface(open)->At(0, 0), 0xFF00FF00u) << "the open one keeps its own";
  DestroyWindow(open);
}

TEST(GdiWindows, PicturesOfWindowsComposeTheirChildren) {
  HWND top = MakeWindow(1, 1, 6, 4);
  HWND child = MakeWindow(2, 1, 3, 2, top);
  HWND hidden = MakeWindow(0, 0, 6, 4, top, false);
  HWND grandchild = MakeWindow(2, 1, 4, 4, child);  // runs past its parent: clipped
  // Each window gets its own colour, so every pixel of the picture tells which window it came
  // from. Green must not appear, as that window is hidden.
  Fill(top, RGB(0, 0, 255));
  Fill(child, RGB(255, 0, 0));
  Fill(hidden, RGB(0, 255, 0));
  Fill(grandchild, RGB(255, 255, 0));
  platform::gfx::Surface picture = platform::gfx::ComposeWindow(top);
  // The child covers columns 2 to 4 of rows 1 and 2. The grandchild starts at (2,1) inside it,
  // which is (4,2) in the top window, and only that one pixel lies within the child.
  const char* expected[4] = {"BBBBBB", "BBRRRB", "BBRRYB", "BBBBBB"};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      char c = expected[y][x];
      platform::gfx::Argb want = c == 'B' ? 0xFF0000FF : c == 'R' ? 0xFFFF0000 : 0xFFFFFF00;
      EXPECT_EQ(picture.At(x, y), want) << x << "," << y;
    }
  }
  // The screen shows the window at its place over black.
  platform::win::SetScreenSize(8, 6);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetPixel(screen, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(screen, 1, 1), RGB(0, 0, 255));
  // The window stands at (1,1) and its child at (2,1) inside it, so the child's first pixel is at
  // (3,2) on the screen.
  EXPECT_EQ(GetPixel(screen, 3, 2), RGB(255, 0, 0));
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 8);
  ReleaseDC(nullptr, screen);
  HDC desktop = GetDC(GetDesktopWindow());
  EXPECT_EQ(GetPixel(desktop, 3, 2), RGB(255, 0, 0)) << "the desktop's DC is the screen";
  ReleaseDC(GetDesktopWindow(), desktop);
  DestroyWindow(top);
  // Destroying the top window leaves nothing to compose, and the result is an empty picture.
  EXPECT_EQ(platform::gfx::ComposeWindow(top).Width(), 0);
  // The screen size is global, so it is set again for later tests.
  platform::win::SetScreenSize(1280, 1024);
}

TEST(GdiWindows, SeeThroughChildrenBlendByTheirPixelsAlpha) {
  HWND top = MakeWindow(0, 0, 4, 1);
  HWND child = MakeWindow(0, 0, 4, 1, top);
  Fill(top, RGB(0, 0, 200));
  auto own = platform::gfx::WindowSurface(top);
  own->Set(3, 0, 0x000000C8);  // the root's own alpha does not count: it is opaque
  // The child's pixels are written straight to its surface, because the alpha values needed here
  // cannot be given as a COLORREF.
  auto label = platform::gfx::WindowSurface(child);
  label->Set(0, 0, 0x00FF0000);  // drew nothing here
  label->Set(1, 0, 0x80FF0000);  // half
  label->Set(2, 0, 0xFFFF0000);  // drew
  label->Set(3, 0, 0x00000000);
  platform::gfx::Surface picture = platform::gfx::ComposeWindow(top);
  EXPECT_EQ(picture.At(0, 0), 0xFF0000C8u);
  // Alpha 0x80 is 128 of 255: red becomes 128 (0x80), and the blue below keeps 200 * 127 / 255,
  // about 100 (0x64).
  EXPECT_EQ(picture.At(1, 0), 0xFF800064u);
  EXPECT_EQ(picture.At(2, 0), 0xFFFF0000u);
  EXPECT_EQ(picture.At(3, 0), 0xFF0000C8u);
  DestroyWindow(top);
}

TEST(GdiWindows, ScreenCaptureIntoA16BitDibSection) {
  platform::win::SetScreenSize(4, 2);
  HWND red = MakeWindow(0, 0, 1, 1);
  HWND blue = MakeWindow(3, 1, 1, 1);
  Fill(red, RGB(255, 0, 0));
  Fill(blue, RGB(0, 0, 255));
  HDC screen = GetDC(GetDesktopWindow());
  HDC ic = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_EQ(SetPixel(ic, 0, 0, 0), CLR_INVALID) << "an information context draws nothing";
  // The information context cannot be drawn on, but it can still serve as the model for a memory
  // DC.
  HDC mem = CreateCompatibleDC(ic);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 4;
  info.bmiHeader.biHeight = 2;  // bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 16;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(mem, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  ASSERT_NE(bits, nullptr);
  HGDIOBJ old = SelectObject(mem, dib);
  // The blit must also bring the caller-visible bits up to date, since the checks below read them
  // and not the DC.
  ASSERT_TRUE(BitBlt(mem, 0, 0, 4, 2, screen, 0, 0, SRCCOPY));
  auto* px = static_cast<const uint8_t*>(bits);
  // Four pixels of 16 bits make a row of 8 bytes, already a multiple of 4, so there is no padding.
  // The low byte comes first.
  auto at = [&](int row, int x) { return px[row * 8 + 2 * x] | (px[row * 8 + 2 * x + 1] << 8); };
  // Each channel has five bits with red on top: 31 << 10 is 0x7C00, and full blue is 0x001F.
  EXPECT_EQ(at(1, 0), 0x7C00) << "top-left red, in the last row of a bottom-up picture";
  EXPECT_EQ(at(0, 3), 0x001F) << "bottom-right blue, in the first row";
  EXPECT_EQ(at(0, 0), 0);
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  DeleteDC(ic);
  ReleaseDC(GetDesktopWindow(), screen);
  DestroyWindow(red);
  DestroyWindow(blue);
  platform::win::SetScreenSize(1280, 1024);
}

}  // namespace

namespace {

TEST(GdiSample, PictureForAPersonToLookAt) {
  // Not a check of pixels: a sample of GDI drawing with the installed Song font, written to
  // the build tree (test-artifacts/gdi_sample.png).
  platform::gfx::SetGlyphSourceMode(platform::gfx::GlyphSourceMode::System);
  Canvas c(200, 60, RGB(214, 208, 200));
  LOGFONTA lf{};
  lf.lfHeight = 12;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = GB2312_CHARSET;
  std::string face = platform::text::Utf8ToGbk("宋体");
  std::memcpy(lf.lfFaceName, face.data(), face.size());
  HFONT font = CreateFontIndirect(&lf);
  // The object that was in the DC before is kept for font, pen and brush alike, so all three can
  // go back before the test's own are deleted.
  HGDIOBJ oldFont = SelectObject(c.dc, font);
  SetBkMode(c.dc, TRANSPARENT);
  RECT r{0, 0, 200, 20};
  std::string line = GBK_TEXT("红方 炮二平五  黑方 马8进7");
  DrawText(c.dc, line.c_str(), -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(50, 50, 200));
  HGDIOBJ oldPen = SelectObject(c.dc, pen);
  MoveToEx(c.dc, 10, 30, nullptr);
  LineTo(c.dc, 16, 30);
  MoveToEx(c.dc, 10, 30, nullptr);
  LineTo(c.dc, 10, 36);
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  HBRUSH face3d = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  HGDIOBJ oldBrush = SelectObject(c.dc, face3d);
  // Draws a radio button: a 12 x 12 ring, then a 6 x 6 black dot inset by 3 on each side.
  RoundRect(c.dc, 30, 30, 42, 42, 10, 10);
  SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  RoundRect(c.dc, 33, 33, 39, 39, 2, 2);
  SelectObject(c.dc, oldBrush);
  SelectObject(c.dc, oldPen);
  SelectObject(c.dc, oldFont);
  DeleteObject(face3d);
  DeleteObject(pen);
  DeleteObject(font);
  auto dir = std::filesystem::path(DRAVO_BINARY_DIR) / "test-artifacts";
  // The folder is made first, since a new build tree need not have it; an existing one is not an
  // error.
  std::filesystem::create_directories(dir);
  std::string error;
  // The only check is that the file could be written; a failure prints the codec's message.
  EXPECT_TRUE(platform::gfx::SavePngFile((dir / "gdi_sample.png").string(),
                                         *platform::gfx::DcSurface(c.dc), error))
      << error;
}

}  // namespace

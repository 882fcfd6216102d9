/*
 * Tests the font lookup, both glyph sources, the outline service and the drawing of runs. Tests
 * that need real fonts are skipped unless uming is the first file found for "宋体". The others use
 * the synthetic source, whose glyphs are fixed, so exact sizes, bytes and pixels can be expected.
 * The mode set by one test is process-wide and is put back to System before that test ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/gfx/glyph_face.h"
#include "platform/gfx/glyph_text.h"
#include "platform/gfx/image_codec.h"
#include "platform/text/gbk.h"

namespace platform::gfx {
namespace {

bool HasUming() {
  auto files = FontFilesFor("宋体");
  return !files.empty() && files[0].find("uming") != std::string::npos;
}

TEST(Glyphs, SongFontDrawsChineseText) {
  if (!HasUming()) GTEST_SKIP() << "fonts-arphic-uming is not installed";
  auto face = OpenFreeTypeFace({"宋体", -12, 400, false});
  ASSERT_NE(face, nullptr);
  EXPECT_NE(face->SourceName().find("uming"), std::string::npos);
  for (char16_t c : std::u16string(u"红方炮二平五")) {
    for (bool aa : {false, true}) {
      const GlyphImage& g = face->Glyph(c, aa);
      int inked = static_cast<int>(
          std::count_if(g.coverage.begin(), g.coverage.end(), [](uint8_t v) { return v > 0; }));
      // More than ten inked pixels rules out a blank glyph.
      EXPECT_GT(inked, 10) << "U+" << std::hex << static_cast<int>(c);
      EXPECT_EQ(g.advance, 12);
      EXPECT_LE(g.width, 13);
      EXPECT_LE(g.originY, face->Metrics().ascent);
      if (!aa) {
        EXPECT_TRUE(std::all_of(g.coverage.begin(), g.coverage.end(),
                                [](uint8_t v) { return v == 0 || v == 255; }));
      }
    }
  }
  EXPECT_EQ(face->Glyph(u'A', false).advance, 6);
  // A cell height of 12 sets Chinese as wide as an em height of 12, as the Song font does.
  EXPECT_EQ(OpenFreeTypeFace({"宋体", 12, 400, false})->Glyph(u'红', false).advance, 12);
  // Four characters with an advance of 12 each: 4 x 12 = 48.
  EXPECT_EQ(MeasureGbkText(*face, GBK_TEXT("炮二平五")).cx, 48);
  // The two readings of "二" and "五" differ (not one box for every character).
  EXPECT_NE(face->Glyph(u'二', false).coverage, face->Glyph(u'五', false).coverage);

  // A sample picture for a person to look at.
  Surface sample(260, 80, 0xFFF0E0C0);
  auto big = OpenFreeTypeFace({"宋体", -24, 400, false});
  ASSERT_NE(big, nullptr);
  DrawGlyphRun(sample, *face, 4, 4, u"红方 炮二平五 Dravo 12:05", 0xFF000000, sample.Bounds());
  DrawGlyphRun(sample, *face, 4, 20, u"红方 炮二平五 (grey)", 0xFF000000, sample.Bounds(), true);
  DrawGlyphRun(sample, *big, 4, 40, u"红方 炮二平五", 0xFFC00000, sample.Bounds(), true);
  auto dir = std::filesystem::path(DRAVO_BINARY_DIR) / "test-artifacts";
  std::filesystem::create_directories(dir);
  std::string error;
  EXPECT_TRUE(SavePngFile((dir / "glyph_sample.png").string(), sample, error)) << error;
}

TEST(Glyphs, FaceNamesPickTheMatchingFont) {
  if (!HasUming()) GTEST_SKIP() << "fonts-arphic-uming is not installed";
  // "楷体_GB2312" matches by its Chinese character and "AR PL UKai CN" by its lower-cased letters; a
  // name with neither, such as "Arial", gets uming.
  struct Case {
    const char* face;
    const char* file;
  } cases[] = {
      {"宋体", "uming"}, {"楷体_GB2312", "ukai"}, {"AR PL UKai CN", "ukai"}, {"Arial", "uming"}};
  for (const Case& c : cases) {
    auto files = FontFilesFor(c.face);
    ASSERT_FALSE(files.empty());
    EXPECT_NE(files[0].find(c.file), std::string::npos) << c.face << " -> " << files[0];
  }
}

TEST(Glyphs, SyntheticSourceIsDeterministicAndDistinct) {
  auto a = OpenSyntheticFace({"宋体", -12, 400, false});
  auto b = OpenSyntheticFace({"宋体", -12, 400, false});
  EXPECT_EQ(a->Metrics().ascent, 11);
  EXPECT_EQ(a->Metrics().height, 12);
  const std::u16string text = u"AB红方炮";
  for (char16_t c : text) {
    // The two faces come from separate calls, so equal coverage shows that request and character
    // alone decide the glyph.
    EXPECT_EQ(a->Glyph(c, false).coverage, b->Glyph(c, false).coverage);
    for (char16_t other : text) {
      if (other != c) {
        EXPECT_NE(a->Glyph(c, false).coverage, a->Glyph(other, false).coverage);
      }
    }
  }
  // Two half-width letters and one full-width character: 6 + 6 + 12 = 24.
  EXPECT_EQ(MeasureGbkText(*a, GBK_TEXT("AB红")).cx, 24);
  EXPECT_EQ(MeasureGbkText(*a, GBK_TEXT("AB红")).cy, 12);
  auto thirteen = OpenSyntheticFace({"宋体", -13, 400, false});
  // Half of 13 is rounded down to 6, while the Chinese character keeps the full 13.
  EXPECT_EQ(thirteen->Glyph(u'x', false).advance, 6);
  EXPECT_EQ(thirteen->Glyph(u'红', false).advance, 13);

  SetGlyphSourceMode(GlyphSourceMode::Synthetic);
  // This goes through OpenGlyphFace because only that function looks at the mode; the direct open
  // functions take no notice of it.
  EXPECT_EQ(OpenGlyphFace({"宋体", -12, 400, false})->SourceName(), "synthetic");
  SetGlyphSourceMode(GlyphSourceMode::System);
}

TEST(Glyphs, GlyphOutlineFormats) {
  auto face = OpenSyntheticFace({"宋体", -12, 400, false});
  // 'A' (0x41): 5 x 10 box, top 10 above the baseline, advance 6. Its outline is set, its
  // inner 3 x 8 area shows bits 0 and 6 of the code as grid cells.
  GLYPHMETRICS gm{};
  DWORD size = GlyphOutline(*face, 'A', GGO_BITMAP, &gm, 0, nullptr);
  EXPECT_EQ(gm.gmBlackBoxX, 5u);
  EXPECT_EQ(gm.gmBlackBoxY, 10u);
  EXPECT_EQ(gm.gmptGlyphOrigin.x, 0);
  EXPECT_EQ(gm.gmptGlyphOrigin.y, 10);
  EXPECT_EQ(gm.gmCellIncX, 6);
  ASSERT_EQ(size, 40u) << "ten rows of one 32-bit group";
  // The buffer starts as 0xEE, so zero padding afterwards proves that the call wrote those bytes.
  std::vector<uint8_t> bits(size, 0xEE);
  EXPECT_EQ(GlyphOutline(*face, 'A', GGO_BITMAP, &gm, size, bits.data()), size);
  // Five pixels from the highest bit down are 1111 1000, which is 0xF8.
  EXPECT_EQ(bits[0], 0xF8) << "top row: five set bits";
  EXPECT_EQ(bits[1], 0) << "padding bytes are zero";
  // Rows take 4 bytes, so the tenth row starts at 9 x 4 = 36.
  EXPECT_EQ(bits[36], 0xF8) << "bottom row";
  uint8_t row1 = bits[4];
  // 0x88 is 1000 1000: columns 0 and 4, the two edges of a box 5 wide.
  EXPECT_EQ(row1 & 0x88, 0x88) << "left and right outline";
  EXPECT_EQ(GlyphOutline(*face, 'A', GGO_BITMAP, &gm, size - 1, bits.data()), GDI_ERROR);

  DWORD graySize = GlyphOutline(*face, 'A', GGO_GRAY8_BITMAP, &gm, 0, nullptr);
  // Ten rows of 8 bytes make 80.
  ASSERT_EQ(graySize, 80u) << "rows of 5 bytes padded to 8";
  std::vector<uint8_t> gray(graySize, 0xEE);
  EXPECT_EQ(GlyphOutline(*face, 'A', GGO_GRAY8_BITMAP, &gm, graySize, gray.data()), graySize);
  // Full coverage maps to the top level: (255 x 64 + 127) / 255 = 64.
  EXPECT_EQ(gray[0], 64);
  EXPECT_EQ(gray[4], 64);
  EXPECT_EQ(gray[5], 0) << "padding";
  EXPECT_TRUE(std::all_of(gray.begin(), gray.end(), [](uint8_t v) { return v <= 64; }));
  EXPECT_NE(std::find(gray.begin(), gray.end(), 32), gray.end()) << "inner cells are mid grey";

  GLYPHMETRICS space{};
  // A space needs no bitmap bytes, yet its metrics still report a 1 x 1 box and the normal
  // advance.
  EXPECT_EQ(GlyphOutline(*face, ' ', GGO_BITMAP, &space, 0, nullptr), 0u);
  EXPECT_EQ(space.gmBlackBoxX, 1u);
  EXPECT_EQ(space.gmCellIncX, 6);
  EXPECT_EQ(GlyphOutline(*face, 'A', GGO_METRICS, &gm, 0, nullptr), 0u);
  EXPECT_EQ(GlyphOutline(*face, 'A', 2 /* outline curves */, &gm, 0, nullptr), GDI_ERROR);
}

TEST(Glyphs, DrawnRunBlendsTheColourInsideTheClip) {
  auto face = OpenSyntheticFace({"x", -12, 400, false});
  Surface dst(20, 12, 0xFFFFFFFF);
  // The first glyph covers columns 2 to 6 and the second starts at pen 8, beyond the clip's right
  // edge of 7. The returned advance still counts both, 2 x 6 = 12. With an ascent of 11 and a box
  // top 10 above the baseline, the ink starts in row 1.
  int advance = DrawGlyphRun(dst, *face, 2, 0, u"AA", 0xFF0000FF, PixelRect{0, 0, 7, 12});
  EXPECT_EQ(advance, 12);
  EXPECT_EQ(dst.At(2, 1), 0xFF0000FFu) << "outline of the first glyph, top-left";
  EXPECT_EQ(dst.At(2, 0), 0xFFFFFFFFu) << "the cell's first row stays free";
  EXPECT_EQ(dst.At(8, 1), 0xFFFFFFFFu) << "second glyph clipped away";
}

}  // namespace
}  // namespace platform::gfx

// The glyph font in the engine, on the synthetic glyph source (exact pixels) and once on the
// installed Song font: layout by rule, measuring, lazy glyph textures at the texture's real
// pitch, grey levels, bounded printing and hit tests.
#include "kv2/client/glyph_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engines/hge/engine_test_fixture.h"
#include "platform/gfx/glyph_face.h"
#include "platform/gfx/image_codec.h"
#include "platform/text/gbk.h"

namespace {

using platform::gfx::GlyphSourceMode;

std::u16string U(const char* utf8) { return platform::text::Utf8ToUtf16(utf8); }

class GlyphFontTest : public hge::testing::EngineTest {
 public:
  int ScreenWidth() const override { return 320; }
  int ScreenHeight() const override { return 120; }
  void BeforeInitiate() override { platform::gfx::SetGlyphSourceMode(GlyphSourceMode::Synthetic); }
  void TearDown() override {
    hge::testing::SetPowerOfTwoTextures(false);
    EngineTest::TearDown();
    platform::gfx::SetGlyphSourceMode(GlyphSourceMode::System);
  }
  static const std::string& Song() { return GBK_TEXT("宋体"); }
  int QuadCount() const {
    int n = 0;
    for (const auto& r : hge::testing::DrawLog()) n += r.kind == hge::testing::DrawRecord::Kind::Quad;
    return n;
  }
};

TEST_F(GlyphFontTest, UnitsAdvanceByRuleWhateverTheGlyphsOwnWidth) {
  struct Case {
    int height;
    const char* text;
    int width;
  };
  const Case cases[] = {
      {12, "A", 6},      {12, "中", 12},  {13, "A", 6},  // 6.5 rounds to the even 6
      {13, "中", 13},    {15, "A", 8},    {12, "\u1FFF", 6},
      {12, "\u2000", 12}, {12, "A中B", 24}, {12, " ", 6},
  };
  for (const Case& c : cases) {
    GlyphFont font(Song().c_str(), c.height, false, false, false);
    ASSERT_TRUE(font.IsUsable());
    EXPECT_EQ(font.MeasureText(U(c.text).c_str()).cx, c.width) << c.height << " " << c.text;
  }
}

TEST_F(GlyphFontTest, MeasureCountsEveryLineTheLastIncluded) {
  struct Case {
    const char* text;
    float lineSpacing;
    float charSpacing;
    LONG cx, cy;
  };
  const Case cases[] = {
      {"AB\nC", 0, 0, 12, 24},  {"AB", 0, 0, 12, 12},   {"A\nBCD", 0, 0, 18, 24},
      {"", 0, 0, 0, 12},        {"A\r\nB", 0, 0, 6, 36}, {"A\nB", 2, 0, 6, 26},
      {"AB", 0, 1.5f, 15, 12},  {"\n\n", 0, 0, 0, 36},
  };
  for (const Case& c : cases) {
    GlyphFont font(Song().c_str(), 12, false, false, false);
    font.SetLineSpacing(c.lineSpacing);
    font.SetCharSpacing(c.charSpacing);
    SIZE size = font.MeasureText(U(c.text).c_str());
    EXPECT_EQ(size.cx, c.cx) << c.text;
    EXPECT_EQ(size.cy, c.cy) << c.text;
  }
}

TEST_F(GlyphFontTest, EachGlyphIsBuiltOnceOnFirstUse) {
  GlyphFont font(Song().c_str(), 12, false, false, false);
  const WCHAR zhong = U"中"[0];
  EXPECT_EQ(font.Cell(zhong).texture, 0u);  // nothing is made up front
  const size_t before = Engine()->Textures().Count();
  Draw([&] { font.Render(0, 0, U("中中A").c_str()); });
  EXPECT_EQ(Engine()->Textures().Count(), before + 2);
  const HTEXTURE made = font.Cell(zhong).texture;
  EXPECT_NE(made, 0u);
  Draw([&] { font.Print(0, 20, "%s", GBK_TEXT("中A").c_str()); });
  EXPECT_EQ(Engine()->Textures().Count(), before + 2);
  EXPECT_EQ(font.Cell(zhong).texture, made);
}

TEST_F(GlyphFontTest, GlyphsSitOnTheBaselineAndRowsFollowTheRealPitch) {
  auto drawText = [&](bool powerOfTwo) {
    hge::testing::SetPowerOfTwoTextures(powerOfTwo);
    GlyphFont font(Song().c_str(), 12, false, false, false);
    hge::testing::ClearDrawLog();
    Draw([&] {
      hge->Gfx_Clear(0xFF000000);
      font.Render(10, 20, U("A中\nB").c_str());
    });
    return hge::testing::Frame();
  };
  platform::gfx::Surface plain = drawText(false);
  // Synthetic boxes start one row below the cell top: the baseline rule puts 'A' at (10, 21).
  const auto& log = hge::testing::DrawLog();
  ASSERT_EQ(QuadCount(), 3);
  EXPECT_FLOAT_EQ(log[0].v[0].x, 10);
  EXPECT_FLOAT_EQ(log[0].v[0].y, 21);
  EXPECT_FLOAT_EQ(log[1].v[0].x, 16);  // after one half-height advance
  EXPECT_FLOAT_EQ(log[2].v[0].y, 33);  // the next line, one font height lower
  EXPECT_EQ(log[0].srcW, 5);           // the black box, not the texture
  platform::gfx::Surface padded = drawText(true);
  ASSERT_EQ(plain.Width(), padded.Width());
  int lit = 0;
  for (int y = 0; y < plain.Height(); ++y) {
    for (int x = 0; x < plain.Width(); ++x) {
      ASSERT_EQ(plain.At(x, y), padded.At(x, y)) << x << "," << y;
      lit += plain.At(x, y) != 0xFF000000u;
    }
  }
  EXPECT_GT(lit, 50);
}

TEST_F(GlyphFontTest, AlphaIsOneBitOrSixtyFiveGreyLevels) {
  struct Case {
    bool antialias;
    std::set<DWORD> alphas;
  };
  // The synthetic outline is full coverage, the set inner cells half (grey level 32).
  const Case cases[] = {{false, {0, 255}}, {true, {0, 128, 255}}};
  for (const Case& c : cases) {
    GlyphFont font(Song().c_str(), 12, false, false, c.antialias);
    font.MeasureText(U("中").c_str());  // measuring builds the glyph too
    const GlyphCell& cell = font.Cell(U"中"[0]);
    ASSERT_NE(cell.texture, 0u);
    DWORD* texels = hge->Texture_Lock(cell.texture, true);
    ASSERT_NE(texels, nullptr);
    const int pitch = hge->Texture_GetWidth(cell.texture);
    std::set<DWORD> seen;
    for (int y = 0; y < static_cast<int>(cell.height); ++y) {
      for (int x = 0; x < static_cast<int>(cell.width); ++x) seen.insert(texels[y * pitch + x] >> 24);
    }
    hge->Texture_Unlock(cell.texture);
    EXPECT_EQ(seen, c.alphas) << c.antialias;
  }
}

TEST_F(GlyphFontTest, PrintCutsLongOutputAndKeepsForeignTextLiteral) {
  GlyphFont font(Song().c_str(), 12, false, false, false);
  const std::string longText(20000, 'A');
  hge::testing::ClearDrawLog();
  Draw([&] { font.Print(0, 0, "%s", longText.c_str()); });
  EXPECT_EQ(QuadCount(), GlyphFont::kPrintBufferSize - 1);
  hge::testing::ClearDrawLog();
  Draw([&] { font.Print(0, 0, "%s", "%s%n"); });  // a chat line with format characters
  EXPECT_EQ(QuadCount(), 4);
}

TEST_F(GlyphFontTest, CharAtPointFindsTheCellUnderThePoint) {
  GlyphFont font(Song().c_str(), 12, false, false, false);
  const std::u16string text = U("A中\n\nBC");
  struct Case {
    float x, y;
    const char* unit;  // "" for none
  };
  const Case cases[] = {
      {0, 6, ""},      // on the left edge: left of the first cell
      {3, 6, "A"},     {6, 6, "A"},   {6.5f, 6, "中"}, {18, 12, "中"},
      {19, 6, ""},     // right of the line
      {3, 18, ""},     // the empty second line
      {3, 30, "B"},    {9, 30, "C"},  {3, 37, ""},     // below the last line
  };
  for (const Case& c : cases) {
    const WCHAR want = c.unit[0] != 0 ? U(c.unit)[0] : 0;
    EXPECT_EQ(font.CharAtPoint(text.c_str(), c.x, c.y), want) << c.x << "," << c.y;
  }
}

// The Song-style system font, written as a picture to look at.
TEST_F(GlyphFontTest, SongTextOnTheSystemSource) {
  platform::gfx::SetGlyphSourceMode(GlyphSourceMode::System);
  GlyphFont font(Song().c_str(), 12, false, false, false);
  GlyphFont grey(Song().c_str(), 12, false, false, true);
  Draw([&] {
    hge->Gfx_Clear(0xFF204060);
    font.SetColor(0xFFFFFF00);
    font.Print(8, 8, "%s", GBK_TEXT("你好，中国象棋 Xiangqi 123").c_str());
    grey.SetColor(0xFFFFFFFF);
    grey.Print(8, 30, "%s", GBK_TEXT("红方胜 黑方胜 和棋 [系统]").c_str());
  });
  platform::gfx::Surface frame = hge::testing::Frame();
  int yellow = 0;
  for (int y = 8; y < 20; ++y) {
    for (int x = 8; x < 200; ++x) yellow += frame.At(x, y) == 0xFFFFFF00u;
  }
  EXPECT_GT(yellow, 100);
  auto dir = std::filesystem::path(DRAVO_BINARY_DIR) / "test-artifacts" / "kv2-client";
  std::filesystem::create_directories(dir);
  std::string error;
  EXPECT_TRUE(platform::gfx::SavePngFile((dir / "glyph-font-song.png").string(), frame, error))
      << error;
}

}  // namespace

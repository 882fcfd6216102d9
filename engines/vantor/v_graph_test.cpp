// Loading pictures by content, the TGA loader's modes, and the lifetime of sprites.
#include "engines/vantor/v_graph.h"

#include "engines/vantor/vantor_test_fixture.h"
#include "platform/gfx/image_codec.h"

namespace {

using platform::gfx::Surface;
using vantor::test::Tga32;
using vantor::test::VantorTest;

// Column 0 gets alpha 0x40 and the rest are opaque, while x * 16 + y keeps the pixels of these
// small pictures distinct: (5, 2) is 0xFF000052. Lost alpha, swapped axes or a flipped picture
// would therefore fail an exact comparison.
Surface Picture(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) s.Set(x, y, (x == 0 ? 0x40000000u : 0xFF000000u) | (x * 16 + y));
  }
  return s;
}

class GraphTest : public VantorTest {};

TEST_F(GraphTest, LoadDecodesByContentWhateverTheName) {
  const Surface pic = Picture(6, 3);
  WriteBytes("Dravo/Data/back/Chess800.tga", Tga32(pic));
  WriteBytes("Dravo/Data/OTHER/png_inside.zpc", platform::gfx::EncodePng(pic));
  WriteBytes("Dravo/Data/OTHER/tga_inside.zpc", Tga32(pic));
  struct Case {
    const char* path;
    bool tgaLoader;
    bool loads;
  } cases[] = {
      {"Dravo\\Data\\back\\Chess800.tga", false, true},
      {"Dravo\\Data\\BACK\\CHESS800.TGA", false, true},  // letter case and separators
      {"Dravo\\Data\\OTHER\\png_inside.zpc", false, true},
      {"Dravo\\Data\\OTHER\\tga_inside.zpc", true, true},
      {"Dravo\\Data\\OTHER\\png_inside.zpc", true, false},  // LoadTga reads TGA only
      {"Dravo\\Data\\OTHER\\missing.zpc", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The log is emptied for each case because a load that works must add no line and one that
    // fails must add exactly one.
    ClearLog();
    VSprite* s = c.tgaLoader ? m_Graph.LoadTga(c.path, VCOLOR_ARGB, 0x41) : m_Graph.Load(c.path, 0x11);
    ASSERT_EQ(s != nullptr, c.loads);
    if (s) {
      EXPECT_EQ(s->GetWidth(), 6);
      EXPECT_EQ(s->GetHeight(), 3);
      EXPECT_EQ(s->Pixels(), pic);  // the file's alpha is kept
      EXPECT_TRUE(Log().empty());
    } else {
      ASSERT_EQ(Log().size(), 1u);
      EXPECT_NE(Log()[0].find("Dravo\\Data\\OTHER\\"), std::string::npos) << Log()[0];
    }
  }
}

TEST_F(GraphTest, ColourModesAndTheAlphaFlag) {
  const Surface pic = Picture(2, 2);
  WriteBytes("p.tga", Tga32(pic));
  // All three sprites come from the same file, whose pixel (0, 0) is 0x40000000. ARGB with
  // VSPR_ALPHA keeps that alpha; ARGB without it comes out opaque, 0xFF000000.
  VSprite* withAlpha = m_Graph.LoadTga("p.tga", VCOLOR_ARGB, VSPR_ALPHA);
  VSprite* noAlpha = m_Graph.LoadTga("p.tga", VCOLOR_ARGB, VSPR_COLORKEY);
  VSprite* rgb = m_Graph.LoadTga("p.tga", VCOLOR_RGB, VSPR_ALPHA);
  ASSERT_TRUE(withAlpha && noAlpha && rgb);
  EXPECT_EQ(withAlpha->Pixels().At(0, 0), 0x40000000u);
  EXPECT_EQ(noAlpha->Pixels().At(0, 0), 0xFF000000u);
  // The colour mode wins over VSPR_ALPHA here: the file holds 0x40000001 at (0, 1), and VCOLOR_RGB
  // forces the alpha to 255.
  EXPECT_EQ(rgb->Pixels().At(0, 1), 0xFF000001u);
  VSprite* mask = m_Graph.CreateSprite(3, 3, VCOLOR_ALPHA8, 1);
  mask->Fill(0x80FFFFFFu);
  EXPECT_EQ(mask->Pixels().At(1, 1), 0x80000000u);  // a mask keeps alpha only
  // A zero side or one of 20000 gives null, so callers must check the result of CreateSprite.
  EXPECT_EQ(m_Graph.CreateSprite(0, 5, VCOLOR_ARGB, 0), nullptr);
  EXPECT_EQ(m_Graph.CreateSprite(20000, 5, VCOLOR_ARGB, 0), nullptr);
}

TEST_F(GraphTest, ReleaseNullsTheCallersPointer) {
  // The count is compared with its own starting value, so sprites the graph already holds don't
  // matter.
  const size_t before = m_Graph.SpriteCount();
  VSprite* s = m_Graph.CreateSprite(2, 2, VCOLOR_ARGB, 0);
  m_Graph.ReleaseVSprite(s);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(m_Graph.SpriteCount(), before);
  m_Graph.ReleaseVSprite(s);  // null is harmless
  // A second graph is needed to get a sprite that m_Graph did not make; the refusal must leave the
  // caller's pointer set and log one line.
  VGraph other;
  VSprite* foreign = other.CreateSprite(1, 1, VCOLOR_ARGB, 0);
  ClearLog();
  m_Graph.ReleaseVSprite(foreign);  // not ours: refused, left alone
  EXPECT_NE(foreign, nullptr);
  EXPECT_EQ(Log().size(), 1u);
}

TEST_F(GraphTest, ResizeKeepsThePixelsThatFit) {
  // (3, 3) lies in the last row of the 5 x 4 screen, so it must survive the resize. (4, 0) is in
  // the last column, was not drawn on here, and must read as opaque black.
  m_Graph.GetScreen()->Pixels().Set(3, 3, 0xFF123456u);
  m_Graph.Resize(5, 4);
  EXPECT_EQ(m_Graph.GetScreen()->GetWidth(), 5);
  EXPECT_EQ(m_Graph.GetScreen()->Pixels().At(3, 3), 0xFF123456u);
  EXPECT_EQ(m_Graph.GetScreen()->Pixels().At(4, 0), 0xFF000000u);
}

TEST_F(GraphTest, OutsideNamesStayInsideTheBaseDirectory) {
  WriteBytes("ok.tga", Tga32(Picture(1, 1)));
  // A plain name has to load first; otherwise the null expected below could come from a loader
  // that refuses everything.
  EXPECT_NE(m_Graph.LoadOutsideName("ok.tga", 0), nullptr);
  ClearLog();
  EXPECT_EQ(m_Graph.LoadOutsideName("..\\..\\etc\\passwd", 0), nullptr);
  EXPECT_EQ(Log().size(), 1u);
}

}  // namespace

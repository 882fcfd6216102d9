// Back panels from their description files, and what a bad one leaves.
#include "engines/vantor/v_wnd_back.h"

#include "engines/vantor/vantor_test_fixture.h"

namespace {

using platform::gfx::Surface;
using vantor::test::Tga32;
using vantor::test::VantorTest;

class BackTest : public VantorTest {
 public:
  // Writes a 2 x 2 picture with four different pixels before each test, so a wrong row, column or
  // offset shows in the expected values.
  void SetUp() override {
    VantorTest::SetUp();
    Surface tile(2, 2);
    tile.Set(0, 0, 0xFFFF0000u);
    tile.Set(1, 0, 0xFF00FF00u);
    tile.Set(0, 1, 0xFF0000FFu);
    tile.Set(1, 1, 0x00FFFFFFu);  // transparent: the colour shows
    WriteBytes("Dravo/Data/BACK/back.zpc", Tga32(tile));
  }
};

TEST_F(BackTest, DescriptionLaysThePictureOverTheColour) {
  // Tiling repeats the picture every two pixels, and its transparent corner shows the colour
  // 0x000010. Stretching doubles it, so rows 0 and 1 both come from picture row 0. Centring starts
  // at (4 - 2) / 2 = 1, so row 0 is bare colour and row 1 has the picture at x 1 and 2.
  struct Case {
    const char* text;
    std::vector<platform::gfx::Argb> row0, row1;  // the panel's first two rows, 4 wide
  } cases[] = {
      {"image=Dravo\\Data\\BACK\\back.zpc\nmode=tile\ncolour=0x000010\n",
       {0xFFFF0000u, 0xFF00FF00u, 0xFFFF0000u, 0xFF00FF00u},
       {0xFF0000FFu, 0xFF000010u, 0xFF0000FFu, 0xFF000010u}},
      {"image=Dravo\\Data\\BACK\\back.zpc\nmode=stretch\ncolour=0x000010\n",
       {0xFFFF0000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF00FF00u},
       {0xFFFF0000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF00FF00u}},
      {"image=Dravo\\Data\\BACK\\back.zpc\nmode=centre\ncolour=0x000010\n",
       {0xFF000010u, 0xFF000010u, 0xFF000010u, 0xFF000010u},
       {0xFF000010u, 0xFFFF0000u, 0xFF00FF00u, 0xFF000010u}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteText("Dravo/Data/BACK/back.txt", c.text);
    VWndBack_Ex2 back(&m_Graph);
    // There is no sprite yet, so Load only stores what it read; the drawing checked below is done
    // by Create.
    ASSERT_TRUE(back.Load("Dravo\\Data\\BACK\\back.txt"));
    ASSERT_TRUE(back.Create(4, 4, VCOLOR_RGB, 1));
    // This refers to pixels inside the current sprite, which SetSize releases, so `p` must not be
    // used after that call.
    const Surface& p = back.GetSprite()->Pixels();
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(p.At(x, 0), c.row0[x]) << x;
      EXPECT_EQ(p.At(x, 1), c.row1[x]) << x;
    }
    back.SetSize(6, 6);  // made again at the new size
    EXPECT_EQ(back.GetWidth(), 6);
    EXPECT_TRUE(Log().empty());
  }
  // Centred on a larger panel, the picture sits in the middle.
  VWndBack_Ex2 back(&m_Graph);
  // The file on disk is still the last case's, mode=centre. On 6 x 6 the offset is (6 - 2) / 2 =
  // 2, so the picture covers (2, 2) to (3, 3).
  back.Load("Dravo\\Data\\BACK\\back.txt");
  back.Create(6, 6, VCOLOR_RGB, 1);
  EXPECT_EQ(back.GetSprite()->Pixels().At(2, 2), 0xFFFF0000u);
  EXPECT_EQ(back.GetSprite()->Pixels().At(3, 3), 0xFF000010u);  // transparent corner: the colour
}

TEST_F(BackTest, ABadDescriptionGivesAPlainPanelAndALogLine) {
  struct Case {
    const char* file;  // null: no file
    const char* expectInLog;
  } cases[] = {
      {nullptr, "cannot be opened"},
      {"mode=spiral\n", "is bad: line 1: mode 'spiral'"},
      {"image=Dravo\\Data\\BACK\\none.zpc\n", "names a picture that cannot be read"},
      {"image=..\\..\\..\\etc\\hostname\n", "names a picture that cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expectInLog);
    // Takes away the file of the case before, and does no harm when there is none.
    std::filesystem::remove(m_Dir / "Dravo/Data/BACK/back.txt");
    if (c.file) WriteText("Dravo/Data/BACK/back.txt", c.file);
    ClearLog();
    VWndBack_Ex2 back(&m_Graph);
    // The result is not checked because it differs: FALSE for the first two cases, TRUE for the
    // last two, where only the picture fails.
    back.Load("Dravo\\Data\\BACK\\back.txt");
    ASSERT_TRUE(back.Create(3, 3, VCOLOR_RGB, 1));
    EXPECT_FALSE(back.HasImage());
    for (int y = 0; y < 3; ++y) {
      // No case sets a colour, so the panel must show the default one all over.
      for (int x = 0; x < 3; ++x) EXPECT_EQ(back.GetSprite()->Pixels().At(x, y), 0xFF202020u);
    }
    bool named = false;
    // All lines are searched because a refused picture may add a line of its own; the file name
    // and the reason must stand together in one line.
    for (const auto& line : Log()) {
      named |= line.find("Dravo\\Data\\BACK\\back.txt") != std::string::npos &&
               line.find(c.expectInLog) != std::string::npos;
    }
    EXPECT_TRUE(named) << (Log().empty() ? "no log" : Log().back());
  }
}

}  // namespace

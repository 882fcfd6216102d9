// The text box: how lines are added, cut and cleared, what a frame draws (rows, line 0,
// colours, the scroll column), and scrolling with the arrows and the thumb, degenerate
// sizes included.
#include "kv2/client/gui_text_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "kv2/client/testing/control_fixture.h"
#include "platform/text/gbk.h"

namespace {

class TextBoxTest : public kv2::testing::ControlTest {
 public:
  void SetUp() override {
    ControlTest::SetUp();
    font = std::make_unique<GlyphFont>("x", 13, false, false, false);
  }
  void TearDown() override {
    font.reset();
    ControlTest::TearDown();
  }
  GuiTextBox* AddBox(int rows, float height = 110) {
    auto* box = new GuiTextBox(48, 20, 20, 300, height, font.get(), rows);
    HTEXTURE tex = hge->Texture_Create(16, 80);
    box->SetScrollSprites(tex, tex, tex, tex);
    Gui().AddCtrl(box);
    return box;
  }
  // The line tops drawn and the colour of each line's glyphs.
  std::map<float, DWORD> DrawnLines() {
    hge::testing::ClearDrawLog();
    Draw([&] { Gui().Render(); });
    std::map<float, DWORD> lines;
    for (const auto& q : Quads()) {
      if (q.srcH == 13 - 2) lines[q.v[0].y] = q.v[0].col;  // glyph boxes, not the column
    }
    return lines;
  }
  std::unique_ptr<GlyphFont> font;
};

TEST_F(TextBoxTest, SixRowsShowFiveLinesAndTheSixthLineScrolls) {
  GuiTextBox* box = AddBox(6);
  for (int i = 1; i <= 5; ++i) box->AddText(("line " + std::to_string(i)).c_str(), 50, 0xFF00FF00);
  EXPECT_EQ(box->LineCount(), 6);  // the empty line 0 and five lines
  EXPECT_FALSE(box->ScrollBarShown());
  auto lines = DrawnLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines.begin()->first, 20 + 2 + 1);  // line 1 at y1 + 2 (synthetic glyph top + 1)
  EXPECT_EQ(std::next(lines.begin())->first - lines.begin()->first, 18);
  box->AddText("line 6", 50, 0xFF00FF00);
  EXPECT_EQ(box->TopLine(), 1);
  EXPECT_TRUE(box->ScrollBarShown());
  EXPECT_EQ(box->ThumbY(), 20 + 110 - 20);  // at the bottom
  EXPECT_EQ(DrawnLines().size(), 5u);       // lines 2 to 6
  EXPECT_EQ(box->VisibleText().substr(0, 7), "line 1\n");
}

TEST_F(TextBoxTest, LinesAreCutOnCharactersAndAFullBoxIsCleared) {
  struct Case {
    const char* what;
    int fill;  // bytes of text before the line
    std::string line;
    int maxBytes;
    std::string expectLast;
    bool cleared;
  };
  const std::string zhong = platform::text::Utf8ToGbk("中");
  const Case cases[] = {
      {"ASCII keeps 50 of 80 bytes", 0, std::string(80, 'a'), 50, std::string(50, 'a'), false},
      {"a character on byte 50 is left out whole", 0, std::string(49, 'a') + zhong + "b", 50,
       std::string(49, 'a'), false},
      {"a character ending on byte 50 stays", 0, std::string(48, 'a') + zhong + "b", 50,
       std::string(48, 'a') + zhong, false},
      {"1000 + 30 bytes clears the earlier lines", 1000, std::string(30, 'c'), 50,
       std::string(30, 'c'), true},
      {"a line longer than the box keeps what fits", 0, std::string(3000, 'd'), 0,
       std::string(GuiTextBox::kTextRoom, 'd'), true},
  };
  for (const Case& c : cases) {
    GuiTextBox box(48, 0, 0, 300, 110, font.get(), 6);
    while (static_cast<int>(box.Text().size()) < c.fill) box.AddText(std::string(49, 'f').c_str(), 50, 0xFF0000FF);
    box.AddText(c.line.c_str(), c.maxBytes, 0xFFFF0000);
    const std::string& text = box.Text();
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), c.expectLast) << c.what;
    EXPECT_LE(text.size(), GuiTextBox::kTextRoom) << c.what;
    if (c.cleared) {
      EXPECT_EQ(box.LineColours().size(), 1u) << c.what;
      EXPECT_EQ(box.LineCount(), c.maxBytes != 0 ? 2 : 1) << c.what;
    }
  }
}

TEST_F(TextBoxTest, ALineWithoutItsOwnColourTakesTheOneDrawnBefore) {
  GuiTextBox* box = AddBox(6);
  box->AddText("x", 0, 0xFFFF0000);         // line 0: never drawn
  box->AddText("a\nb\nc", 0, 0xFF00FF00);   // only its last line gets the colour
  box->AddText("d", 50, 0xFF0000FF);
  auto lines = DrawnLines();
  std::vector<DWORD> colours;
  for (auto& [y, col] : lines) colours.push_back(col);
  // "a" is the first drawn line without an entry: yellow; "b" follows it; "c", "d" their own.
  EXPECT_EQ(colours, (std::vector<DWORD>{0xFFFFFF00, 0xFFFFFF00, 0xFF00FF00, 0xFF0000FF}));
}

TEST_F(TextBoxTest, TheScrollColumnScrollsOnlyWithTheFocus) {
  GuiTextBox* box = AddBox(4);
  for (int i = 1; i <= 9; ++i) box->AddText(("l" + std::to_string(i)).c_str(), 50, 0xFFFFFFFF);
  ASSERT_EQ(box->TopLine(), 6);
  // Without the focus a press does nothing: the GUI gives the focus on the press itself.
  box->MouseMove(300 - 7, 5);  // the up arrow
  EXPECT_FALSE(box->MouseLButton(true));
  box->Focus(true);
  EXPECT_TRUE(box->MouseLButton(true));
  box->MouseLButton(false);
  EXPECT_EQ(box->TopLine(), 5);
  EXPECT_FLOAT_EQ(box->ThumbY(), 5.0f / 10 * (110 - 28) + 20 + 14);
  box->MouseMove(100, 50);  // the text area: a press there does not scroll
  box->MouseLButton(true);
  box->MouseLButton(false);
  EXPECT_EQ(box->TopLine(), 5);
  box->MouseMove(300 - 7, 105);  // the down arrow
  box->MouseLButton(true);
  box->MouseLButton(false);
  EXPECT_EQ(box->TopLine(), 6);
  box->MouseLButton(true);
  box->MouseLButton(false);
  EXPECT_EQ(box->TopLine(), 6);  // clamped at the end
  // Dragging the thumb with the button held.
  box->MouseMove(300 - 7, 50);
  box->MouseLButton(true);
  box->MouseMove(300 - 7, 14);
  EXPECT_EQ(box->TopLine(), 0);
  EXPECT_EQ(box->VisibleText(), "\nl1\nl2\nl3\n");
}

TEST_F(TextBoxTest, DegenerateSizesNeitherDivideByZeroNorRunPastTheText) {
  struct Case {
    int rows;
    float height;
  };
  for (const Case& c : {Case{0, 110}, Case{-3, 110}, Case{4, 20}, Case{4, 28}}) {
    GuiTextBox box(48, 0, 0, 300, c.height, font.get(), c.rows);
    EXPECT_GE(box.Rows(), 1);
    box.Focus(true);
    box.MouseMove(300 - 7, 1);
    box.MouseLButton(true);  // on an empty box
    for (int i = 0; i < 8; ++i) box.AddText("z", 50, 0xFFFFFFFF);
    for (float y : {1.0f, c.height - 1}) {
      box.MouseMove(300 - 7, y);
      box.MouseLButton(true);
      box.MouseMove(300 - 7, 14);
      box.MouseLButton(false);
      EXPECT_TRUE(std::isfinite(box.ThumbY())) << c.rows << " " << c.height;
      EXPECT_GE(box.TopLine(), 0);
      EXPECT_LE(box.TopLine(), box.LineCount() - box.Rows());
    }
  }
}

}  // namespace

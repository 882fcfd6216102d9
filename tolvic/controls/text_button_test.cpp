// CTextButton's frame with the synthetic glyphs (6 pixels a blank): the caption " %s " leaves
// its gap in the top line even for an empty window text (two blanks), and the lines are the
// shadow and highlight colours.
#include "tolvic/controls/text_button.h"

#include <gtest/gtest.h>

#include "platform/gfx/gdi.h"
#include "platform/gfx/window_surface.h"
#include "platform/text/gbk.h"
#include "tolvic/testing/ui_fixture.h"

namespace {

using tolvic::testing::Du;

constexpr UINT kHost = 61005;

platform::ui::DialogTemplate Host(const char* caption) {
  return tolvic::testing::HostTemplate(kHost, 240, 120,
                                       {{"BUTTON", 400, platform::text::Utf8ToGbk(caption), Du(30),
                                         Du(30), Du(180), Du(60), BS_GROUPBOX, WS_EX_TRANSPARENT}});
}

class TextButtonTest : public tolvic::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform::gfx::SetGlyphSourceMode(platform::gfx::GlyphSourceMode::Synthetic);
  }
};

uint32_t Rgb(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

TEST_F(TextButtonTest, TheCaptionsGapInTheTopLine) {
  const struct {
    const char* caption;
    int gapEnd;  // textEnd: 10 + the width of " caption "
  } cases[] = {{"", 22}, {"ab", 34}, {"设定", 46}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    platform::ui::DialogTemplateRegistration reg(Host(c.caption));
    tolvic::testing::HostDialog host(kHost);
    tolvic::CTextButton frame;
    host.exchange = [&](CDataExchange* dx) { DDX_Control(dx, 400, frame); };
    ASSERT_TRUE(host.Create(kHost));
    host.UpdateData(FALSE);
    tolvic::testing::PaintAll(host.m_hWnd);
    const auto s = platform::gfx::WindowSurface(frame.m_hWnd);
    const uint32_t shadow = Rgb(GetSysColor(COLOR_BTNSHADOW));
    const uint32_t light = Rgb(GetSysColor(COLOR_BTNHIGHLIGHT));
    const int y = 6;  // half the 12-pixel caption
    EXPECT_EQ(s->At(10, y) & 0xFFFFFF, shadow);
    EXPECT_EQ(s->At(c.gapEnd + 1, y) & 0xFFFFFF, shadow);
    EXPECT_EQ(s->At(0, y + 10) & 0xFFFFFF, shadow);    // down the left side
    EXPECT_EQ(s->At(1, y + 10) & 0xFFFFFF, light);     // and its highlight
    EXPECT_EQ(s->At(50, 59) & 0xFFFFFF, shadow);       // along the bottom
    EXPECT_EQ(s->At(179, y + 10) & 0xFFFFFF, shadow);  // up the right side
    if (c.caption[0] == 0) {
      for (int x = 11; x <= c.gapEnd; ++x) {
        EXPECT_NE(s->At(x, y) & 0xFFFFFF, shadow) << x;
        EXPECT_NE(s->At(x, y + 1) & 0xFFFFFF, light) << x;
      }
    }
    host.DestroyWindow();
  }
}

}  // namespace

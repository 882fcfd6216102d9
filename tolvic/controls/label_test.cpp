// CLabel's lines with the synthetic glyphs (6 pixels a byte below U+2000, 12 for Chinese):
// a table of widths and texts, then the drawing itself: bottom edge for a text that fits, two
// lines from the top otherwise, SetText over the old text without erasing, the next paint
// alone.
#include "tolvic/controls/label.h"

#include <gtest/gtest.h>

#include "platform/gfx/gdi.h"
#include "platform/gfx/window_surface.h"
#include "platform/text/gbk.h"
#include "tolvic/testing/ui_fixture.h"

namespace {

using tolvic::CLabel;
using tolvic::testing::Du;
using tolvic::testing::HostDialog;

constexpr UINT kHostTemplate = 61002;
constexpr int kLabel = 1118;

struct LayoutCase {
  const char* name;
  int width;
  std::string text;  // GBK
  bool fits;
  std::vector<std::string> lines;
};

std::string Gbk(const char* utf8) { return platform::text::Utf8ToGbk(utf8); }

std::vector<LayoutCase> LayoutCases() {
  return {
      {"fits", 100, "abc", true, {"abc"}},
      {"as wide as the label does not fit", 18, "abc", false, {"ab", "c"}},
      {"wraps to two lines, the rest dropped",
       60,
       std::string(25, 'x'),
       false,
       {std::string(9, 'x'), std::string(9, 'x')}},
      {"Chinese kept whole", 30, Gbk("中文字"), false, {Gbk("中文"), Gbk("字")}},
      {"a pair never split after a single byte", 18, Gbk("a中文"), false, {"a", Gbk("中")}},
      {"first character too wide shows nothing", 10, Gbk("中文"), false, {"", ""}},
      // A line is a string: a wide label's line is not cut at 31 bytes.
      {"lines over 31 bytes",
       300,
       std::string(80, 'y'),
       false,
       {std::string(49, 'y'), std::string(31, 'y')}},
      {"a lone lead byte at the end counts as one", 24, "abc\xB0", false, {"abc", "\xB0"}},
  };
}

class LabelTest : public tolvic::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    platform::gfx::SetGlyphSourceMode(platform::gfx::GlyphSourceMode::Synthetic);
  }
};

TEST_F(LabelTest, LayoutTable) {
  CLabel label;  // its font
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTA font{};
  font.lfHeight = 12;
  const std::string face = Gbk("宋体");
  std::copy(face.begin(), face.end(), font.lfFaceName);
  HFONT hf = CreateFontIndirectA(&font);
  SelectObject(dc, hf);
  for (const LayoutCase& c : LayoutCases()) {
    bool fits = false;
    EXPECT_EQ(CLabel::LayoutLines(dc, c.text, c.width, &fits), c.lines) << c.name;
    EXPECT_EQ(fits, c.fits) << c.name;
  }
  DeleteDC(dc);
  DeleteObject(hf);
}

platform::ui::DialogTemplate LabelHost() {
  return tolvic::testing::HostTemplate(
      kHostTemplate, 240, 90,
      {{"STATIC", kLabel, "", Du(12), Du(12), Du(180), Du(30), SS_LEFT, WS_EX_TRANSPARENT}});
}

// Rows of the label's surface that hold ink (any pixel darker than mid grey).
std::vector<int> InkRows(HWND label) {
  std::vector<int> rows;
  const auto s = platform::gfx::WindowSurface(label);
  for (int y = 0; y < s->Height(); ++y) {
    for (int x = 0; x < s->Width(); ++x) {
      const uint32_t c = s->At(x, y);
      if ((c >> 24) != 0 && ((c >> 8) & 0xFF) < 128) {
        rows.push_back(y);
        break;
      }
    }
  }
  return rows;
}

int InkColumns(HWND label) {
  const auto s = platform::gfx::WindowSurface(label);
  int right = -1;
  for (int y = 0; y < s->Height(); ++y) {
    for (int x = 0; x < s->Width(); ++x) {
      const uint32_t c = s->At(x, y);
      if ((c >> 24) != 0 && ((c >> 8) & 0xFF) < 128) right = std::max(right, x);
    }
  }
  return right + 1;
}

TEST_F(LabelTest, DrawsOnTheBottomEdgeOrTwoLinesFromTheTop) {
  platform::ui::DialogTemplateRegistration reg(LabelHost());
  HostDialog host(kHostTemplate);
  CLabel label;
  host.exchange = [&](CDataExchange* dx) { DDX_Control(dx, kLabel, label); };
  ASSERT_TRUE(host.Create(kHostTemplate));
  host.UpdateData(FALSE);
  host.UpdateWindow();
  RECT c{};
  label.GetClientRect(&c);
  ASSERT_EQ(c.right, 180);
  ASSERT_EQ(c.bottom, 30);

  // Fits: one line whose 12-pixel cell ends on the bottom edge (glyph boxes fill rows 1..10).
  label.SetText("abc");
  std::vector<int> rows = InkRows(label.m_hWnd);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), 30 - 12 + 1);
  EXPECT_EQ(rows.back(), 30 - 2);

  // A shorter text over it: drawn at once, nothing erased, so the old ink stays beside it.
  label.SetText("a");
  EXPECT_EQ(InkColumns(label.m_hWnd), 3 * 6 - 1);
  // The next paint shows the new text alone.
  label.Invalidate();
  label.UpdateWindow();
  EXPECT_EQ(InkColumns(label.m_hWnd), 6 - 1);

  // Too wide: two lines from the top, 12 + 2 pixels apart; the third part is not shown.
  label.SetText(std::string(100, 'w'));
  label.Invalidate();
  label.UpdateWindow();
  rows = InkRows(label.m_hWnd);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), 1);
  EXPECT_EQ(rows.back(), 14 + 10);
  EXPECT_EQ(InkColumns(label.m_hWnd), 29 * 6 - 1);

  // The colour is the stored one, taken at the next drawing.
  label.SetTextColor(RGB(0, 0, 200));
  label.Invalidate();
  label.UpdateWindow();
  const auto s = platform::gfx::WindowSurface(label.m_hWnd);
  EXPECT_EQ(s->At(0, 1) & 0xFFFFFF, 0x0000C8u);
}

}  // namespace

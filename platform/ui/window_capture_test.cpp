// A settings dialog drawn with its controls and written as PNG.
#include "platform/ui/window_capture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/clock/clock.h"
#include "platform/gfx/gdi.h"
#include "platform/testing/ui_driver.h"
#include "platform/text/gbk.h"
#include "platform/ui/class_library.h"

namespace {

using platform::ui::DialogTemplate;
using platform::ui::DialogTemplateRegistration;

constexpr UINT kSettings = 60170;

// Positions and sizes are in dialog units. With a base unit of 6 by 12 pixels, the 200 by 150
// dialog becomes 200 * 6 / 4 = 300 by 150 * 12 / 8 = 225 pixels, which the test below expects.
DialogTemplate SettingsTemplate() {
  DialogTemplate t;
  t.id = kSettings;
  t.caption = GBK_TEXT("设置");
  t.cx = 200;
  t.cy = 150;
  t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
  t.fontFace = GBK_TEXT("宋体");
  t.fontPoints = 9;
  // WS_GROUP on 1075 starts the radio group that 1076 joins, and WS_GROUP on the edit ends it.
  t.controls = {
      {"BUTTON", 2000, GBK_TEXT("游戏设置"), 5, 4, 190, 62, BS_GROUPBOX},
      {"BUTTON", 1039, GBK_TEXT("打开声音效果"), 12, 16, 120, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
      {"BUTTON", 1140, GBK_TEXT("使用新棋盘"), 12, 30, 120, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
      {"BUTTON", 2001, GBK_TEXT("自动保存棋谱"), 5, 70, 190, 48, BS_GROUPBOX},
      {"BUTTON", 1075, GBK_TEXT("总是提示"), 12, 82, 120, 10, BS_AUTORADIOBUTTON | WS_GROUP},
      {"BUTTON", 1076, GBK_TEXT("总是保存"), 12, 96, 120, 10, BS_AUTORADIOBUTTON},
      {"EDIT", 1007, GBK_TEXT("局时"), 140, 82, 40, 12, WS_TABSTOP | WS_GROUP},
      {"BUTTON", IDOK, GBK_TEXT("确定"), 40, 126, 50, 16, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
      {"BUTTON", IDCANCEL, GBK_TEXT("取消"), 110, 126, 50, 16, BS_PUSHBUTTON | WS_TABSTOP},
      {"STATIC", 1118, GBK_TEXT("红方"), 140, 100, 40, 12, SS_LEFT},
  };
  return t;
}

// The registration is a member, so the template can be found for as long as a test runs.
class CaptureTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::clock::UseVirtualTime(); }
  void TearDown() override { platform::clock::UseRealTime(); }
  DialogTemplateRegistration m_Settings{SettingsTemplate()};
};

// Counts pixels whose red, green and blue are all below 80. Alpha is not looked at, so an
// untouched 0x00000000 pixel would count as dark too. The right and bottom edges are excluded.
int DarkPixels(const platform::gfx::Surface& s, RECT r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      platform::gfx::Argb c = s.At(x, y);
      if (((c >> 16) & 0xFF) < 80 && ((c >> 8) & 0xFF) < 80 && (c & 0xFF) < 80) ++n;
    }
  }
  return n;
}

TEST_F(CaptureTest, DialogWithItsControlsAsPng) {
  CDialog dlg;
  ASSERT_TRUE(dlg.Create(kSettings));
  dlg.ShowWindow(SW_SHOW);
  ::CheckDlgButton(dlg, 1039, BST_CHECKED);
  ::CheckDlgButton(dlg, 1075, BST_CHECKED);
  // Taken after both boxes are checked, so the picture holds their marks.
  platform::gfx::Surface picture = platform::ui::CaptureWindow(dlg);
  ASSERT_EQ(picture.Width(), 300);
  ASSERT_EQ(picture.Height(), 225);
  // Turns a control's screen rectangle into the dialog's client coordinates, which serve as
  // picture coordinates here. The rectangle is mapped as two points, its corners.
  auto rectOf = [&](int id) {
    RECT r;
    ::GetWindowRect(::GetDlgItem(dlg, id), &r);
    ::MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  // The dialog background is the button face; each caption put dark pixels into its control.
  COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  platform::gfx::Argb corner = picture.At(2, 2);
  // A COLORREF holds red in its low byte while the picture holds it in bits 16 to 23, so the
  // channels are repacked before comparing.
  EXPECT_EQ(corner & 0xFFFFFF, (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face));
  // More than 10 dark pixels asks for some text without fixing the glyph shapes. The group boxes
  // and the edit are not measured.
  for (int id : {1039, 1140, 1075, 1076, IDOK, IDCANCEL, 1118}) {
    EXPECT_GT(DarkPixels(picture, rectOf(id)), 10) << id;
  }
  // The checked box shows its mark; the unchecked one does not.
  RECT on = rectOf(1039), off = rectOf(1140);
  // Compares the same ten-pixel strip at the left of both check boxes, so the frame they share
  // does not decide the result.
  EXPECT_GT(DarkPixels(picture, RECT{on.left + 2, on.top, on.left + 12, on.bottom}),
            DarkPixels(picture, RECT{off.left + 2, off.top, off.left + 12, off.bottom}));
  std::string path = std::string(DRAVO_BINARY_DIR) + "/settings_dialog.png";
  EXPECT_TRUE(platform::testing::RenderWindowToPng(dlg, path));
  // A size limit catches an empty or cut-off file without tying the test to exact PNG bytes.
  EXPECT_GT(std::filesystem::file_size(path), 500u);
  dlg.DestroyWindow();
}

// A parent that paints its own background and colours its list box, with a see-through
// label and an owner-drawn button of client classes.
constexpr COLORREF kGreen = RGB(0, 96, 0);
// Red is 0x24 while green and blue are 0x3C, so a mix-up of red and blue would fail the
// comparison.
constexpr COLORREF kListBack = 0x3C3C24;

// Handles WM_PAINT and the colour request of its list box. Everything around the children is plain
// kGreen, which makes a see-through child easy to detect.
class CTablePanel : public CWnd {
 public:
  // Kept as a member because the handle that OnCtlColor returns is used after the handler has
  // ended.
  CBrush m_ListBrush{kListBack};

 protected:
  void OnPaint() {
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, kGreen);
  }
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
    // Only the list box gets the panel's colours; other controls take the base class's answer.
    if (kind == CTLCOLOR_LISTBOX) {
      dc->SetBkColor(kListBack);
      dc->SetTextColor(RGB(255, 255, 255));
      return m_ListBrush;
    }
    return CWnd::OnCtlColor(dc, wnd, kind);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTablePanel, CWnd)
ON_WM_PAINT()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// Draws its text without a background, at once on SetText (over what it showed) and again
// on every paint.
class CSeeThroughLabel : public CStatic {
 public:
  CFont m_Font;
  CString m_Text = GBK_TEXT("红方");
  void SetText(const CString& text) {
    m_Text = text;
    // Draws outside a paint and without invalidating, which is why the earlier text stays
    // underneath.
    CDC* dc = GetDC();
    Draw(dc);
    ReleaseDC(dc);
  }

 protected:
  void Draw(CDC* dc) {
    // The font is made at the first draw and reused by later ones.
    if (!m_Font.m_hObject)
      m_Font.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, 134, 3, 1, 0, 2, GBK_TEXT("宋体").c_str());
    CFont* old = dc->SelectObject(&m_Font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    dc->TextOut(0, 0, m_Text);
    // The old font goes back before the dc is released, so m_Font is not left selected in it.
    dc->SelectObject(old);
  }
  void OnPaint() {
    CPaintDC dc(this);
    Draw(&dc);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSeeThroughLabel, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

class CRedButton : public CButton {
 public:
  // Fills the whole item whatever its state, so one pixel is enough to show that the request
  // reached this class.
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(255, 0, 0));
  }
};

// Repacks 0x00BBGGRR as opaque 0xAARRGGBB: kGreen, RGB(0, 96, 0), becomes 0xFF006000.
platform::gfx::Argb ArgbOf(COLORREF c) {
  return 0xFF000000u | (static_cast<uint32_t>(GetRValue(c)) << 16) |
         (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// Combines three ways for a client class to decide what is seen: the parent's colours in a list
// box, a label that leaves its background alone, and a button drawn by its own class.
TEST_F(CaptureTest, ClientColoursSeeThroughLabelsAndOwnerDrawnButtons) {
  CTablePanel panel;
  ASSERT_TRUE(
      panel.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 200, nullptr, nullptr));
  CListBox list;
  ASSERT_TRUE(list.CreateW(WS_VISIBLE | WS_BORDER, CRect(180, 10, 310, 190), &panel, 120));
  list.AddString(u"红  1:炮二平五");
  CSeeThroughLabel label;
  ASSERT_TRUE(label.CreateEx(WS_EX_TRANSPARENT, "STATIC", "", WS_CHILD | WS_VISIBLE,
                             CRect(10, 10, 110, 30), &panel, 1028));
  CRedButton button;
  ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, CRect(10, 100, 74, 125), &panel, 1003));

  platform::gfx::Surface s = platform::ui::CaptureWindow(panel);
  EXPECT_EQ(s.At(5, 5), ArgbOf(kGreen));
  // Inside the list box but far below its only row, so the brush shows and not the text.
  EXPECT_EQ(s.At(300, 150), ArgbOf(kListBack));  // the parent's brush for its list box
  // Looks for pure white in the area of the first row, inside the border.
  int white = 0;
  for (int y = 12; y < 28; ++y)
    for (int x = 182; x < 300; ++x) white += s.At(x, y) == 0xFFFFFFFF;
  EXPECT_GT(white, 10);                      // the row in the parent's text colour
  EXPECT_EQ(s.At(100, 25), ArgbOf(kGreen));  // beside the label's text: the parent shows
  // kGreen's 96 is over the limit of 80, so the background adds nothing and only the text is
  // counted.
  EXPECT_GT(DarkPixels(s, RECT{10, 10, 40, 24}), 10);
  EXPECT_EQ(s.At(40, 110), ArgbOf(RGB(255, 0, 0)));

  // A longer text drawn at once covers more; a shorter one drawn over it leaves the old
  // pixels until the next paint, which shows the new text alone.
  label.SetText(GBK_TEXT("黑方先走"));
  // At about 12 pixels a character, the first two end near x = 10 + 24 = 34 and four end near 58.
  // The strip from 34 to 60 thus sees only the longer text.
  int wide = DarkPixels(platform::ui::CaptureWindow(panel), RECT{34, 10, 60, 24});
  EXPECT_GT(wide, 10);
  label.SetText("x");
  // The narrow letter is drawn at the left and does not reach the strip, so the count must stay
  // exactly the same.
  EXPECT_EQ(DarkPixels(platform::ui::CaptureWindow(panel), RECT{34, 10, 60, 24}), wide);
  label.Invalidate();
  // Zero shows that the parent's background came back under the label, not merely that the new
  // text was drawn.
  EXPECT_EQ(DarkPixels(platform::ui::CaptureWindow(panel), RECT{34, 10, 60, 24}), 0);
  EXPECT_TRUE(platform::testing::RenderWindowToPng(
      panel, std::string(DRAVO_BINARY_DIR) + "/table_panel.png"));
  // Ends the child windows while their objects still exist, so each object is detached before its
  // destructor runs.
  panel.DestroyWindow();
}

}  // namespace

// CRoundCheckButton in a group of three, as the save dialog holds them: an event table of
// clicks, presses, Space and arrows with the checked member and the notifications each
// ends with; focus handed to the checked member; exact pixels of the mark in its states;
// colours unchanged after presses under a scheme whose face is below 40.
#include "tolvic/controls/round_button.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/gfx/gdi.h"
#include "platform/gfx/window_surface.h"
#include "platform/testing/mouse_input.h"
#include "platform/testing/ui_driver.h"
#include "platform/text/gbk.h"
#include "platform/win/window.h"
#include "tolvic/testing/ui_fixture.h"

namespace {

using platform::testing::MouseAt;
using tolvic::CRoundButton;
using tolvic::CRoundCheckButton;
using tolvic::testing::Du;
using tolvic::testing::HostDialog;

constexpr UINT kHostTemplate = 61003;
constexpr int kFirst = 1081, kSecond = 1082, kThird = 1083, kOk = 1, kBefore = 1000;

// WS_GROUP on the first radio button starts the group and WS_GROUP on OK ends it, so the group
// walks see just the three radios. They begin as auto radio buttons, which gives the attaching
// code a real type to replace.
platform::ui::DialogTemplate HostTemplate() {
  return tolvic::testing::HostTemplate(
      kHostTemplate, 279, 150,
      {
          {"BUTTON", kBefore, "before", Du(30), Du(6), Du(60), Du(21), BS_PUSHBUTTON | WS_TABSTOP},
          {"BUTTON", kFirst, GBK_TEXT("不自动保存棋局，总是提示"), Du(30), Du(36), Du(231), Du(18),
           BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
          {"BUTTON", kSecond, GBK_TEXT("自动保存棋局，不再提示"), Du(30), Du(57), Du(231), Du(18),
           BS_AUTORADIOBUTTON},
          {"BUTTON", kThird, GBK_TEXT("不自动保存棋局，也不再提示"), Du(30), Du(78), Du(231),
           Du(18), BS_AUTORADIOBUTTON},
          {"BUTTON", kOk, "OK", Du(30), Du(111), Du(60), Du(21),
           BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP},
      });
}

class RoundCheckTest : public tolvic::testing::UiTest {
 protected:
  // A new dialog with new buttons.
  void Open() {
    // The old windows go first, while the button objects attached to them still exist.
    if (m_Hosts->m_hWnd) m_Hosts->DestroyWindow();
    m_Radios = std::make_unique<std::array<CRoundCheckButton, 3>>();
    m_Hosts = std::make_unique<HostDialog>(kHostTemplate);
    Host().exchange = [this](CDataExchange* dx) {
      DDX_Control(dx, kFirst, Radios()[0]);
      DDX_Control(dx, kSecond, Radios()[1]);
      DDX_Control(dx, kThird, Radios()[2]);
    };
    ASSERT_TRUE(Host().Create(kHostTemplate));
    // UpdateData runs the exchange above, in which DDX_Control attaches the buttons to the
    // dialog's controls, so it has to come before the first painting.
    Host().UpdateData(FALSE);
    Paint();
  }
  HostDialog& Host() { return *m_Hosts; }
  std::array<CRoundCheckButton, 3>& Radios() { return *m_Radios; }
  void Paint() { tolvic::testing::PaintAll(Host().m_hWnd); }
  // The index of the checked member, -1 for none and -2 for more than one, so a group with two
  // checks can't pass for a valid selection.
  int Checked() {
    int which = -1, count = 0;
    for (int i = 0; i < 3; ++i) {
      if (Radios()[i].GetCheck()) which = i, ++count;
    }
    return count > 1 ? -2 : which;
  }
  HWND Radio(int i) { return Radios()[i].m_hWnd; }
  // Dispatched as a queued message would be, since a plain SendMessage would bypass
  // PreTranslateMessage, where the arrow keys are handled.
  void Key(HWND focus, UINT message, int vk) {
    MSG msg{focus, message, static_cast<WPARAM>(vk), 1, 0, {0, 0}};
    platform::ui::DispatchUiMessage(msg);
  }

  // Declared before the host, so the template is registered before a dialog needs it and removed
  // after the host is gone.
  platform::ui::DialogTemplateRegistration m_Template{HostTemplate()};
  std::unique_ptr<HostDialog> m_Hosts = std::make_unique<HostDialog>(kHostTemplate);
  std::unique_ptr<std::array<CRoundCheckButton, 3>> m_Radios =
      std::make_unique<std::array<CRoundCheckButton, 3>>();
};

// The names count members from 1, the indices from 0. The three clicks must stay together and in
// order, because the test takes s - kClick1 as the index.
enum Step { kClick1, kClick2, kClick3, kPress2, kOut2, kIn2, kRelease2Out, kSpaceUp1, kDown, kUp };

struct Case {
  const char* name;
  int startChecked;  // -1 none
  int focus;         // member that has the focus at the start
  std::vector<Step> steps;
  int checked;
  std::vector<int> clicked;  // BN_CLICKED ids in order
  int pressed;               // member pressed at the end (-1 none)
};

// In the wrapping rows the walk stays inside the group: Down from index 2 reaches 0, and only the
// newly checked member notifies.
const Case kCases[] = {
    {"click checks and unchecks the rest", 0, 0, {kClick2}, 1, {kSecond}, -1},
    {"click on the checked one still notifies", 1, 1, {kClick2}, 1, {kSecond}, -1},
    {"press, leave: pressed look off, nothing checked", 0, 0, {kPress2, kOut2}, 0, {}, -1},
    {"press, leave, come back: pressed again", 0, 0, {kPress2, kOut2, kIn2}, 0, {}, 1},
    {"release outside changes nothing", 0, 0, {kPress2, kOut2, kRelease2Out}, 0, {}, -1},
    {"Space up without a press checks and notifies", 2, 0, {kSpaceUp1}, 0, {kFirst}, -1},
    {"Down on the last wraps to the first", 2, 2, {kDown}, 0, {kFirst}, -1},
    {"Up on the first wraps to the last", 0, 0, {kUp}, 2, {kThird}, -1},
    {"Down moves on", 0, 0, {kDown}, 1, {kSecond}, -1},
};

TEST_F(RoundCheckTest, EventTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Open();
    // The check comes before the focus, because focus landing on an unchecked member is handed to
    // a checked one. In the Space row, member 2 is checked and the focus given to member 0 moves
    // on to member 2; the key is therefore sent to member 0 by handle.
    if (c.startChecked >= 0) Radios()[c.startChecked].SetCheck(1);
    Radios()[c.focus].SetFocus();
    // Drops whatever the setup reported, so only the steps are counted.
    Host().commands.clear();
    // The buttons are 18 pixels high: y = 9 is inside, y = 40 is below the bottom edge.
    const POINT inside{40, 9}, outside{40, 40};
    for (Step s : c.steps) {
      switch (s) {
        case kClick1:
        case kClick2:
        case kClick3:
          platform::testing::MouseClickAt(Radio(s - kClick1), inside);
          break;
        case kPress2:
          MouseAt(Radio(1), inside, WM_LBUTTONDOWN);
          break;
        case kOut2:
          MouseAt(Radio(1), outside, WM_MOUSEMOVE);
          break;
        case kIn2:
          MouseAt(Radio(1), inside, WM_MOUSEMOVE);
          break;
        case kRelease2Out:
          MouseAt(Radio(1), outside, WM_LBUTTONUP);
          break;
        case kSpaceUp1:
          Key(Radio(0), WM_KEYUP, VK_SPACE);
          break;
        case kDown:
          // Arrow keys go to the member that really has the focus, as they would from a keyboard.
          Key(GetFocus(), WM_KEYDOWN, VK_DOWN);
          break;
        case kUp:
          Key(GetFocus(), WM_KEYDOWN, VK_UP);
          break;
      }
    }
    EXPECT_EQ(Checked(), c.checked);
    std::vector<int> clicked;
    for (const auto& cmd : Host().commands) {
      if (cmd.code == BN_CLICKED) clicked.push_back(cmd.id);
    }
    EXPECT_EQ(clicked, c.clicked);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Radios()[i].IsPressed(), i == c.pressed ? 1 : 0) << i;
    // A row may end with the button still pressed and holding the mouse; the next row must not
    // inherit that capture.
    ReleaseCapture();
    Host().DestroyWindow();
  }
}

TEST_F(RoundCheckTest, ArrowsMoveTheFocusWithTheSelection) {
  Open();
  Radios()[0].SetCheck(1);
  Radios()[0].SetFocus();
  // The button moves the check and returns FALSE, so the dialog goes on to handle the same key and
  // moves the focus.
  Key(Radio(0), WM_KEYDOWN, VK_DOWN);
  EXPECT_EQ(GetFocus(), Radio(1));
  EXPECT_EQ(Checked(), 1);
}

TEST_F(RoundCheckTest, FocusLandingOnAnUncheckedMemberGoesToTheCheckedOne) {
  Open();
  Radios()[1].SetCheck(1);
  ::SetFocus(Host().GetDlgItem(kBefore)->m_hWnd);
  Key(GetFocus(), WM_KEYDOWN, VK_TAB);  // Tab lands on the group's first member
  // Member 0 is neither checked nor pressed when the focus arrives, so it walks on and finds
  // member 1.
  EXPECT_EQ(GetFocus(), Radio(1));
  // A press takes the focus without handing it on.
  MouseAt(Radio(2), POINT{40, 9}, WM_LBUTTONDOWN);
  // Member 1 is still checked here; the pressed state, set before SetFocus, is what keeps the
  // focus on member 2.
  EXPECT_EQ(GetFocus(), Radio(2));
  ReleaseCapture();
}

TEST_F(RoundCheckTest, AttachingMakesTheButtonOwnerDrawnNotOred) {
  Open();
  for (int i = 0; i < 3; ++i) {
    // The whole type field is compared, so a leftover bit of the radio type would show.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(Radio(i), GWL_STYLE)) & BS_TYPEMASK,
              static_cast<DWORD>(BS_OWNERDRAW));
  }
  // Losing this bit would join the radios to the controls before them.
  EXPECT_TRUE(GetWindowLongPtrA(Radio(0), GWL_STYLE) & WS_GROUP);
}

TEST_F(RoundCheckTest, SetCheckWithTheSameValueRedrawsNothing) {
  Open();
  Radios()[0].SetCheck(1);
  // Painting uses up the area that SetCheck invalidated, so the checks below start with nothing
  // pending.
  Paint();
  RECT area{};
  bool erase = false;
  EXPECT_FALSE(platform::win::GetInvalidArea(Radio(0), area, erase));
  Radios()[0].SetCheck(1);
  EXPECT_FALSE(platform::win::GetInvalidArea(Radio(0), area, erase));
  Radios()[0].SetCheck(0);
  ASSERT_TRUE(platform::win::GetInvalidArea(Radio(0), area, erase));
  // Only the mark (client height 18: top 2) is redrawn, with erasing.
  EXPECT_EQ(area.left, 1);
  // From MarkRect: ((18 - 12) >> 1) - 1 = 2 for the top, and 2 + 12 = 14 for the bottom.
  EXPECT_EQ(area.top, 2);
  EXPECT_EQ(area.right, 13);
  EXPECT_EQ(area.bottom, 14);
  EXPECT_TRUE(erase);
}

// Exact pixels of the mark, relative to its top-left corner (client (1, 2)).
struct PixelCase {
  const char* name;
  bool checked, disabled, pressed;
  std::vector<std::pair<POINT, CRoundButton::Colour>> pixels;
};

TEST_F(RoundCheckTest, MarkPixels) {
  using C = CRoundButton;
  // The checked row reads the ring through the turn: (9, 5) comes from (2, 6) on a highlight
  // stroke, and (2, 5) from (9, 6) on a face-shadow stroke. In the disabled rows the points inside
  // show the plain face, since no ring is drawn over it.
  const PixelCase cases[] = {
      {"unchecked",
       false,
       false,
       false,
       {{{2, 2}, C::kFace},
        {{2, 5}, C::kHighlight},
        {{3, 3}, C::kLight},
        {{1, 3}, C::kShadowDark},
        {{0, 3}, C::kShadow},
        {{11, 8}, C::kShadow}}},
      {"checked: ring turned, shadow-dark kept, dot",
       true,
       false,
       false,
       {{{9, 9}, C::kFace},
        {{2, 2}, C::kShadowDark},
        {{9, 5}, C::kHighlight},
        {{2, 5}, C::kFaceShadow},
        {{5, 5}, C::kDark},
        {{0, 3}, C::kShadow}}},
      {"disabled: no ring, face-shadow corners",
       false,
       true,
       false,
       {{{2, 2}, C::kFace},
        {{2, 5}, C::kFace},
        {{3, 5}, C::kFace},
        {{0, 3}, C::kFaceShadow},
        {{8, 11}, C::kFaceShadow}}},
      {"disabled and checked: a shadow dot",
       true,
       true,
       false,
       {{{5, 5}, C::kShadow}, {{0, 8}, C::kFaceShadow}}},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    Radios()[0].SetCheck(c.checked ? 1 : 0);
    if (c.disabled) Radios()[0].EnableWindow(FALSE);
    // SetCheck(0) on a new button changes nothing and so invalidates nothing; the redraw is asked
    // for here in every case.
    Radios()[0].Invalidate();
    Paint();
    const auto s = platform::gfx::WindowSurface(Radio(0));
    for (const auto& [p, colour] : c.pixels) {
      const COLORREF want = Radios()[0].ColourOf(colour);
      const uint32_t got = s->At(1 + p.x, 2 + p.y);
      // The surface keeps red in bits 16 to 23 and a COLORREF keeps it in the lowest byte, so the
      // channels are reordered before the comparison.
      const COLORREF gotRef = RGB((got >> 16) & 0xFF, (got >> 8) & 0xFF, got & 0xFF);
      EXPECT_EQ(gotRef, want) << p.x << "," << p.y;
    }
    Host().DestroyWindow();
  }
}

// With channels below 40, darkening loses information: a red of 20 drops to 0, and adding 40 back
// would give 40. Only restoring a saved copy passes this test.
TEST_F(RoundCheckTest, PressesLeaveTheColoursAsTheyWereUnderADarkScheme) {
  const INT indices[] = {COLOR_BTNFACE, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DLIGHT};
  const COLORREF dark[] = {RGB(20, 35, 10), RGB(5, 10, 30), RGB(39, 60, 0), RGB(30, 30, 30)};
  // Read before the scheme changes, so the last line can put it back.
  const COLORREF before[] = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW),
                             GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DLIGHT)};
  SetSysColors(4, indices, dark);
  Open();
  // Makes the button read the colours again and rebuild its pens through OnSysColorChange.
  Radios()[1].SendMessage(WM_SYSCOLORCHANGE);
  std::array<COLORREF, CRoundButton::kColours> colours{};
  for (int i = 0; i < CRoundButton::kColours; ++i)
    colours[i] = Radios()[1].ColourOf(static_cast<CRoundButton::Colour>(i));
  EXPECT_EQ(colours[CRoundButton::kFace], RGB(20, 35, 10));
  // Repeated, so that even a small drift per press would add up.
  for (int n = 0; n < 5; ++n) {
    MouseAt(Radio(1), POINT{40, 9}, WM_LBUTTONDOWN);
    // The colours are darkened only inside the drawing, so without a paint while pressed the loop
    // would prove nothing.
    Paint();  // drawn pressed: darker
    MouseAt(Radio(1), POINT{40, 9}, WM_LBUTTONUP);
    Paint();
  }
  for (int i = 0; i < CRoundButton::kColours; ++i)
    EXPECT_EQ(Radios()[1].ColourOf(static_cast<CRoundButton::Colour>(i)), colours[i]) << i;
  // The pressed drawing used the darker colours, floored at 0: the turned face pixel.
  MouseAt(Radio(1), POINT{40, 9}, WM_LBUTTONDOWN);
  Paint();
  const auto s = platform::gfx::WindowSurface(Radio(1));
  // The face pixel (2, 2) of the mark, turned to (9, 9) because the button is pressed; 1 and 2 are
  // the mark's offset in the client area.
  const uint32_t face = s->At(1 + 9, 2 + 9);
  EXPECT_EQ(face & 0xFFFFFF, 0x000000u);  // RGB(20, 35, 10) - 40 per channel, floored
  ReleaseCapture();
  // System colours are shared by the whole process, so later tests would otherwise run under the
  // dark scheme.
  SetSysColors(4, indices, before);
}

}  // namespace

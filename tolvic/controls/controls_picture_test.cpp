// One picture of every control in its states, on the dialogs' tiled background, written to
// build/<preset>/test-work/tolvic/controls.png for a person to look at: image buttons in their
// four looks, labels that fit, wrap and drop their rest, round radios unchecked, checked,
// pressed, disabled and disabled checked, a group frame and a transparent static.
#include <gtest/gtest.h>

#include <array>

#include "platform/gfx/image_codec.h"
#include "platform/gfx/window_surface.h"
#include "platform/testing/mouse_input.h"
#include "platform/testing/ui_driver.h"
#include "platform/text/gbk.h"
#include "platform/ui/window_capture.h"
#include "tolvic/controls/image_button.h"
#include "tolvic/controls/label.h"
#include "hosts/tolvic/library/image.h"
#include "tolvic/controls/resource_module.h"
#include "tolvic/controls/round_button.h"
#include "tolvic/controls/text_button.h"
#include "tolvic/controls/transparent_static.h"
#include "tolvic/testing/ui_fixture.h"

namespace {

using tolvic::testing::Du;

constexpr UINT kSheet = 61004;

// A dialog whose background is the dialogs' tile, as the countdown dialogs paint it.
class TiledHost : public tolvic::testing::HostDialog {
 public:
  TiledHost() : HostDialog(kSheet) {}

 protected:
  BOOL OnEraseBkgnd(CDC* dc) {
    RECT r{};
    GetClientRect(&r);
    CImage tile;
    if (tile.LoadBitmapA(440, tolvic::ResourceModule())) {
      tile.TitleDrawImage(dc->GetSafeHdc(), 0, 0, r.right, r.bottom);
    }
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TiledHost, tolvic::testing::HostDialog)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

platform::ui::DialogTemplate SheetTemplate() {
  platform::ui::DialogTemplate t = tolvic::testing::HostTemplate(kSheet, 480, 330, {});
  for (int i = 0; i < 4; ++i) {
    t.controls.push_back(
        {"BUTTON", 100 + i, "", Du(12 + 75 * i), Du(12), Du(69), Du(30), BS_OWNERDRAW});
    t.controls.push_back(
        {"BUTTON", 110 + i, "", Du(12 + 75 * i), Du(48), Du(24), Du(24), BS_OWNERDRAW});
  }
  for (int i = 0; i < 3; ++i) {
    t.controls.push_back({"STATIC", 200 + i, "", Du(12), Du(87 + 33 * i), Du(180), Du(27), SS_LEFT,
                          WS_EX_TRANSPARENT});
  }
  const char* radios[] = {"未选", "已选", "按下", "禁用", "禁用已选"};
  for (int i = 0; i < 5; ++i) {
    t.controls.push_back({"BUTTON", 300 + i, platform::text::Utf8ToGbk(radios[i]), Du(255),
                          Du(87 + 24 * i), Du(120), Du(18),
                          BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0)});
  }
  t.controls.push_back({"BUTTON", 400, GBK_TEXT("设定先后手"), Du(12), Du(195), Du(225), Du(60),
                        BS_GROUPBOX | WS_GROUP, WS_EX_TRANSPARENT});
  t.controls.push_back({"STATIC", 401, GBK_TEXT("如果不同意这个时间规则的话则自动退出本桌！"),
                        Du(255), Du(213), Du(210), Du(39), SS_LEFT, WS_EX_TRANSPARENT});
  return t;
}

class ControlsPicture : public tolvic::testing::UiTest {};

TEST_F(ControlsPicture, EveryControlInItsStates) {
  platform::ui::DialogTemplateRegistration reg(SheetTemplate());
  TiledHost host;
  std::array<tolvic::CImageButton, 8> buttons;
  std::array<tolvic::CLabel, 3> labels;
  std::array<tolvic::CRoundCheckButton, 5> radios;
  tolvic::CTextButton frame;
  tolvic::CTransparentStatic warning;
  host.exchange = [&](CDataExchange* dx) {
    for (int i = 0; i < 4; ++i) {
      DDX_Control(dx, 100 + i, buttons[i]);
      DDX_Control(dx, 110 + i, buttons[4 + i]);
    }
    for (int i = 0; i < 3; ++i) DDX_Control(dx, 200 + i, labels[i]);
    for (int i = 0; i < 5; ++i) DDX_Control(dx, 300 + i, radios[i]);
    DDX_Control(dx, 400, frame);
    DDX_Control(dx, 401, warning);
  };
  ASSERT_TRUE(host.Create(kSheet));
  host.UpdateData(FALSE);
  for (int i = 0; i < 4; ++i) {
    buttons[i].LoadImages(444, 441, 442, 443, -1);
    buttons[4 + i].LoadImages(229, 227, 228, 226, -1);
  }
  warning.SetTextColor(RGB(200, 0, 0));
  radios[1].SetCheck(1);
  radios[4].SetCheck(1);
  radios[3].EnableWindow(FALSE);
  radios[4].EnableWindow(FALSE);
  buttons[3].EnableWindow(FALSE);
  buttons[7].EnableWindow(FALSE);
  tolvic::testing::PaintAll(host.m_hWnd);

  const char* texts[] = {"李四 得分: 1200", "如果走这步则双方长不变判和，真的要这样走吗？",
                         "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz"};
  for (int i = 0; i < 3; ++i) labels[i].SetText(platform::text::Utf8ToGbk(texts[i]));
  // The pressed radio holds the capture while it is drawn.
  platform::testing::MouseAt(radios[2].m_hWnd, POINT{5, 5}, WM_LBUTTONDOWN);
  tolvic::testing::PaintAll(host.m_hWnd);
  EXPECT_EQ(radios[2].IsPressed(), 1);
  platform::gfx::Surface picture = platform::ui::CaptureWindow(host.m_hWnd);
  ReleaseCapture();

  // The mouse looks need the capture one button at a time: each is taken from the button's
  // surface while it shows, and put into the picture where the button stands.
  auto keep = [&](tolvic::CImageButton& b) {
    RECT r{};
    b.GetWindowRect(&r);
    host.ScreenToClient(&r);
    const auto surface = platform::gfx::WindowSurface(b.m_hWnd);
    picture.CopyFrom(*surface, surface->Bounds(), r.left, r.top);
  };
  for (int row : {0, 4}) {
    platform::testing::MouseAt(buttons[row + 1].m_hWnd, POINT{5, 5});
    EXPECT_EQ(buttons[row + 1].GetLook(), tolvic::CImageButton::kHover);
    keep(buttons[row + 1]);
    platform::testing::MouseAt(buttons[row + 2].m_hWnd, POINT{5, 5});
    platform::testing::MouseAt(buttons[row + 2].m_hWnd, POINT{5, 5}, WM_LBUTTONDOWN);
    EXPECT_EQ(buttons[row + 2].GetLook(), tolvic::CImageButton::kPressed);
    keep(buttons[row + 2]);
    ReleaseCapture();
    EXPECT_EQ(buttons[row + 2].GetLook(), tolvic::CImageButton::kNormal);
  }
  const std::string path = tolvic::testing::TestPicturePath("controls");
  std::string error;
  ASSERT_FALSE(picture.Empty());
  ASSERT_TRUE(platform::gfx::SavePngFile(path, picture, error)) << error;
  // The radio marks six times as large, pixel for pixel.
  const int x0 = 255, y0 = 87, w = 80, h = 120, zoom = 6;
  platform::gfx::Surface marks(w * zoom, h * zoom);
  for (int y = 0; y < h * zoom; ++y) {
    for (int x = 0; x < w * zoom; ++x) marks.Set(x, y, picture.At(x0 + x / zoom, y0 + y / zoom));
  }
  ASSERT_TRUE(platform::gfx::SavePngFile(tolvic::testing::TestPicturePath("controls-radios-x6"),
                                         marks, error))
      << error;
}

}  // namespace

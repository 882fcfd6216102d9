// The hall's skinned widgets: a ZIDDialog run modally under virtual time (ended by its timer
// or by a click on its skinned button), the skin colours, fonts taking GBK, the hall's box.
#include <gtest/gtest.h>

#include "hosts/hall/host/host_test_fixture.h"
#include "hosts/hall/host/zid_dialog.h"
#include "hosts/hall/host/zid_font.h"
#include "hosts/hall/host/zid_message.h"
#include "hosts/hall/host/zid_normal_button.h"
#include "platform/clock/clock.h"
#include "platform/gfx/gdi.h"
#include "platform/gfx/image_codec.h"
#include "platform/testing/message_box_script.h"
#include "platform/testing/ui_driver.h"
#include "platform/text/gbk.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/gdi_classes.h"
#include "platform/ui/window_capture.h"

namespace {

using hall_host::test::HostTest;

constexpr UINT kTemplate = 9101;

// Runs during static initialisation, so the template is registered before a test constructs a
// dialog with its id.
const platform::ui::DialogTemplateRegistration kRegistration([] {
  platform::ui::DialogTemplate t;
  t.id = kTemplate;
  t.style = WS_POPUP | WS_VISIBLE;
  // At base units of 6 by 13 pixels, 274 * 6 / 4 = 411 and 163 * 13 / 8 = 264.9, cut to 264.
  t.cx = 274;  // 411 x 264 pixels in "MS Shell Dlg" 8
  t.cy = 163;
  t.fontFace = "MS Shell Dlg";
  t.fontPoints = 8;
  return t;
}());

// A dialog that closes by itself after five seconds (answer 2) or on its button (answer 1).
class TimedDialog : public ZID::ZIDDialog {
 public:
  TimedDialog()
      : ZIDDialog("common\\default.ini", GBK_TEXT("象棋棋局设置").c_str(), kTemplate, nullptr,
                  0x3C3C24) {}
  int OnCreate(LPCREATESTRUCT cs) {
    // The base goes first, and -1 from either step abandons the window's creation.
    if (ZIDDialog::OnCreate(cs) == -1) return -1;
    // Id 50 is what the message map ties to OnOkButton and what the tests click.
    if (!m_Ok.LoadButton("common\\button.bmp", 324, 69, this, 50, 0, 0xFF00FF, 1)) return -1;
    m_Ok.SetBtnText(GBK_TEXT("确定").c_str());
    return 0;
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetTimer(123, 1000);
    return TRUE;
  }
  void OnTimer(UINT_PTR id) {
    // Counts 4, 3, 2, 1, 0 and closes on the fifth tick, about 5000 ms after the timer starts.
    if (id == 123 && --m_Left <= 0) EndDialog(2);
  }
  void OnOkButton() { EndDialog(1); }
  int m_Left = 5;
  ZID::ZIDNormalButton m_Ok;
  DECLARE_MESSAGE_MAP()
};

// Naming ZIDDialog as the base passes messages not listed here on to its map.
BEGIN_MESSAGE_MAP(TimedDialog, ZID::ZIDDialog)
ON_WM_CREATE()
ON_WM_TIMER()
ON_BN_CLICKED(50, OnOkButton)
END_MESSAGE_MAP()

class ZidTest : public HostTest {
 public:
  void SetUp() override {
    HostTest::SetUp();
    WriteText("common/default.ini", "[ZIDDialog]\nBackColor=0x112233\nTitleBarColor=0x445566\n");
    // Four looks of 72 by 30 pixels.
    platform::gfx::Surface looks(288, 30);
    for (int x = 0; x < 288; ++x) {
      for (int y = 0; y < 30; ++y) {
        // The top two rows hold the magenta that LoadButton is told to leave out. Below them each
        // look has its own blue: 0x20, 0x40, 0x60 and 0x80, so a pixel tells which look was drawn.
        looks.Set(x, y, y < 2 ? 0xFFFF00FFu : 0xFF000000u | (0x20u * static_cast<uint32_t>(x / 72 + 1)));
      }
    }
    WriteBytes("common/button.bmp", platform::gfx::EncodeBmp24(looks));
  }
};

TEST_F(ZidTest, ModalDialogEndsByItsTimerUnderVirtualTime) {
  TimedDialog dialog;
  const DWORD start = GetTickCount();
  EXPECT_EQ(dialog.DoModal(), 2);
  EXPECT_GE(GetTickCount() - start, 5000u);
  // The upper bound shows that the dialog did not wait for a sixth tick.
  EXPECT_LT(GetTickCount() - start, 6000u);
}

TEST_F(ZidTest, ModalDialogEndsByAClickOnItsSkinnedButton) {
  TimedDialog dialog;
  platform::testing::ModalScript script;
  platform::gfx::Surface seen;
  std::string caption;
  // Registered before DoModal, which returns only when the dialog has ended.
  script.Answer(kTemplate, [&](HWND hwnd) {
    // The picture and caption are taken before the click, as the click ends the dialog.
    seen = platform::ui::CaptureWindow(hwnd);
    caption = platform::testing::WindowText(hwnd);
    EXPECT_TRUE(platform::testing::ClickControl(hwnd, 50));
  });
  const DWORD start = GetTickCount();
  EXPECT_EQ(dialog.DoModal(), 1);
  // Under 1000 ms means that the click closed it before the first timer tick.
  EXPECT_LT(GetTickCount() - start, 1000u);
  EXPECT_EQ(caption, GBK_TEXT("象棋棋局设置"));
  // The skin's colours (COLORREF 0x112233 is RGB 33 22 11), the button's normal look with its
  // transparent top rows showing the background.
  EXPECT_EQ(seen.At(200, 150) & 0xFFFFFF, 0x332211u);
  // Row 10 lies in the title bar: COLORREF 0x445566 reads as 0x665544 in the surface.
  EXPECT_EQ(seen.At(200, 10) & 0xFFFFFF, 0x665544u);
  // The button stands at (324, 69), so this is its pixel (6, 20), in the first look and below the
  // transparent rows.
  EXPECT_EQ(seen.At(330, 69 + 20) & 0xFFFFFF, 0x000020u);
  EXPECT_EQ(seen.At(330, 69) & 0xFFFFFF, 0x332211u);
}

TEST_F(ZidTest, WithoutItsSkinTheDialogKeepsTheDefaultColours) {
  // Removed before the dialog is constructed, so no step of it can find the file.
  std::filesystem::remove(m_Dir / "common/default.ini");
  TimedDialog dialog;
  platform::testing::ModalScript script;
  platform::gfx::Surface seen;
  script.Answer(kTemplate, [&](HWND hwnd) {
    seen = platform::ui::CaptureWindow(hwnd);
    platform::testing::ClickControl(hwnd, 50);
  });
  EXPECT_EQ(dialog.DoModal(), 1);
  // The constructor's COLORREF 0x3C3C24 with red and blue swapped.
  EXPECT_EQ(seen.At(200, 150) & 0xFFFFFF, 0x243C3Cu);
  EXPECT_EQ(m_Capture->Count("host", platform::diag::Level::Warn, "default.ini"), 1u);
}

TEST_F(ZidTest, LoadButtonAnswersZeroForAPictureItCannotRead) {
  WriteText("common/not_a_picture.bmp", "hello");
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  // The two names fail at different steps: the first when the file is opened, the second when it
  // is decoded as a BMP.
  for (const char* name : {"common\\missing.bmp", "common\\not_a_picture.bmp"}) {
    ZID::ZIDNormalButton button;
    EXPECT_EQ(button.LoadButton(name, 0, 0, &parent, 50, 0, 0xFF00FF, 1), 0) << name;
    // A picture that fails must not leave a window behind.
    EXPECT_EQ(button.m_hWnd, nullptr);
  }
  ZID::ZIDNormalButton button;
  // Also checks that the name is found in another letter case and with a backslash.
  EXPECT_EQ(button.LoadButton("COMMON\\Button.BMP", 0, 0, &parent, 50, 0, 0xFF00FF, 1), 1);
  CRect r;
  button.GetWindowRect(&r);
  // A quarter of the strip's 288 pixels.
  EXPECT_EQ(r.Width(), 72);
  EXPECT_EQ(r.Height(), 30);
  parent.DestroyWindow();
}

TEST_F(ZidTest, FontsDrawGbkText) {
  HDC screen = GetDC(nullptr);
  // Draws the same text through ZIDFont or by plain GDI calls, on equal black bitmaps, for
  // comparison.
  auto draw = [&](bool zid) {
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 80, 20);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 80, 20};
    HBRUSH black = CreateSolidBrush(0);
    FillRect(dc, &all, black);
    DeleteObject(black);
    const std::string text = GBK_TEXT("时间设置：");
    ZID::ZIDFont font;
    // The stored colour differs from the one drawn with, so the picture shows that DrawTextW uses
    // its own argument.
    EXPECT_TRUE(font.CreateFontW(GBK_TEXT("宋体").c_str(), 18, FALSE, 0xFF0000FF));
    if (zid) {
      CDC wrap;
      wrap.Attach(dc);
      font.DrawTextW(&wrap, text.c_str(), 2, 1, 0x00FFFF);
      // Detached so that the wrapper does not delete a DC which is still used below.
      wrap.Detach();
    } else {
      SelectObject(dc, font.GetHandle());
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, 0x00FFFF);
      TextOutA(dc, 2, 1, text.c_str(), static_cast<int>(text.size()));
    }
    // Copied while the bitmap is still selected, before it is deleted.
    platform::gfx::Surface out = *platform::gfx::DcSurface(dc);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return out;
  };
  const platform::gfx::Surface zid = draw(true);
  EXPECT_EQ(zid, draw(false));
  int lit = 0;
  for (int y = 0; y < 20; ++y) {
    // COLORREF 0x00FFFF has red and green full, which the surface holds as 0xFFFF00.
    for (int x = 0; x < 80; ++x) lit += (zid.At(x, y) & 0xFFFFFF) == 0xFFFF00u ? 1 : 0;
  }
  // Two blank pictures would be equal too, so some pixels must carry the text colour.
  EXPECT_GT(lit, 20);
  ReleaseDC(nullptr, screen);
}

TEST_F(ZidTest, TheHallsBoxAnswersOneForTheFirstButton) {
  struct Case {
    int buttons, defaultButton, scripted;
    UINT type;
    int answer;
  } cases[] = {
      {0x11, 1, IDOK, MB_OK, 1},
      {0x12, 2, IDOK, MB_OKCANCEL | MB_DEFBUTTON2, 1},
      {0x12, 2, IDCANCEL, MB_OKCANCEL | MB_DEFBUTTON2, 2},
      {0x12, 1, IDCANCEL, MB_OKCANCEL, 2},
  };
  for (const auto& c : cases) {
    // A fresh script for each case, so Shown() holds just that case's box.
    platform::testing::MessageBoxScript script;
    script.Answer(c.scripted);
    // Ten seconds takes the timed branch. In the second case OK answers 1 although the default
    // button is 2.
    EXPECT_EQ(ZID::BBMessage(GBK_TEXT("对将,是否继续?").c_str(), GBK_TEXT("象棋").c_str(), 0xD510D,
                             10, c.buttons, c.defaultButton),
              c.answer);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(script.Shown()[0].type, c.type);
    EXPECT_EQ(script.Shown()[0].caption, GBK_TEXT("象棋"));
  }
}

}  // namespace

// CImageButton through the mouse as the player moves it (hit test first): a table of event
// sequences with the look, the bitmap on the button's surface, the clicks and the capture
// each ends with; bitmap ids in the order normal, hover, pressed, disabled, not ascending.
#include "tolvic/controls/image_button.h"

#include <gtest/gtest.h>

#include "platform/diag/diag_capture.h"
#include "platform/gfx/window_surface.h"
#include "platform/testing/mouse_input.h"
#include "platform/text/gbk.h"
#include "tolvic/testing/ui_fixture.h"

namespace {

using platform::testing::MouseAt;
using tolvic::CImageButton;
using tolvic::testing::Du;
using tolvic::testing::HostDialog;

constexpr UINT kHostTemplate = 61001;
constexpr int kButton = 1113;
constexpr int kOther = 1000;

platform::ui::DialogTemplate HostTemplate() {
  return tolvic::testing::HostTemplate(
      kHostTemplate, 300, 150,
      {
          {"BUTTON", kButton, "", Du(30), Du(30), Du(60), Du(24), BS_OWNERDRAW | WS_TABSTOP},
          {"BUTTON", kOther, "", Du(150), Du(30), Du(60), Du(24), BS_OWNERDRAW | WS_TABSTOP},
      });
}

enum Event { kMoveIn, kMoveOut, kDown, kUp, kUpOutside, kDisable, kEnable, kPaint };

struct Case {
  const char* name;
  std::vector<Event> events;
  CImageButton::Look look;
  int drawn;  // the bitmap the button shows at the end
  int clicks;
  int capture;  // 1 the button holds the capture, 0 it does not, -1 not asked
};

// The playback panel's ">>" set: normal 229, hover 227, pressed 228, disabled 226.
const Case kCases[] = {
    {"hover", {kMoveIn}, CImageButton::kHover, 227, 0, 1},
    {"leave", {kMoveIn, kMoveOut}, CImageButton::kNormal, 229, 0, 0},
    {"press", {kMoveIn, kDown}, CImageButton::kPressed, 228, 0, 1},
    {"click ends normal", {kMoveIn, kDown, kUp}, CImageButton::kNormal, 229, 1, 0},
    {"click then over again", {kMoveIn, kDown, kUp, kMoveIn}, CImageButton::kHover, 227, 1, 1},
    {"press, leave, release",
     {kMoveIn, kDown, kMoveOut, kUpOutside},
     CImageButton::kNormal,
     229,
     0,
     0},
    // Whether disabling lets the capture go is the window service's business.
    {"disable shows at once", {kMoveIn, kDisable}, CImageButton::kDisabled, 226, 0, -1},
    {"disabled ignores the mouse",
     {kDisable, kMoveIn, kDown, kUp, kPaint},
     CImageButton::kDisabled,
     226,
     0,
     0},
    {"enable again", {kDisable, kMoveIn, kEnable}, CImageButton::kNormal, 229, 0, 0},
    {"a paint ends the hover look", {kMoveIn, kPaint}, CImageButton::kNormal, 229, 0, 1},
};

class ImageButtonTest : public tolvic::testing::UiTest {
 protected:
  void Open() {
    m_Host.exchange = [this](CDataExchange* dx) {
      DDX_Control(dx, kButton, m_Button);
      DDX_Control(dx, kOther, m_Other);
    };
    ASSERT_TRUE(m_Host.Create(kHostTemplate));
    m_Host.UpdateData(FALSE);
    m_Button.LoadImages(229, 227, 228, 226, -1);
    m_Other.LoadImages(444, 441, 442, 443, -1);
    m_Host.UpdateWindow();
  }

  void Run(Event e) {
    const POINT centre{11, 11};
    const POINT outside{250, 120};  // in the host
    switch (e) {
      case kMoveIn:
        MouseAt(m_Button.m_hWnd, centre);
        break;
      case kMoveOut:
        MouseAt(m_Host.m_hWnd, outside);
        break;
      case kDown:
        MouseAt(m_Button.m_hWnd, centre, WM_LBUTTONDOWN);
        break;
      case kUp:
        MouseAt(m_Button.m_hWnd, centre, WM_LBUTTONUP);
        break;
      case kUpOutside:
        MouseAt(m_Host.m_hWnd, outside, WM_LBUTTONUP);
        break;
      case kDisable:
        m_Button.EnableWindow(FALSE);
        break;
      case kEnable:
        m_Button.EnableWindow(TRUE);
        break;
      case kPaint:
        m_Button.Invalidate();
        m_Button.UpdateWindow();
        break;
    }
  }

  // The button's own surface shows exactly bitmap `id`.
  bool Shows(int id) {
    const auto surface = platform::gfx::WindowSurface(m_Button.m_hWnd);
    const platform::gfx::Surface bitmap = tolvic::testing::SkinBitmap(id);
    if (!surface || bitmap.Empty()) return false;
    for (int y = 0; y < bitmap.Height(); ++y) {
      for (int x = 0; x < bitmap.Width(); ++x) {
        if ((surface->At(x, y) & 0xFFFFFF) != (bitmap.At(x, y) & 0xFFFFFF)) return false;
      }
    }
    return true;
  }

  platform::ui::DialogTemplateRegistration m_Template{HostTemplate()};
  HostDialog m_Host{kHostTemplate};
  CImageButton m_Button;
  CImageButton m_Other;
};

TEST_F(ImageButtonTest, EventTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Open();
    for (Event e : c.events) Run(e);
    EXPECT_EQ(m_Button.GetLook(), c.look);
    EXPECT_EQ(m_Button.CurrentImageId(), c.drawn);
    EXPECT_TRUE(Shows(c.drawn));
    EXPECT_EQ(m_Host.Clicks(kButton), c.clicks);
    if (c.capture >= 0) {
      EXPECT_EQ(GetCapture() == m_Button.m_hWnd, c.capture == 1);
    }
    ReleaseCapture();
    m_Host.DestroyWindow();
    m_Host.commands.clear();
  }
}

TEST_F(ImageButtonTest, TakesTheNormalBitmapsSizeAndKeepsItsCorner) {
  Open();
  RECT r{};
  m_Button.GetWindowRect(&r);
  m_Host.ScreenToClient(&r);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right - r.left, 22);
  EXPECT_EQ(r.bottom - r.top, 22);
  // A negative normal or hover id changes nothing at all.
  m_Button.LoadImages(-1, 441, 442, 443, -1);
  m_Button.LoadImages(444, -1, 442, 443, -1);
  m_Button.GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, 22);
  EXPECT_EQ(m_Button.CurrentImageId(), 229);
  // Loading again replaces the set and the size.
  m_Button.LoadImages(444, 441, 442, 443, -1);
  m_Button.GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, 68);
  EXPECT_EQ(r.bottom - r.top, 30);
}

TEST_F(ImageButtonTest, LooksWithoutABitmapShowTheNormalOne) {
  Open();
  m_Button.LoadImages(229, 227, -1, -5, -1);
  Run(kMoveIn);
  Run(kDown);
  EXPECT_EQ(m_Button.GetLook(), CImageButton::kPressed);
  EXPECT_TRUE(Shows(229));
  Run(kDisable);
  EXPECT_EQ(m_Button.GetLook(), CImageButton::kDisabled);
  EXPECT_TRUE(Shows(229));
  ReleaseCapture();
}

TEST_F(ImageButtonTest, AMissingBitmapDrawsNothing) {
  Open();
  Run(kMoveIn);
  ASSERT_TRUE(Shows(227));
  ReleaseCapture();
  ASSERT_TRUE(Shows(229));  // the capture gone, the normal look is back
  // A set whose bitmaps are not in the module: the surface keeps what it showed, one line is
  // logged for the drawing, nothing breaks.
  platform::diag::ScopedCapture log;
  m_Button.LoadImages(9001, 9002, 9003, 9004, -1);
  Run(kMoveIn);
  EXPECT_EQ(m_Button.GetLook(), CImageButton::kHover);
  EXPECT_TRUE(Shows(229));
  EXPECT_EQ(log.Count("host", platform::diag::Level::Warn, "9002"), 1u);
  ReleaseCapture();
}

}  // namespace

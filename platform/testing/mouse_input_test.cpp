// Test mouse moves routed as the live window routes them: hit test and cursor first, a
// capture taken in the hit test wins, non-client hits get no client message.
#include "platform/testing/mouse_input.h"

#include <gtest/gtest.h>

#include "platform/win/test_window.h"

namespace {

using platform::testing::MouseAt;
using platform::testing::MouseClickAt;
using platform::win::test::Handler;
using platform::win::test::Recorder;

class MouseInputTest : public platform::win::test::WindowFixture {};

TEST_F(MouseInputTest, HitTestAndCursorComeBeforeTheMove) {
  Recorder rec({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
  Handler top = rec.For("top"), child = rec.For("child");
  auto scope = Scope();
  HWND t = Make(&top, nullptr, WS_VISIBLE | WS_POPUP, 0, {100, 100, 400, 300});
  HWND c = Make(&child, t, WS_VISIBLE, 7, {20, 20, 120, 70});
  EXPECT_EQ(MouseAt(c, POINT{5, 5}), c);
  // The child's default cursor handling asks its parent first, as on the original platform.
  EXPECT_EQ(rec.Log(), (std::vector<std::string>{"child:WM_NCHITTEST", "child:WM_SETCURSOR",
                                                 "top:WM_SETCURSOR", "child:WM_MOUSEMOVE"}));
  rec.Clear();
  EXPECT_EQ(MouseClickAt(t, POINT{200, 150}), t);
  EXPECT_EQ(rec.Log().size(), 9u);
  EXPECT_EQ(rec.Log().back(), "top:WM_LBUTTONUP");
}

TEST_F(MouseInputTest, ACaptureTakenInTheHitTestGetsTheMessage) {
  Recorder rec({WM_NCHITTEST, WM_MOUSEMOVE});
  Handler log = rec.For("other");
  Handler grabber = [&rec](HWND hwnd, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
    rec.For("grabber")(hwnd, m, w, l);
    if (m == WM_NCHITTEST) SetCapture(hwnd);
    return std::nullopt;
  };
  Handler top;
  auto scope = Scope();
  HWND t = Make(&top, nullptr, WS_VISIBLE | WS_POPUP, 0, {0, 0, 300, 200});
  HWND g = Make(&grabber, t, WS_VISIBLE, 1, {0, 0, 50, 50});
  HWND o = Make(&log, t, WS_VISIBLE, 2, {100, 0, 150, 50});
  EXPECT_EQ(MouseAt(g, POINT{10, 10}), g);
  EXPECT_EQ(GetCapture(), g);
  // With the capture held, a move over the other window still goes to the grabber, with no
  // hit test, in the grabber's client coordinates.
  rec.Clear();
  EXPECT_EQ(MouseAt(o, POINT{10, 10}), g);
  EXPECT_EQ(rec.Log(), (std::vector<std::string>{"grabber:WM_MOUSEMOVE"}));
  ReleaseCapture();
}

TEST_F(MouseInputTest, NonClientHitsGetNoClientMessage) {
  Recorder rec({WM_MOUSEMOVE});
  Handler edge = [&rec](HWND hwnd, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
    rec.For("edge")(hwnd, m, w, l);
    if (m == WM_NCHITTEST) return HTCAPTION;
    return std::nullopt;
  };
  auto scope = Scope();
  HWND t = Make(&edge, nullptr, WS_VISIBLE | WS_POPUP, 0, {0, 0, 100, 100});
  EXPECT_EQ(MouseAt(t, POINT{10, 10}), nullptr);
  EXPECT_TRUE(rec.Log().empty());
  EXPECT_EQ(MouseAt(t, POINT{500, 500}), nullptr);  // nothing under the point
}

}  // namespace

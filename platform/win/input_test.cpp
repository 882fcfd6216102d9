/*
 * Checks input routing and redrawing on real test windows. A handler records the messages each
 * window receives, and PumpPending delivers posted ones before the records are read. The first
 * test carries its state along: the capture, the focus and the key state set by one step shape the
 * next, so its steps depend on their order.
 */
#include "platform/win/input.h"

#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/win/test_window.h"

using namespace platform::win::test;

namespace {

struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

TEST(InputTest, PointsFindTheDeepestVisibleWindowAndMouseMessagesFollow) {
  platform::clock::UseVirtualTime();
  std::vector<Seen> seen;
  Handler h = [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
    if ((m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || m == WM_KEYDOWN || m == WM_CHAR)
      seen.push_back({w, m, wp, lp});
    return std::nullopt;
  };
  HWND top = MakeWindow(&h, nullptr, WS_VISIBLE, 0, {100, 100, 500, 400});
  HWND panel = MakeWindow(&h, top, WS_VISIBLE, 1, {50, 50, 250, 150});
  HWND button = MakeWindow(&h, panel, WS_VISIBLE, 2, {10, 10, 60, 30});
  HWND hidden = MakeWindow(&h, top, 0, 3, {300, 0, 400, 100});
  platform::win::PumpPending();

  struct Case {
    POINT screen;
    HWND expected;
  };
  // On the screen the panel starts at (150, 150) and the button covers (160, 160) up to but not
  // including (210, 180). The hidden child covers (420, 120), yet the answer there is its parent.
  const Case cases[] = {{{99, 99}, nullptr},  {{100, 100}, top},    {{150, 150}, panel},
                        {{165, 165}, button}, {{209, 179}, button}, {{210, 180}, panel},
                        {{420, 120}, top},    {{499, 399}, top},    {{500, 400}, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.x);
    EXPECT_EQ(WindowFromPoint(c.screen), c.expected);
  }
  EXPECT_EQ(ChildWindowFromPoint(top, {310, 10}), hidden) << "hidden children count here";
  EXPECT_EQ(ChildWindowFromPoint(top, {5, 5}), top);
  EXPECT_EQ(ChildWindowFromPoint(top, {-1, 5}), nullptr);

  // A press goes to the window under the point in its client coordinates; while a window
  // has the capture everything goes to it.
  EXPECT_EQ(platform::win::PostMouseInput(WM_LBUTTONDOWN, {170, 168}), button);
  platform::win::PumpPending();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].wParam, MK_LBUTTON);
  // The button's client origin is (160, 160), so (170, 168) becomes (10, 8).
  EXPECT_EQ(seen[0].lParam, MAKELPARAM(10, 8));
  SetCapture(button);
  seen.clear();
  platform::win::PostMouseInput(WM_MOUSEMOVE, {105, 101});
  platform::win::PostMouseInput(WM_LBUTTONUP, {105, 101});
  platform::win::PumpPending();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].hwnd, button);
  // 105 - 160 = -55: the captured point lies left of the button, hence the signed read.
  EXPECT_EQ(static_cast<short>(LOWORD(static_cast<DWORD_PTR>(seen[1].lParam))), -55);
  EXPECT_EQ(seen[1].wParam, 0u) << "the button is up";
  ReleaseCapture();

  // Keys go to the focus window; TranslateMessage of the dispatch loop is the caller's.
  SetFocus(panel);
  seen.clear();
  EXPECT_EQ(platform::win::PostKeyInput(WM_KEYDOWN, VK_RETURN, top), panel);
  platform::win::PumpPending();
  ASSERT_GE(seen.size(), 1u);
  EXPECT_EQ(seen[0].hwnd, panel);
  EXPECT_EQ(seen[0].wParam, static_cast<WPARAM>(VK_RETURN));
  EXPECT_LT(GetKeyState(VK_RETURN), 0);
  platform::win::PostKeyInput(WM_KEYUP, VK_RETURN, top);
  // The key state changes when the message is posted, so this holds before the pump runs.
  EXPECT_EQ(GetKeyState(VK_RETURN), 0);
  platform::win::PumpPending();
  DestroyWindow(top);
}

TEST(InputTest, RedrawWindowReachesChildrenWhenAsked) {
  platform::clock::UseVirtualTime();
  std::vector<HWND> painted;
  Handler h = [&](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_PAINT) painted.push_back(w);
    return std::nullopt;
  };
  HWND top = MakeWindow(&h);
  HWND child = MakeWindow(&h, top, WS_VISIBLE, 1, {0, 0, 10, 10});
  platform::win::PumpPending();
  // Drops paints from the windows' creation, leaving those RedrawWindow causes.
  painted.clear();
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(painted, (std::vector<HWND>{top}));
  painted.clear();
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // The window itself heads the target list, so it paints before its child.
  EXPECT_EQ(painted, (std::vector<HWND>{top, child}));
  // The pointer only has to be non-null to be refused.
  int region = 0;
  EXPECT_FALSE(RedrawWindow(top, nullptr, &region, RDW_INVALIDATE));
  DestroyWindow(top);
}

}  // namespace

/*
 * Builds one dialog with seven children in two groups and compares both walks with a table of
 * expected neighbours, forward and backward. It then disables a control to leave a group with a
 * single usable member.
 */
#include "platform/win/dialog_walk.h"

#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/win/test_window.h"

using namespace platform::win::test;

namespace {

TEST(DialogWalkTest, GroupsWrapAndSkipUnusableControls) {
  platform::clock::UseVirtualTime();
  Handler none;
  HWND dialog = MakeWindow(&none);
  // Group 1: a b c(disabled) d; group 2: e f(hidden) g.
  const DWORD v = WS_VISIBLE | WS_TABSTOP;
  HWND a = MakeWindow(&none, dialog, v | WS_GROUP, 1);
  HWND b = MakeWindow(&none, dialog, v, 2);
  HWND c = MakeWindow(&none, dialog, v | WS_DISABLED, 3);
  // Without WS_TABSTOP, the group walk from b stops here while the tab walk goes on to e.
  HWND d = MakeWindow(&none, dialog, WS_VISIBLE, 4);
  HWND e = MakeWindow(&none, dialog, v | WS_GROUP, 5);
  HWND f = MakeWindow(&none, dialog, WS_TABSTOP, 6);
  HWND g = MakeWindow(&none, dialog, v, 7);

  struct Case {
    HWND from;
    BOOL previous;
    HWND group;
    HWND tab;
  };
  // The expected values rely on the children being listed in creation order. Going back from e,
  // the group walk wraps to g, but the tab walk passes d and the disabled c to reach b.
  const Case cases[] = {
      {a, FALSE, b, b}, {b, FALSE, d, e}, {d, FALSE, a, e}, {a, TRUE, d, g},
      {e, FALSE, g, g}, {g, FALSE, e, a}, {e, TRUE, g, b},  {c, FALSE, d, e},
  };
  for (const Case& k : cases) {
    // The trace number holds both inputs: 51 means control 5 (e) going backward.
    SCOPED_TRACE(GetDlgCtrlID(k.from) * 10 + k.previous);
    EXPECT_EQ(GetNextDlgGroupItem(dialog, k.from, k.previous), k.group);
    EXPECT_EQ(GetNextDlgTabItem(dialog, k.from, k.previous), k.tab);
  }
  // A group whose other members are all unusable comes back to where it started.
  EnableWindow(g, FALSE);
  EXPECT_EQ(GetNextDlgGroupItem(dialog, e, FALSE), e);
  (void)f;
  DestroyWindow(dialog);
}

}  // namespace

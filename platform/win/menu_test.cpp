/*
 * Runs the menu calls on one window's system menu and on a popup hung under a bar, checking
 * positions, ids and what happens to handles once their owner is gone.
 */
#include "platform/win/menu.h"

#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/win/test_window.h"

using namespace platform::win::test;

namespace {

TEST(MenuTest, TrimmingTheSystemMenuByPosition) {
  platform::clock::UseVirtualTime();
  Handler none;
  HWND frame = MakeWindow(&none, nullptr, WS_POPUP);
  HMENU menu = GetSystemMenu(frame, FALSE);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetSystemMenu(frame, FALSE), menu) << "one system menu per window";
  // The frame's loop: remove minimise, maximise and restore, staying on the position after
  // a removal.
  for (int i = 0; i < GetMenuItemCount(menu);) {
    // A removal moves the following items down by one, so advancing after it would skip an item:
    // once restore goes from position 0, move stands there.
    const UINT id = GetMenuItemID(menu, i);
    if (id == SC_MINIMIZE || id == SC_MAXIMIZE || id == SC_RESTORE) {
      ASSERT_TRUE(RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION));
    } else {
      ++i;
    }
  }
  std::vector<UINT> left;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) left.push_back(GetMenuItemID(menu, i));
  // Seven standard items less three leave four; the 0 is the separator.
  EXPECT_EQ(left, (std::vector<UINT>{SC_MOVE, SC_SIZE, 0, SC_CLOSE}));
  EXPECT_EQ(GetMenuItemID(menu, 9), 0xFFFFFFFFu);
  EXPECT_FALSE(RemoveMenu(menu, 9, MF_BYPOSITION));
  EXPECT_TRUE(RemoveMenu(menu, SC_CLOSE, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(menu), 3);
  // The revert call returns NULL, so the count is read through the old handle, which has to stay
  // valid across it.
  GetSystemMenu(frame, TRUE);
  EXPECT_EQ(GetMenuItemCount(menu), 7) << "revert restores the standard items";
  DestroyWindow(frame);
  EXPECT_EQ(GetMenuItemCount(menu), -1) << "the system menu went with its window";

  HMENU popup = CreatePopupMenu();
  HMENU bar = CreateMenu();
  AppendMenuA(popup, MF_STRING, 10, "a");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), u"b");
  EXPECT_EQ(GetMenuItemID(bar, 0), 0xFFFFFFFFu);
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_EQ(GetMenuItemCount(popup), -1) << "submenus go with their menu";
}

}  // namespace

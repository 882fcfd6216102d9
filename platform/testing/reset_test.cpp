/*
 * Leaves one piece of state behind for each thing the reset must drop, then checks that none
 * survives.
 */
#include "platform/testing/reset.h"

#include <gtest/gtest.h>

#include "platform/testing/capture.h"
#include "platform/win/message_box.h"
#include "platform/win/test_window.h"
#include "platform/win/timer.h"

using namespace platform::win::test;

namespace {

TEST(ResetTest, LeavesNothingOfThePreviousTestBehind) {
  platform::clock::UseVirtualTime();
  Handler none;
  HWND top = MakeWindow(&none);
  HWND child = MakeWindow(&none, top);
  SetTimer(top, 1, 100, nullptr);
  PostMessageA(top, WM_USER, 0, 0);
  PostQuitMessage(3);
  SetCapture(child);
  platform::win::SetKeyDown(VK_SHIFT, true);
  MessageBoxA(nullptr, "x", "y", MB_OK);
  platform::clock::Advance(1234);

  platform::testing::ResetThisThread(5000);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  MSG m;
  // One peek covers three leftovers: the posted WM_USER, the quit request and the 100 ms timer,
  // long due after 1234 ms.
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  EXPECT_TRUE(platform::testing::Capture::Events().empty());
  EXPECT_TRUE(platform::win::ShownMessageBoxes().empty());
  // The clock starts again at the given value, with nothing of the earlier advance added.
  EXPECT_EQ(GetTickCount(), 5000u);
}

}  // namespace

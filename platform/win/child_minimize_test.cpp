// SC_MINIMIZE through the default window procedure: a top-level window is minimised, a child
// window stays as it is (a child cannot be minimised).
#include <gtest/gtest.h>

#include "platform/testing/reset.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(SysCommandMinimize, ChildStaysTopLevelMinimises) {
  platform::testing::ResetThisThread();
  WNDCLASSA wc{};
  wc.lpfnWndProc = &PlainProc;
  wc.lpszClassName = "ChildMinimizeTest";
  RegisterClassA(&wc);
  HWND top = CreateWindowExA(0, "ChildMinimizeTest", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                             400, 300, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowExA(0, "ChildMinimizeTest", "", WS_CHILD | WS_VISIBLE, 10, 10, 200,
                               100, top, nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  SendMessageA(child, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  RECT r{};
  GetClientRect(child, &r);
  EXPECT_FALSE(IsIconic(child));
  EXPECT_EQ(r.right, 200);
  EXPECT_EQ(r.bottom, 100);
  SendMessageA(top, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(top));
  DestroyWindow(top);
}

}  // namespace

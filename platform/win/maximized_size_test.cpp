// The maximised window size: follows the screen until set, is set apart from the screen
// width (HORZRES stays), and goes back with the input state's reset.
#include "platform/win/maximized_size.h"

#include <gtest/gtest.h>

#include "platform/win/window.h"

namespace {

struct Case {
  int screen;     // screen width set
  int maximized;  // maximised width set (0: none)
  int expected;   // SM_CXMAXIMIZED
};

TEST(MaximizedSize, FollowsTheScreenUntilSetApart) {
  const Case cases[] = {
      {1280, 0, 1288}, {800, 0, 808}, {1280, 950, 950}, {1024, 899, 899}, {700, 1000, 1000}};
  for (const Case& c : cases) {
    platform::win::ResetInputState();
    platform::win::SetScreenSize(c.screen, 768);
    platform::win::SetMaximizedSize(c.maximized, 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXMAXIMIZED), c.expected) << c.screen << " " << c.maximized;
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), c.screen);
    EXPECT_EQ(GetSystemMetrics(SM_CYMAXIMIZED), 768 + 8);
  }
  platform::win::SetMaximizedSize(950, 700);
  platform::win::ResetInputState();
  EXPECT_EQ(GetSystemMetrics(SM_CXMAXIMIZED), 1288);
  EXPECT_EQ(GetSystemMetrics(SM_CYMAXIMIZED), 1032);
}

}  // namespace

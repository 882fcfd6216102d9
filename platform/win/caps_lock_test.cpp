// Caps Lock: each press turns it on or off (GetKeyState's low bit), and TranslateMessage
// types letters in upper case when exactly one of Caps Lock and Shift is on.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/message_queue.h"
#include "platform/win/test_window.h"
#include "platform/win/window.h"

namespace {

class CapsLockTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::win::ResetInputState(); }
  static void Press(int vk) {
    platform::win::SetKeyDown(vk, true);
    platform::win::SetKeyDown(vk, true);  // auto-repeat of a held key toggles nothing
    platform::win::SetKeyDown(vk, false);
  }
};

TEST_F(CapsLockTest, EachPressTogglesAndLettersFollow) {
  std::vector<WPARAM> chars;
  platform::win::test::Handler h = [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_CHAR) chars.push_back(w);
    return std::nullopt;
  };
  HWND w = platform::win::test::MakeWindow(&h);
  platform::win::PumpPending();
  struct Case {
    int capsPresses;
    bool shift;
    int vk;
    WPARAM typed;
  };
  const Case cases[] = {{0, false, 'Q', 'q'}, {1, false, 'Q', 'Q'}, {1, true, 'Q', 'q'},
                        {2, false, 'Q', 'q'}, {1, false, '5', '5'}, {1, false, VK_SPACE, ' '}};
  for (const Case& c : cases) {
    platform::win::ResetInputState();
    for (int i = 0; i < c.capsPresses; ++i) Press(VK_CAPITAL);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, c.capsPresses % 2) << c.capsPresses;
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 0x8000, 0);
    platform::win::SetKeyDown(VK_SHIFT, c.shift);
    chars.clear();
    MSG key{w, WM_KEYDOWN, static_cast<WPARAM>(c.vk), 1, 0, {}};
    TranslateMessage(&key);
    platform::win::PumpPending();
    EXPECT_EQ(chars, (std::vector<WPARAM>{c.typed})) << c.capsPresses << c.shift << c.vk;
  }
  // Other keys carry no toggle bit.
  Press('A');
  EXPECT_EQ(GetKeyState('A'), 0);
  DestroyWindow(w);
}

}  // namespace

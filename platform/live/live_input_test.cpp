/*
 * Drives a live window with hand-made SDL events and checks the messages, key states and window
 * position that come out. Each test builds a Board, a top-level window with three descendants that
 * record into one shared log, feeds it events, then filters the log by message range. SDL points
 * are relative to the top window's corner, at screen (100, 80), so expected client points follow
 * by subtracting the child offsets. Key state outlives a Board, so the destructor resets it before
 * the next case.
 */
#include "platform/live/live_input.h"

#include <gtest/gtest.h>

#include "platform/live/live_display_fixture.h"
#include "platform/live/live_keys.h"
#include "platform/win/input.h"

namespace platform::live::test {

class LiveInputTest : public LiveTest {
 public:
  // Public so that Board, which does not derive from the fixture, can open a live window through
  // it.
  std::unique_ptr<LiveWindow> OpenFor(HWND top) { return Open(top); }
};

namespace {

// The cast to short keeps the sign, so a point left of the window reads as -1 and not 65535. Y
// does the same with the high word.
int X(LPARAM l) { return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(l))); }
int Y(LPARAM l) { return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(l))); }

// A 200 x 150 window at (100, 80); child `a` at (40, 30) 60 x 50 with a grandchild at
// (10, 10) 20 x 20; child `b` at (120, 30) 60 x 50 of a double-clicking class.
struct Board {
  // One log for all four windows keeps the order of messages between windows, not just within
  // each.
  std::vector<Received> log;
  Behaviour topB, aB, grandB, bB;
  HWND top, a, grand, b;
  // May be null when opening fails. The event builders below dereference it, so tests assert on it
  // before building an event.
  std::unique_ptr<LiveWindow> live;

  explicit Board(LiveInputTest& t) {
    // The logs are connected before any window exists, since creating a window already sends it
    // messages.
    for (Behaviour* x : {&topB, &aB, &grandB, &bB}) x->log = &log;
    top = MakeWindow("LiveTestPlain", &topB, {100, 80, 300, 230});
    a = MakeWindow("LiveTestPlain", &aB, {40, 30, 100, 80}, top);
    grand = MakeWindow("LiveTestPlain", &grandB, {10, 10, 30, 30}, a);
    b = MakeWindow("LiveTestDbl", &bB, {120, 30, 180, 80}, top);
    live = t.OpenFor(top);
    // Messages left over from creating and showing the windows are run first and then cleared from
    // the log, so a test sees only what its own events cause.
    platform::win::PumpPending();
    log.clear();
  }
  ~Board() {
    // A test may leave the mouse captured, which would send the next case's mouse messages to the
    // wrong window.
    ReleaseCapture();
    // The live window goes before the top-level window it was opened for.
    live.reset();
    // Covers the buttons and modifiers that a test may leave down; other keys have to be released
    // by the test that pressed them.
    for (int vk : {VK_LBUTTON, VK_RBUTTON, VK_SHIFT, VK_CONTROL, VK_MENU}) {
      platform::win::SetKeyDown(vk, false);
    }
    // Destroying the top window destroys its children too. The log and behaviours are members, so
    // they still exist for messages sent during this call.
    DestroyWindow(top);
  }
  // The click count is set by hand, so double clicks in these tests do not depend on timing.
  SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint8 clicks = 1) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = live->SdlWindowId();
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = live->SdlWindowId();
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = live->SdlWindowId();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
  }
  SDL_Event TextEvent(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = live->SdlWindowId();
    // SDL's text field is a fixed array; snprintf cuts longer text to fit and keeps the final
    // zero.
    snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
  }
  // The client messages in the range, in order.
  std::vector<Received> Messages(UINT first, UINT last) const {
    std::vector<Received> out;
    for (const Received& r : log) {
      if (r.message >= first && r.message <= last) out.push_back(r);
    }
    return out;
  }
};

// Sends a press and a release at one point and checks the receiver, its client coordinates, the
// cursor position and the button state. The grandchild starts at (50, 40) in the top window, so
// (55, 45) is (5, 5) inside it. When it is disabled the same point goes to child a, as (55 - 40,
// 45 - 30) = (15, 15). The point (179, 79) is the last pixel of child b.
TEST_F(LiveInputTest, ButtonsReachTheDeepestEnabledWindowInClientCoordinates) {
  struct Case {
    const char* name;
    int x, y;    // in the SDL window
    int which;   // 0 top, 1 a, 2 grand, 3 b
    int cx, cy;  // expected client point
    bool disableGrand;
  };
  const Case cases[] = {
      {"child", 45, 35, 1, 5, 5, false},
      {"grandchild", 55, 45, 2, 5, 5, false},
      {"top between children", 110, 40, 0, 110, 40, false},
      {"top corner", 0, 0, 0, 0, 0, false},
      {"disabled grandchild passes to its parent", 55, 45, 1, 15, 15, true},
      {"second child", 179, 79, 3, 59, 49, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board(*this);
    ASSERT_NE(board.live, nullptr);
    ASSERT_NE(board.live, nullptr);
    // Disabled after the Board is built, so only the choice of mouse target differs from the plain
    // grandchild case.
    if (c.disableGrand) EnableWindow(board.grand, FALSE);
    const HWND windows[] = {board.top, board.a, board.grand, board.b};
    Deliver(*board.live, board.Button(SDL_MOUSEBUTTONDOWN, c.x, c.y));
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 100 + c.x);
    EXPECT_EQ(cursor.y, 80 + c.y);
    Deliver(*board.live, board.Button(SDL_MOUSEBUTTONUP, c.x, c.y));
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);

    const auto got = board.Messages(WM_LBUTTONDOWN, WM_LBUTTONUP);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(got[0].hwnd, windows[c.which]);
    EXPECT_EQ(X(got[0].lParam), c.cx);
    EXPECT_EQ(Y(got[0].lParam), c.cy);
    // The button's own bit is set in its press and gone from its release, because the key state
    // changes before wParam is built.
    EXPECT_EQ(got[0].wParam & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(got[1].message, WM_LBUTTONUP);
    EXPECT_EQ(got[1].wParam & MK_LBUTTON, 0u);
    // The hit test and the cursor question came first, to the same window.
    const auto hit = board.Messages(WM_NCHITTEST, WM_NCHITTEST);
    ASSERT_FALSE(hit.empty());
    EXPECT_EQ(hit[0].hwnd, windows[c.which]);
  }
}

// The point (150, 120) lies over the top window's own area, yet the capture sends it to child a,
// with client point (150 - 40, 120 - 30) = (110, 90), beyond that child's 60 x 50 size. No hit
// test is expected, since a window that already holds the capture is not asked.
TEST_F(LiveInputTest, CaptureTakesTheMouseEvenOutsideTheWindow) {
  Board board(*this);
  ASSERT_NE(board.live, nullptr);
  SetCapture(board.a);
  Deliver(*board.live, board.Motion(150, 120));
  const auto moves = board.Messages(WM_MOUSEMOVE, WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].hwnd, board.a);
  EXPECT_EQ(X(moves[0].lParam), 110);
  EXPECT_EQ(Y(moves[0].lParam), 90);
  EXPECT_TRUE(board.Messages(WM_NCHITTEST, WM_NCHITTEST).empty());
}

// Child a answers the hit test in three ways. A client answer lets the press through, a caption
// answer starts a drag and keeps both press and release from the child, and taking the capture
// during the hit test still delivers the press.
TEST_F(LiveInputTest, HitTestMayTakeCaptureAndNonClientPartsTakeNoClientMessages) {
  struct Case {
    const char* name;
    LRESULT hit;
    bool capture;
    bool delivered;
  };
  const Case cases[] = {
      {"client", HTCLIENT, false, true},
      {"caption", HTCAPTION, false, false},
      {"captures in the hit test", HTCLIENT, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board(*this);
    ASSERT_NE(board.live, nullptr);
    ASSERT_NE(board.live, nullptr);
    // Returns true only for the hit test, so the other messages keep their normal handling.
    board.aB.handle = [&](HWND hwnd, UINT m, WPARAM, LPARAM) {
      if (m != WM_NCHITTEST) return false;
      if (c.capture) SetCapture(hwnd);
      return true;
    };
    // Handled WM_NCHITTEST answers 0 in the fixture; give it the case's answer instead.
    SetWindowLongPtrA(
        board.a, GWLP_WNDPROC,
        reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
          // The recording procedure runs first, so the hit test is logged and may take the capture
          // before the answer is replaced. A lambda used as a window procedure cannot capture
          // variables, so the answer comes from a window property.
          const LRESULT r = RecordingProc(h, m, w, l);
          if (m != WM_NCHITTEST) return r;
          return reinterpret_cast<LRESULT>(GetPropA(h, "hit"));
        }));
    SetPropA(board.a, "hit", reinterpret_cast<HANDLE>(c.hit));
    Deliver(*board.live, board.Button(SDL_MOUSEBUTTONDOWN, 45, 35));
    Deliver(*board.live, board.Button(SDL_MOUSEBUTTONUP, 45, 35));
    EXPECT_EQ(board.Messages(WM_LBUTTONDOWN, WM_LBUTTONDOWN).size(), c.delivered ? 1u : 0u);
    EXPECT_EQ(GetCapture(), c.capture ? board.a : nullptr);
    RemovePropA(board.a, "hit");
  }
}

// Each case sends presses counted 1 up to its click number and looks at the last one. For the
// double-clicking class, press 2 becomes WM_LBUTTONDBLCLK and press 3 is a plain WM_LBUTTONDOWN
// again, while the plain class gets a button-down for press 2 too.
TEST_F(LiveInputTest, SecondClickIsADoubleClickOnlyForClassesThatAskForIt) {
  struct Case {
    const char* name;
    int x, y;
    Uint8 clicks;
    UINT expected;
  };
  const Case cases[] = {
      {"double-click class, second click", 150, 40, 2, WM_LBUTTONDBLCLK},
      {"double-click class, third click", 150, 40, 3, WM_LBUTTONDOWN},
      {"plain class, second click", 45, 35, 2, WM_LBUTTONDOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board(*this);
    ASSERT_NE(board.live, nullptr);
    ASSERT_NE(board.live, nullptr);
    for (Uint8 n = 1; n <= c.clicks; ++n) {
      Deliver(*board.live, board.Button(SDL_MOUSEBUTTONDOWN, c.x, c.y, SDL_BUTTON_LEFT, n));
      Deliver(*board.live, board.Button(SDL_MOUSEBUTTONUP, c.x, c.y, SDL_BUTTON_LEFT, n));
    }
    const auto presses = board.Messages(WM_LBUTTONDOWN, WM_LBUTTONDBLCLK);
    ASSERT_FALSE(presses.empty());
    // WM_LBUTTONUP lies between the two press messages in the range, so releases are taken out
    // before the last entry is read.
    const auto downs = [&] {
      std::vector<UINT> v;
      for (const Received& r : presses)
        if (r.message != WM_LBUTTONUP) v.push_back(r.message);
      return v;
    }();
    EXPECT_EQ(downs.back(), c.expected);
  }
}

// The right button follows the point under the cursor, while the wheel follows the focus, which is
// why child a is given the focus first.
TEST_F(LiveInputTest, RightButtonAndWheel) {
  Board board(*this);
  ASSERT_NE(board.live, nullptr);
  SetFocus(board.a);
  Deliver(*board.live, board.Button(SDL_MOUSEBUTTONDOWN, 45, 35, SDL_BUTTON_RIGHT));
  EXPECT_LT(GetKeyState(VK_RBUTTON), 0);
  Deliver(*board.live, board.Button(SDL_MOUSEBUTTONUP, 45, 35, SDL_BUTTON_RIGHT));
  const auto right = board.Messages(WM_RBUTTONDOWN, WM_RBUTTONUP);
  ASSERT_EQ(right.size(), 2u);
  EXPECT_EQ(right[0].hwnd, board.a);

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = board.live->SdlWindowId();
  wheel.wheel.y = -2;
  Deliver(*board.live, wheel);
  const auto wheels = board.Messages(WM_MOUSEWHEEL, WM_MOUSEWHEEL);
  ASSERT_FALSE(wheels.empty());
  EXPECT_EQ(wheels[0].hwnd, board.a);
  // Two notches towards the user are -2 x 120 = -240, read back from the high word as a signed
  // value.
  EXPECT_EQ(static_cast<short>(HIWORD(static_cast<DWORD_PTR>(wheels[0].wParam))), -240);
}

// Each key is pressed and released with the grandchild focused, and both messages must reach it
// with the same virtual key. Alt alone and Alt+X are system keys, Ctrl+Alt+X is an ordinary key
// because Ctrl cancels the system form, and F10 is a system key without any modifier.
TEST_F(LiveInputTest, KeysGoToTheFocusWindowAsVirtualKeys) {
  struct Case {
    const char* name;
    SDL_Keycode key;
    Uint16 mod;
    UINT downMessage;
    int vk;
  };
  const Case cases[] = {
      {"letter", SDLK_a, 0, WM_KEYDOWN, 'A'},
      {"digit", SDLK_7, 0, WM_KEYDOWN, '7'},
      {"Enter", SDLK_RETURN, 0, WM_KEYDOWN, VK_RETURN},
      {"Delete", SDLK_DELETE, 0, WM_KEYDOWN, VK_DELETE},
      {"Left", SDLK_LEFT, 0, WM_KEYDOWN, VK_LEFT},
      {"F5", SDLK_F5, 0, WM_KEYDOWN, VK_F1 + 4},
      {"Shift", SDLK_LSHIFT, KMOD_LSHIFT, WM_KEYDOWN, VK_SHIFT},
      {"Right Ctrl", SDLK_RCTRL, KMOD_RCTRL, WM_KEYDOWN, VK_CONTROL},
      {"Alt", SDLK_LALT, KMOD_LALT, WM_SYSKEYDOWN, VK_MENU},
      {"Alt+X", SDLK_x, KMOD_LALT, WM_SYSKEYDOWN, 'X'},
      {"Ctrl+Alt+X", SDLK_x, KMOD_LALT | KMOD_LCTRL, WM_KEYDOWN, 'X'},
      {"F10", SDLK_F10, 0, WM_SYSKEYDOWN, VK_F1 + 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board(*this);
    ASSERT_NE(board.live, nullptr);
    ASSERT_NE(board.live, nullptr);
    SetFocus(board.grand);
    Deliver(*board.live, board.KeyEvent(SDL_KEYDOWN, c.key, c.mod));
    EXPECT_LT(GetKeyState(c.vk), 0);
    Deliver(*board.live, board.KeyEvent(SDL_KEYUP, c.key, c.mod));
    EXPECT_GE(GetKeyState(c.vk), 0);
    std::vector<Received> keys;
    // This range also holds WM_CHAR, which is left out so that just the press and the release are
    // counted.
    for (const Received& r : board.Messages(WM_KEYDOWN, WM_SYSKEYUP)) {
      if (r.message != WM_CHAR) keys.push_back(r);
    }
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].hwnd, board.grand);
    EXPECT_EQ(keys[0].message, c.downMessage);
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(c.vk));
    // Each key-up message is one above its key-down, in the plain and the system form alike.
    EXPECT_EQ(keys[1].message, c.downMessage + 1);
  }
}

// Checks how text is split into messages for each kind of window, and that a typed letter is not
// doubled. For "q" the key event makes Text drop the matching text event, so the single WM_CHAR
// comes from TranslateMessage.
TEST_F(LiveInputTest, TextArrivesAsCharactersOfTheWindowsKind) {
  struct Case {
    const char* name;
    bool wide;
    SDL_Keycode keyBefore;  // 0: the text came from the input method alone
    const char* text;
    std::vector<std::pair<UINT, WPARAM>> expected;
  };
  const Case cases[] = {
      // A window that leaves WM_IME_CHAR to the default gets the two GBK bytes as WM_CHAR.
      {"Chinese to an A window",
       false,
       0,
       "红",
       {{WM_IME_CHAR, 0xBAEC}, {WM_CHAR, 0xBA}, {WM_CHAR, 0xEC}}},
      {"Chinese to a W window", true, 0, "红", {{WM_CHAR, 0x7EA2}}},
      {"punctuation", false, 0, "!", {{WM_CHAR, '!'}}},
      {"letter typed by its key comes once, from TranslateMessage",
       false,
       SDLK_q,
       "q",
       {{WM_CHAR, 'q'}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board(*this);
    ASSERT_NE(board.live, nullptr);
    ASSERT_NE(board.live, nullptr);
    Behaviour wideB;
    wideB.log = &board.log;
    HWND target = board.grand;
    // The wide window has its own behaviour but writes to the Board's log, so one check below
    // serves both kinds.
    if (c.wide) {
      target = CreateWindowExW(0, u"LiveTestWide", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                               board.top, nullptr, nullptr, &wideB);
    }
    SetFocus(target);
    if (c.keyBefore != 0) {
      SDL_Event key = board.KeyEvent(SDL_KEYDOWN, c.keyBefore);
      // Key and text are both queued before the single Pump, so they are handled in the order real
      // typing gives.
      SDL_PushEvent(&key);
    }
    SDL_Event text = board.TextEvent(c.text);
    SDL_PushEvent(&text);
    board.live->Pump();
    // The program's own loop: translate, then dispatch.
    MSG msg{};
    // TranslateMessage makes the character for the typed key, and dispatching WM_IME_CHAR brings
    // the two byte messages through default handling. Without this loop the posted messages would
    // stay in the queue.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    std::vector<std::pair<UINT, WPARAM>> got;
    for (const Received& r : board.log) {
      if ((r.message == WM_CHAR || r.message == WM_IME_CHAR) && r.hwnd == target)
        got.emplace_back(r.message, r.wParam);
    }
    EXPECT_EQ(got, c.expected);
    // No key-up was sent and the Board's destructor does not cover this key, so it is released
    // here.
    if (c.keyBefore != 0)
      platform::win::SetKeyDown(platform::live::VirtualKeyFromSdl(c.keyBefore), false);
  }
}

}  // namespace
}  // namespace platform::live::test

namespace platform::live::test {
namespace {

// The press at (5, 5) is screen (105, 85) and the move to (25, 15) is screen (125, 95), so the
// window goes from (100, 80) to (120, 90) with its size unchanged. The release ends the drag
// without moving it further.
TEST_F(LiveInputTest, CaptionDragMovesTheWindowAndTakesNoClientMessages) {
  Board board(*this);
  ASSERT_NE(board.live, nullptr);
  // The top strip of the frame answers HTCAPTION, as a borderless frame's does.
  SetWindowLongPtrA(board.top, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                      const LRESULT r = RecordingProc(h, m, w, l);
                      if (m != WM_NCHITTEST) return r;
                      POINT p{static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
                      ScreenToClient(h, &p);
                      return p.y < 20 ? HTCAPTION : HTCLIENT;
                    }));
  Deliver(*board.live, board.Button(SDL_MOUSEBUTTONDOWN, 5, 5));
  Deliver(*board.live, board.Motion(25, 15));
  Deliver(*board.live, board.Button(SDL_MOUSEBUTTONUP, 25, 15));
  RECT r{};
  GetWindowRect(board.top, &r);
  EXPECT_EQ(r.left, 120);
  EXPECT_EQ(r.top, 90);
  EXPECT_EQ(r.right - r.left, 200);
  // The range spans moves and the press and release of all three buttons, so it shows that the
  // drag kept every one of them from the windows.
  EXPECT_TRUE(board.Messages(WM_MOUSEMOVE, WM_MBUTTONUP).empty());

  // After the drag the client area takes the mouse again.
  Deliver(*board.live, board.Button(SDL_MOUSEBUTTONDOWN, 110, 60));
  const auto downs = board.Messages(WM_LBUTTONDOWN, WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(X(downs[0].lParam), 110);
  EXPECT_EQ(Y(downs[0].lParam), 60);
  Deliver(*board.live, board.Button(SDL_MOUSEBUTTONUP, 110, 60));
}

// Only a change of target sends the leave message: two moves inside child a give none, and the
// move to the top window gives one to child a.
TEST_F(LiveInputTest, ThePointerLeavingAWindowSendsItMouseLeave) {
  Board board(*this);
  ASSERT_NE(board.live, nullptr);
  auto leaves = [&] {
    std::vector<HWND> out;
    for (const Received& r : board.Messages(WM_MOUSELEAVE, WM_MOUSELEAVE)) out.push_back(r.hwnd);
    return out;
  };
  Deliver(*board.live, board.Motion(45, 35));  // over child a
  Deliver(*board.live, board.Motion(46, 36));  // still over a: nothing left
  EXPECT_TRUE(leaves().empty());
  Deliver(*board.live, board.Motion(110, 40));  // a for the top window
  EXPECT_EQ(leaves(), std::vector<HWND>{board.a});
  SDL_Event left{};
  left.type = SDL_WINDOWEVENT;
  left.window.event = SDL_WINDOWEVENT_LEAVE;
  left.window.windowID = board.live->SdlWindowId();
  // The log is not cleared between steps, so the expected list grows by the top window, the last
  // one hovered.
  Deliver(*board.live, left);  // off the SDL window
  EXPECT_EQ(leaves(), (std::vector<HWND>{board.a, board.top}));
}

// Neither the key nor the button gets an up event. Losing the focus alone must release both, since
// buttons and keys are held in the same list.
TEST_F(LiveInputTest, LosingTheKeyboardReleasesHeldKeys) {
  Board board(*this);
  ASSERT_NE(board.live, nullptr);
  Deliver(*board.live, board.KeyEvent(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL));
  Deliver(*board.live, board.Button(SDL_MOUSEBUTTONDOWN, 45, 35));
  ASSERT_LT(GetKeyState(VK_CONTROL), 0);
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  lost.window.windowID = board.live->SdlWindowId();
  Deliver(*board.live, lost);
  EXPECT_GE(GetKeyState(VK_CONTROL), 0);
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
}

}  // namespace
}  // namespace platform::live::test

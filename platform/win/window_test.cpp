/*
 * Drives the window functions as an application would and checks the messages, return values and
 * geometry that come back. Each test hands Make a Handler that records or answers messages; a
 * Handler that returns nullopt leaves the message to the default processing. Handlers and the logs
 * they write to are declared before the Scope guard, so they are destroyed after it and outlive
 * whatever it does on leaving. Most checks rely on SendMessageA running the procedure before it
 * returns, while the queue and paint tests peek or pump explicitly.
 */
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/text/gbk.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/test_window.h"

using namespace platform::win::test;

namespace {

class WindowTest : public WindowFixture {};

// Subclass procedures for the chain test: each remembers the one it replaced.
WNDPROC g_belowA = nullptr;
// These are globals because a WNDPROC is a plain function pointer and cannot carry captured state.
WNDPROC g_belowB = nullptr;
std::vector<std::string> g_chain;

// Changes both directions so the test can see that it took part: it adds 10 to wParam on the way
// down and 1000 to the result on the way back.
LRESULT CALLBACK SubA(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER + 1) {
    g_chain.push_back("A");
    return CallWindowProcA(g_belowA, h, m, w + 10, l) + 1000;
  }
  return CallWindowProcA(g_belowA, h, m, w, l);
}

LRESULT CALLBACK SubB(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER + 1) {
    g_chain.push_back("B");
    // Returning without calling on shows that a procedure in front can hide a message from those
    // below.
    if (l == 99) return -5;  // B eats the message
  }
  return CallWindowProcA(g_belowB, h, m, w, l);
}

TEST_F(WindowTest, ReplacedProceduresChainThroughCallWindowProc) {
  // Returns wParam unchanged, so the final result shows what the procedures above did to it.
  Handler base = [](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER + 1) {
      g_chain.push_back("base");
      return static_cast<LRESULT>(w);
    }
    return std::nullopt;
  };
  const auto guard = Scope();
  HWND hwnd = Make(&base);
  const auto original = GetWindowLongPtrA(hwnd, GWLP_WNDPROC);
  g_belowA = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubA)));
  // Uses the other setter and index name on purpose: both must reach the same slot, so the value
  // returned here is SubA.
  g_belowB = reinterpret_cast<WNDPROC>(
      SetWindowLongA(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&SubB)));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(g_belowA), original);
  EXPECT_EQ(g_belowB, &SubA);
  EXPECT_EQ(GetWindowLongA(hwnd, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&SubB));

  g_chain.clear();
  // B passes 5 on, A makes it 15, the base returns 15 and A adds 1000.
  EXPECT_EQ(SendMessageA(hwnd, WM_USER + 1, 5, 0), 1015);
  EXPECT_EQ(g_chain, (std::vector<std::string>{"B", "A", "base"}));

  g_chain.clear();
  // lParam 99 makes B answer itself, so neither A nor the base may appear in the log.
  EXPECT_EQ(SendMessageA(hwnd, WM_USER + 1, 5, 99), -5);
  EXPECT_EQ(g_chain, (std::vector<std::string>{"B"}));

  // Taking B out again leaves A over the base.
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_belowB));
  g_chain.clear();
  // With B gone, 1 becomes 11 in A and comes back as 1011.
  EXPECT_EQ(SendMessageA(hwnd, WM_USER + 1, 1, 0), 1011);
  EXPECT_EQ(g_chain, (std::vector<std::string>{"A", "base"}));
  EXPECT_EQ(SetWindowLongPtrA(hwnd, GWLP_WNDPROC, 0), 0) << "a null procedure is refused";
  // The refused call must leave the procedure that was installed before it.
  EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&SubA));
}

TEST_F(WindowTest, DestroySendsDestroyParentsFirstAndNcDestroyChildrenFirst) {
  Recorder rec({WM_DESTROY, WM_NCDESTROY});
  Handler p = rec.For("P"), c1 = rec.For("C1"), c1a = rec.For("C1a"), c2 = rec.For("C2"),
          owned = rec.For("O");
  bool childrenAliveDuringDestroy = false;
  HWND hc1a = nullptr;
  // Wraps the recording handler to sample a grandchild while the parent handles WM_DESTROY. hc1a
  // is captured by reference because it is created only after this handler.
  Handler parentCheck = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_DESTROY) childrenAliveDuringDestroy = IsWindow(hc1a) != FALSE;
    return p(h, m, w, l);
  };
  const auto guard = Scope();
  HWND hp = Make(&parentCheck);
  HWND hc1 = Make(&c1, hp);
  hc1a = Make(&c1a, hc1);
  HWND hc2 = Make(&c2, hp);
  HWND ho = Make(&owned, hp, WS_POPUP);

  ASSERT_TRUE(DestroyWindow(hp));
  EXPECT_TRUE(childrenAliveDuringDestroy);
  // The owned popup goes first and completely. WM_DESTROY then runs from the parent down, and
  // WM_NCDESTROY from the deepest child up, with each parent after its children.
  EXPECT_EQ(rec.Log(),
            (std::vector<std::string>{"O:WM_DESTROY", "O:WM_NCDESTROY", "P:WM_DESTROY",
                                      "C1:WM_DESTROY", "C1a:WM_DESTROY", "C2:WM_DESTROY",
                                      "C1a:WM_NCDESTROY", "C1:WM_NCDESTROY", "C2:WM_NCDESTROY",
                                      "P:WM_NCDESTROY"}));
  for (HWND h : {hp, hc1, hc1a, hc2, ho}) EXPECT_FALSE(IsWindow(h));
  // Destroying twice fails with an error instead of sending the messages again.
  EXPECT_FALSE(DestroyWindow(hp));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(WindowTest, InvalidOrDestroyedWindowsAreRefusedQuietly) {
  // The answer 7 tells a delivered message from a refused one, which gives 0.
  Handler counter = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_USER) return 7;
    return std::nullopt;
  };
  const auto guard = Scope();
  HWND gone = Make(&counter);
  ASSERT_EQ(SendMessageA(gone, WM_USER, 0, 0), 7);
  ASSERT_TRUE(PostMessageA(gone, WM_USER, 0, 0));
  DestroyWindow(gone);

  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_USER, WM_USER, PM_REMOVE))
      << "a message posted to a window is dropped when the window is destroyed";

  // Covers null, a handle that was valid once and two values that no creation returned.
  const HWND cases[] = {nullptr, gone, reinterpret_cast<HWND>(0x1234567),
                        reinterpret_cast<HWND>(-7)};
  for (HWND h : cases) {
    SCOPED_TRACE(reinterpret_cast<uintptr_t>(h));
    EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 0);
    EXPECT_EQ(SendMessageW(h, WM_USER, 0, 0), 0);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(GetWindowLongPtrA(h, GWLP_USERDATA), 0);
    RECT r{1, 2, 3, 4};
    EXPECT_FALSE(GetWindowRect(h, &r));
    EXPECT_FALSE(SetWindowTextA(h, "x"));
    EXPECT_EQ(GetPropA(h, "p"), nullptr);
    EXPECT_EQ(GetDlgItem(h, 1), nullptr);
    // Null is left out because PostMessage with a null window posts to the calling thread, which
    // is valid.
    if (h != nullptr) {
      EXPECT_FALSE(PostMessageA(h, WM_USER, 0, 0));
    }
  }
  // A message that sat in the queue for a window destroyed later is not dispatched.
  HWND later = Make(&counter);
  PostMessageA(later, WM_USER, 0, 0);
  // PM_NOREMOVE copies the message into m, and that copy survives the window. Dispatching it must
  // give 0, not the handler's 7.
  ASSERT_TRUE(PeekMessageA(&m, later, 0, 0, PM_NOREMOVE));
  DestroyWindow(later);
  EXPECT_EQ(DispatchMessageA(&m), 0);
}

TEST_F(WindowTest, CreationFailuresLeaveNoWindow) {
  Recorder rec({WM_CREATE, WM_DESTROY, WM_NCDESTROY});
  // Answering -1 to WM_CREATE vetoes the creation. The message is logged first, so the refusal
  // itself appears in the record.
  Handler refuse = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
    rec.For("R")(h, m, w, l);
    if (m == WM_CREATE) return -1;
    return std::nullopt;
  };
  const auto guard = Scope();
  EXPECT_EQ(Make(&refuse), nullptr);
  // A window refused in WM_CREATE still gets both destroy messages, so a handler can release what
  // it had set up by then.
  EXPECT_EQ(rec.Log(),
            (std::vector<std::string>{"R:WM_CREATE", "R:WM_DESTROY", "R:WM_NCDESTROY"}));

  EXPECT_EQ(
      CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
      nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
  EXPECT_EQ(
      CreateWindowExA(0, TestClass(), "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
      nullptr)
      << "a child needs a parent";
  WNDCLASSA again{};
  again.lpfnWndProc = &HandlerProc;
  // Differs from the class already registered in letter case alone.
  again.lpszClassName = "dravotestwindow";
  EXPECT_EQ(RegisterClassA(&again), 0) << "class names ignore case";
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
}

TEST_F(WindowTest, FamilyWalk) {
  Handler none;
  const auto guard = Scope();
  // The family: top has the children a and b, a has the child inner, and popup is owned by top
  // without being its child.
  HWND top = Make(&none);
  HWND a = Make(&none, top, WS_VISIBLE, 101);
  HWND b = Make(&none, top, WS_VISIBLE, 102);
  HWND inner = Make(&none, a, WS_VISIBLE, 103);
  HWND popup = Make(&none, top, WS_POPUP);

  EXPECT_EQ(GetParent(a), top);
  EXPECT_EQ(GetParent(inner), a);
  EXPECT_EQ(GetParent(popup), top) << "a popup's parent is its owner";
  EXPECT_EQ(GetParent(top), nullptr);
  EXPECT_EQ(GetAncestor(inner, GA_ROOT), top);
  // GetAncestor names the desktop as parent of a top-level window, while GetParent above gives
  // nullptr for the same window.
  EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());
  // GA_ROOTOWNER follows owners as well as parents, which takes it from the popup to top.
  EXPECT_EQ(GetAncestor(popup, GA_ROOTOWNER), top);
  EXPECT_TRUE(IsChild(top, inner));
  EXPECT_FALSE(IsChild(top, popup));
  EXPECT_EQ(GetDlgItem(top, 102), b);
  EXPECT_EQ(GetDlgItem(top, 103), nullptr) << "only direct children";
  EXPECT_EQ(GetDlgCtrlID(inner), 103);
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), top);

  std::vector<HWND> seen;
  // The callback captures nothing, as a function pointer requires, so the vector travels through
  // the LPARAM.
  EnumChildWindows(
      top,
      [](HWND h, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  // The walk is depth first: inner follows its parent a and comes before the sibling b. The owned
  // popup does not appear.
  EXPECT_EQ(seen, (std::vector<HWND>{a, inner, b}));

  // A property marks a window found by walking the top-level windows.
  SetPropA(top, "Dravo.Marker", reinterpret_cast<HANDLE>(0x55));
  HWND found = nullptr;
  EnumWindows(
      [](HWND h, LPARAM p) -> BOOL {
        if (GetPropA(h, "DRAVO.marker") == reinterpret_cast<HANDLE>(0x55)) {
          *reinterpret_cast<HWND*>(p) = h;
          // FALSE ends the enumeration at the first match.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  EXPECT_EQ(found, top);
  // Letters fold, the halves of a two-byte character do not ("\x81\x41" vs "\x81\x61").
  SetPropA(top, "\x81\x41", reinterpret_cast<HANDLE>(1));
  // The second bytes equal the letters A and a. If they were folded, this call would overwrite the
  // first property and both reads below would give 2.
  SetPropA(top, "\x81\x61", reinterpret_cast<HANDLE>(2));
  EXPECT_EQ(GetPropA(top, "\x81\x41"), reinterpret_cast<HANDLE>(1));
  EXPECT_EQ(GetPropA(top, "\x81\x61"), reinterpret_cast<HANDLE>(2));
  // Removal ignores case too and hands back the stored value.
  EXPECT_EQ(RemovePropA(top, "dravo.marker"), reinterpret_cast<HANDLE>(0x55));
  EXPECT_EQ(GetPropA(top, "Dravo.Marker"), nullptr);
}

TEST_F(WindowTest, CoordinatesFollowEachTopLevelWindowsPosition) {
  Handler none;
  const auto guard = Scope();
  // Rectangles nest: child is placed within top and grand within child, each in its parent's
  // client coordinates.
  HWND top = Make(&none, nullptr, WS_VISIBLE, 0, {100, 50, 500, 350});
  HWND child = Make(&none, top, WS_VISIBLE, 1, {10, 20, 110, 70});
  HWND grand = Make(&none, child, WS_VISIBLE, 2, {5, 5, 25, 15});

  RECT r{};
  ASSERT_TRUE(GetWindowRect(grand, &r));
  // Left is 100 + 10 + 5 = 115 and top is 50 + 20 + 5 = 75; the size of 20 by 10 then gives 135
  // and 85.
  EXPECT_EQ(r.left, 115);
  EXPECT_EQ(r.top, 75);
  EXPECT_EQ(r.right, 135);
  EXPECT_EQ(r.bottom, 85);
  ASSERT_TRUE(GetClientRect(child, &r));
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.bottom, 50);

  struct Case {
    HWND window;
    POINT screen;
    POINT client;
  };
  // The last case lies outside grand, where client coordinates become negative: 100 - 115 = -15
  // and 50 - 75 = -25.
  const Case cases[] = {
      {top, {100, 50}, {0, 0}},
      {child, {150, 90}, {40, 20}},
      {grand, {115, 75}, {0, 0}},
      {grand, {100, 50}, {-15, -25}},
  };
  for (const Case& c : cases) {
    POINT p = c.screen;
    ASSERT_TRUE(ScreenToClient(c.window, &p));
    EXPECT_EQ(p.x, c.client.x);
    EXPECT_EQ(p.y, c.client.y);
    // Converting back must give the starting point, so the two functions are exact inverses.
    ASSERT_TRUE(ClientToScreen(c.window, &p));
    EXPECT_EQ(p.x, c.screen.x);
    EXPECT_EQ(p.y, c.screen.y);
  }
  // Moving the top-level window moves what its children map to.
  MoveWindow(top, 300, 200, 400, 300, FALSE);
  POINT p{0, 0};
  ClientToScreen(grand, &p);
  // The new position enters the same sum: 300 + 10 + 5 and 200 + 20 + 5.
  EXPECT_EQ(p.x, 315);
  EXPECT_EQ(p.y, 225);
  POINT pts[1] = {{1, 1}};
  // grand lies 15,25 inside top, so 1,1 maps to 16,26 wherever top stands.
  MapWindowPoints(grand, top, pts, 1);
  EXPECT_EQ(pts[0].x, 16);
  EXPECT_EQ(pts[0].y, 26);

  platform::win::SetCursorPosition({320, 230});
  GetCursorPos(&p);
  // The cursor is kept in screen coordinates: 320 - 315 and 230 - 225 give 5,5.
  ScreenToClient(grand, &p);
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 5);
}

TEST_F(WindowTest, ShowStatesAndTheSizeMessagesTheySend) {
  struct Case {
    int command;
    bool visible;
    bool zoomed;
    bool iconic;
    WPARAM sizeKind;  // 99: no WM_SIZE expected
  };
  // The order matters, since each step starts from the state the one before it left. SW_RESTORE
  // comes once after maximizing and once after minimizing.
  const Case cases[] = {
      {SW_SHOWMAXIMIZED, true, true, false, SIZE_MAXIMIZED},
      {SW_RESTORE, true, false, false, SIZE_RESTORED},
      {SW_MINIMIZE, true, false, true, SIZE_MINIMIZED},
      {SW_RESTORE, true, false, false, SIZE_RESTORED},
      {SW_HIDE, false, false, false, 99},
      {SW_SHOW, true, false, false, 99},
  };
  std::vector<WPARAM> sizes;
  std::vector<RECT> rects;
  Handler h = [&](HWND w, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_SIZE) {
      sizes.push_back(wp);
      RECT r;
      // Measured inside the handler, which shows that the new rectangle is in place by the time
      // WM_SIZE arrives.
      GetWindowRect(w, &r);
      rects.push_back(r);
    }
    return std::nullopt;
  };
  const auto guard = Scope();
  HWND hwnd = Make(&h, nullptr, 0, 0, {40, 30, 240, 130});
  // Starts every run from a hidden window, whatever Make did.
  ShowWindow(hwnd, SW_HIDE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    sizes.clear();
    rects.clear();
    ShowWindow(hwnd, c.command);
    EXPECT_EQ(IsWindowVisible(hwnd) != FALSE, c.visible);
    EXPECT_EQ(IsZoomed(hwnd) != FALSE, c.zoomed);
    EXPECT_EQ(IsIconic(hwnd) != FALSE, c.iconic);
    if (c.sizeKind == 99) {
      EXPECT_TRUE(sizes.empty());
    } else {
      // Exactly one message per change of state; a second WM_SIZE would make an application lay
      // itself out twice.
      ASSERT_EQ(sizes.size(), 1u);
      EXPECT_EQ(sizes[0], c.sizeKind);
    }
    if (c.sizeKind == SIZE_MAXIMIZED) {
      EXPECT_EQ(rects[0].right - rects[0].left, GetSystemMetrics(SM_CXSCREEN));
    }
    if (c.sizeKind == SIZE_RESTORED) {
      // The saved rectangle must survive both the maximized and the minimized state.
      EXPECT_EQ(rects[0].left, 40) << "restore brings back the old rectangle";
      EXPECT_EQ(rects[0].right, 240);
    }
  }
  // A child is visible only while its parent is.
  HWND child = Make(&h, hwnd);
  EXPECT_TRUE(IsWindowVisible(child));
  // Hides the parent alone; the child's own style is untouched, so its answer depends on the walk
  // up to the parent.
  ShowWindow(hwnd, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(child));
}

TEST_F(WindowTest, FocusMovesWithKillAndSetFocusMessages) {
  std::vector<std::pair<std::string, WPARAM>> log;
  auto track = [&](std::string name) {
    // name is captured by value because the parameter is gone once track returns, while log is
    // shared by reference among the three handlers.
    return Handler([&, name](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_SETFOCUS) log.emplace_back(name + "+", w);
      if (m == WM_KILLFOCUS) log.emplace_back(name + "-", w);
      return std::nullopt;
    });
  };
  Handler top = track("T"), ha = track("A"), hb = track("B");
  const auto guard = Scope();
  HWND t = Make(&top);
  HWND a = Make(&ha, t, WS_VISIBLE, 1);
  HWND b = Make(&hb, t, WS_VISIBLE, 2);
  // Clears the focus and the log, so messages caused by creating the windows do not count.
  SetFocus(nullptr);
  log.clear();

  EXPECT_EQ(SetFocus(a), nullptr);
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(GetFocus(), b);
  using P = std::pair<std::string, WPARAM>;
  // wParam names the other window: the one gaining focus in a kill message, the one losing it in a
  // set message, and 0 when there was none.
  EXPECT_EQ(log, (std::vector<P>{{"A+", 0},
                                 {"A-", reinterpret_cast<WPARAM>(b)},
                                 {"B+", reinterpret_cast<WPARAM>(a)}}));
  EXPECT_EQ(GetActiveWindow(), t) << "focus activates the top-level window";

  EnableWindow(a, FALSE);
  EXPECT_EQ(SetFocus(a), nullptr) << "a disabled window takes no focus";
  // The refused call must not take the focus from its present holder.
  EXPECT_EQ(GetFocus(), b);
  EnableWindow(b, FALSE);
  EXPECT_EQ(GetFocus(), nullptr) << "disabling the focused window takes the focus away";
  EnableWindow(b, TRUE);
  SetFocus(b);
  // The window is destroyed while it has the focus, and GetFocus must not return its dead handle.
  DestroyWindow(b);
  EXPECT_EQ(GetFocus(), nullptr);

  EXPECT_EQ(SetCapture(a), nullptr);
  EXPECT_EQ(GetCapture(), a);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(WindowTest, TextInBothCharacterSets) {
  Handler none;
  const auto guard = Scope();
  HWND hwnd = Make(&none);
  const std::string red = GBK_TEXT("红方");
  // Two bytes per character in GBK, so the A functions count 4 where the W functions count 2.
  ASSERT_EQ(red.size(), 4u);
  ASSERT_TRUE(SetWindowTextA(hwnd, red.c_str()));
  char16_t wide[16];
  EXPECT_EQ(GetWindowTextW(hwnd, wide, 16), 2);
  EXPECT_EQ(std::u16string(wide), u"红方");
  EXPECT_EQ(GetWindowTextLengthA(hwnd), 4);
  EXPECT_EQ(GetWindowTextLengthW(hwnd), 2);

  char small[4];
  // Four bytes leave room for three and the terminator. The second character would need bytes
  // three and four, so the copy stops after two.
  EXPECT_EQ(GetWindowTextA(hwnd, small, 4), 2) << "a buffer never ends in half a character";
  EXPECT_EQ(std::string(small), GBK_TEXT("红"));

  ASSERT_TRUE(SetWindowTextW(hwnd, u"黑方 ok"));
  char full[32];
  GetWindowTextA(hwnd, full, 32);
  EXPECT_EQ(std::string(full), GBK_TEXT("黑方 ok"));

  HWND titled = CreateWindowExW(0, u"DravoTestWindow", u"标题", 0, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, &none);
  // Created without Make, so it is added to the fixture's list by hand.
  m_Made.push_back(titled);
  GetWindowTextA(titled, full, 32);
  EXPECT_EQ(std::string(full), GBK_TEXT("标题"));
}

TEST_F(WindowTest, InputMethodCharactersBecomeCharMessages) {
  std::vector<WPARAM> chars;
  Handler h = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (message == WM_CHAR) chars.push_back(wParam);
    return std::nullopt;
  };
  auto guard = Scope();
  HWND w = Make(&h);
  struct Case {
    WPARAM imeChar;
    std::vector<WPARAM> expected;
  };
  // A value above one byte is split with its high byte first, so 0xBAEC arrives as 0xBA and then
  // 0xEC, while a plain letter stays one message.
  const Case cases[] = {
      {0xBAEC, {0xBA, 0xEC}},  // 红 in GBK: lead byte, then trail byte
      {'a', {'a'}},
  };
  for (const auto& c : cases) {
    chars.clear();
    SendMessageA(w, WM_IME_CHAR, c.imeChar, 1);
    // Nothing is pumped in between, so the WM_CHAR messages must have been delivered before
    // SendMessageA returned.
    EXPECT_EQ(chars, c.expected) << c.imeChar;
  }
}

TEST_F(WindowTest, WindowSlots) {
  Handler none;
  const auto guard = Scope();
  HWND hwnd = Make(&none);
  HWND child = Make(&none, hwnd, WS_VISIBLE | WS_TABSTOP, 77);
  EXPECT_EQ(GetWindowLongA(child, GWL_ID), 77);
  EXPECT_NE(GetWindowLongA(child, GWL_STYLE) & static_cast<LONG_PTR>(WS_CHILD | WS_TABSTOP), 0);

  // The class gives 16 extra bytes: a Long slot fits at 12, a LongPtr slot only up to 8.
  struct Case {
    int index;
    bool pointerWide;
    bool fits;
  };
  // A slot fits when index plus width stays within 16: 8 + 8 and 12 + 4 just do, 12 + 8 and 16 + 4
  // do not. -100 is neither an extra byte offset nor a known slot.
  const Case cases[] = {{0, true, true},   {8, true, true},    {12, true, false},
                        {12, false, true}, {16, false, false}, {-100, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Cleared for each case, because an error left by the previous one would be mistaken for this
    // one's.
    SetLastError(0);
    // Fits in 32 bits, so it reads back whole from the narrower slot too.
    const LONG_PTR value = 0x12345678;
    if (c.pointerWide)
      SetWindowLongPtrA(child, c.index, value);
    else
      SetWindowLongA(child, c.index, value);
    const LONG_PTR got =
        c.pointerWide ? GetWindowLongPtrA(child, c.index) : GetWindowLongA(child, c.index);
    EXPECT_EQ(got, c.fits ? value : 0);
    EXPECT_EQ(GetLastError(), c.fits ? 0u : ERROR_INVALID_INDEX);
  }
}

TEST_F(WindowTest, InvalidAreasBecomeOnePaintWhenTheQueueIsEmpty) {
  int paints = 0;
  // Off during the first paint, whose area is not the one expected below.
  bool checking = false;
  Handler h = [&](HWND w, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_PAINT && checking) {
      ++paints;
      RECT area;
      bool erase;
      EXPECT_TRUE(platform::win::GetInvalidArea(w, area, erase));
      // The bounds of both rectangles together: {10,5,30,20} and {40,25,60,40} give {10,5,60,40},
      // painted once.
      EXPECT_EQ(area.left, 10);
      EXPECT_EQ(area.top, 5);
      EXPECT_EQ(area.right, 60);
      EXPECT_EQ(area.bottom, 40);
    }
    return std::nullopt;  // DefWindowProc validates
  };
  const auto guard = Scope();
  HWND hwnd = Make(&h);
  platform::win::PumpPending();  // the first paint after showing
  checking = true;

  const RECT a{10, 5, 30, 20}, b{40, 25, 60, 40};
  InvalidateRect(hwnd, &a, FALSE);
  InvalidateRect(hwnd, &b, TRUE);
  RECT u{};
  EXPECT_TRUE(GetUpdateRect(hwnd, &u, FALSE));
  // Posted after the window became invalid, yet it has to be retrieved first.
  PostMessageA(hwnd, WM_USER, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER) << "posted messages come before WM_PAINT";
  // WM_PAINT follows from the invalid area, so peeking does not use it up and the pump below still
  // finds it.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_PAINT);
  platform::win::PumpPending();
  EXPECT_EQ(paints, 1);
  // The default processing of WM_PAINT validated the window, which is why the pump stopped after
  // one paint.
  EXPECT_FALSE(GetUpdateRect(hwnd, &u, FALSE));

  // Hidden windows get no WM_PAINT; UpdateWindow paints at once when something is invalid.
  ShowWindow(hwnd, SW_HIDE);
  // The area is recorded while the window is hidden, but it must not produce a message.
  InvalidateRect(hwnd, &a, FALSE);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  checking = false;
  ShowWindow(hwnd, SW_SHOWNA);
  // Showing the window invalidated all of it. Dropping that leaves the next two calls to build the
  // exact area the handler expects.
  ValidateRect(hwnd, nullptr);
  checking = true;
  InvalidateRect(hwnd, &a, FALSE);
  InvalidateRect(hwnd, &b, FALSE);
  paints = 0;
  // Paints before returning, with no pump, and the validation that follows makes the second call
  // do nothing.
  UpdateWindow(hwnd);
  EXPECT_EQ(paints, 1);
  UpdateWindow(hwnd);
  EXPECT_EQ(paints, 1) << "nothing left to paint";
}

}  // namespace

// Focus, activation, capture, cursor and keys.
#include <algorithm>
#include <cstdio>

#include "platform/win/input_state.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/queue_internal.h"
#include "platform/win/thread.h"
#include "platform/win/window.h"
#include "platform/win/window_internal.h"

using namespace platform::win;

namespace platform::win {

// Holds the input side of the window service: focus and the active window live in the calling
// thread's queue, while capture, foreground, cursor and keys live in one process-wide input state.
// The setters store the new value under the lock, release it and then notify the old and new
// windows, so a handler that asks sees the new state. Stored handles may outlive their windows, so
// the window getters check them and return null for a dead one. Moving focus can also change
// activation, which in turn updates the foreground window.
void SetCursorPosition(POINT screen) {
  std::lock_guard lock(Input().m);
  Input().cursor = screen;
}

void SetKeyDown(int virtualKey, bool down) {
  if (virtualKey < 0 || virtualKey > 255) return;
  std::lock_guard lock(Input().m);
  // Caps Lock turns on or off with each press, as GetKeyState's low bit reports.
  if (virtualKey == VK_CAPITAL && down && !Input().keys[virtualKey]) {
    Input().toggled[virtualKey] = !Input().toggled[virtualKey];
  }
  Input().keys[virtualKey] = down;
}

// Focus and the active window belong to the thread queues and are not reset here.
void ResetInputState() {
  std::lock_guard lock(Input().m);
  InputState& s = Input();
  s.cursor = POINT{0, 0};
  s.cursorShape = nullptr;
  s.showCount = 0;
  s.capture = nullptr;
  s.foreground = nullptr;
  s.screenWidth = 1280;
  s.screenHeight = 1024;
  s.maximizedWidth = 0;
  s.maximizedHeight = 0;
  std::fill(std::begin(s.keys), std::end(s.keys), false);
  std::fill(std::begin(s.toggled), std::end(s.toggled), false);
}

int CursorShowCount() {
  std::lock_guard lock(Input().m);
  return Input().showCount;
}

}  // namespace platform::win

// Focus and activation.
HWND SetFocus(HWND hwnd) {
  auto q = CurrentQueue();
  HWND old;
  {
    std::lock_guard lock(q->m);
    old = q->focus;
  }
  // A previous focus window that no longer exists counts as none, so it gets no message and is not
  // returned.
  if (old != nullptr && !IsWindow(old)) old = nullptr;
  if (hwnd != nullptr) {
    WindowInfo info;
    // Focus can go only to a window of the calling thread, since it is stored in that thread's
    // queue.
    if (!GetWindowInfo(hwnd, info) || info.threadId != q->threadId) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // A disabled window is refused without setting the last error, and the focus stays where it
    // was.
    if (!IsWindowEnabled(hwnd)) return nullptr;
  }
  if (old == hwnd) return old;
  if (hwnd != nullptr) {
    // The top-level window is activated first, so its WM_ACTIVATE comes before the focus messages.
    HWND root = GetAncestor(hwnd, GA_ROOT);
    if (root != nullptr && GetActiveWindow() != root) SetActiveWindow(root);
  }
  {
    std::lock_guard lock(q->m);
    q->focus = hwnd;
  }
  // Sent after the new focus is stored and with the queue lock released, so the handler can call
  // GetFocus and sees the new window.
  if (old != nullptr) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // The WM_KILLFOCUS handler may have destroyed the new window, so it is checked again.
  if (hwnd != nullptr && IsWindow(hwnd))
    SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  auto q = CurrentQueue();
  HWND focus;
  {
    std::lock_guard lock(q->m);
    focus = q->focus;
  }
  return IsWindow(focus) ? focus : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
  auto q = CurrentQueue();
  HWND old;
  {
    std::lock_guard lock(q->m);
    old = q->active;
  }
  if (old != nullptr && !IsWindow(old)) old = nullptr;
  if (hwnd != nullptr && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Only top-level windows become active; passing a child activates the window that contains it.
  if (hwnd != nullptr) hwnd = GetAncestor(hwnd, GA_ROOT);
  if (old == hwnd) return old;
  {
    std::lock_guard lock(q->m);
    q->active = hwnd;
  }
  if (hwnd != nullptr) {
    std::lock_guard lock(Windows().m);
    Window* w = FindLocked(hwnd);
    // The owner remembers its popup so that GetLastActivePopup can return it later.
    if (w != nullptr && (w->style & WS_POPUP) && w->parent != nullptr) {
      if (Window* owner = FindLocked(w->parent)) owner->lastActivePopup = hwnd;
    }
  }
  if (old != nullptr) SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
  if (hwnd != nullptr) SendMessageA(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
  {
    std::lock_guard lock(Input().m);
    // Deactivating with null leaves the foreground window unchanged.
    if (hwnd != nullptr) Input().foreground = hwnd;
  }
  return old;
}

HWND GetActiveWindow() {
  auto q = CurrentQueue();
  HWND active;
  {
    std::lock_guard lock(q->m);
    active = q->active;
  }
  return IsWindow(active) ? active : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  // For another thread's window only the foreground handle changes; that thread's active window is
  // left alone.
  if (WindowThread(hwnd) == GetCurrentThreadId()) SetActiveWindow(hwnd);
  std::lock_guard lock(Input().m);
  // GetAncestor takes the window table lock while the input lock is held, so code that needs both
  // must take them in this order.
  Input().foreground = GetAncestor(hwnd, GA_ROOT);
  return TRUE;
}

HWND GetForegroundWindow() {
  HWND fg;
  {
    std::lock_guard lock(Input().m);
    fg = Input().foreground;
  }
  return IsWindow(fg) ? fg : nullptr;
}

HWND GetLastActivePopup(HWND hwnd) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  if (w == nullptr) return nullptr;
  Window* popup = FindLocked(w->lastActivePopup);
  // A popup that is gone, hidden or being destroyed is passed over and the window itself is
  // returned. The stored handle may be stale, which the lookup turns into null.
  if (popup != nullptr && !popup->destroying && (popup->style & WS_VISIBLE)) return popup->handle;
  return hwnd;
}

// Capture.
HWND SetCapture(HWND hwnd) {
  HWND old;
  {
    std::lock_guard lock(Input().m);
    old = Input().capture;
    // An invalid or null handle clears the capture.
    Input().capture = IsWindow(hwnd) ? hwnd : nullptr;
  }
  // Setting capture again to the same window sends nothing; otherwise the loser learns the new
  // holder from lParam.
  if (old != nullptr && old != hwnd && IsWindow(old))
    SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return IsWindow(old) ? old : nullptr;
}

BOOL ReleaseCapture() {
  HWND old;
  {
    std::lock_guard lock(Input().m);
    old = Input().capture;
    // Cleared before the message is sent, so GetCapture in the handler already returns null.
    Input().capture = nullptr;
  }
  if (old != nullptr && IsWindow(old)) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  HWND capture;
  {
    std::lock_guard lock(Input().m);
    capture = Input().capture;
  }
  return IsWindow(capture) ? capture : nullptr;
}

// Cursor and keys.
BOOL GetCursorPos(LPPOINT point) {
  if (point == nullptr) return FALSE;
  std::lock_guard lock(Input().m);
  *point = Input().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  std::lock_guard lock(Input().m);
  Input().cursor = POINT{x, y};
  return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
  std::lock_guard lock(Input().m);
  HCURSOR old = Input().cursorShape;
  Input().cursorShape = cursor;
  return old;
}

HCURSOR GetCursor() {
  std::lock_guard lock(Input().m);
  return Input().cursorShape;
}

// A counter, not a switch: from 0, two hides give -2 and it takes two shows to get back to 0.
int ShowCursor(BOOL show) {
  std::lock_guard lock(Input().m);
  Input().showCount += show ? 1 : -1;
  return Input().showCount;
}

short GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  std::lock_guard lock(Input().m);
  // The cast to short makes a held key negative, so callers can test for less than zero. A key
  // both down and toggled gives 0x8001, which is -32767.
  return static_cast<short>((Input().keys[virtualKey] ? 0x8000 : 0) |
                            (Input().toggled[virtualKey] ? 1 : 0));
}

// Reads the same stored state as GetKeyState, so here too the low bit is the toggle state.
short GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }

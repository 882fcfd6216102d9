// Geometry, show and enable state, focus, activation, capture, cursor, keys and painting.
#include <algorithm>
#include <atomic>
#include <cstdio>

#include "platform/testing/capture.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/queue_internal.h"
#include "platform/win/thread.h"
#include "platform/win/window.h"
#include "platform/win/window_internal.h"

using namespace platform::win;

namespace {

// One instance serves all threads and m guards it, unlike focus and activation, which sit in each
// thread's queue. The getters pass capture and foreground through IsWindow, so a handle whose
// window has gone reads as nullptr.
struct InputState {
  std::mutex m;
  POINT cursor{0, 0};
  HCURSOR cursorShape = nullptr;
  int showCount = 0;
  HWND capture = nullptr;
  HWND foreground = nullptr;
  int screenWidth = 1280;
  int screenHeight = 1024;
  bool keys[256] = {};
};

// Allocated on first use and not freed, so a call made while static objects are being destroyed
// still finds the state.
InputState& Input() {
  static InputState* state = new InputState;
  return *state;
}

// Packs two values into 16 bits each, the first in the low word. Negative coordinates keep their
// two's complement bits, so SizeParam(-1, 2) gives 0x0002FFFF and a WM_MOVE handler has to
// sign-extend both halves.
LPARAM SizeParam(LONG w, LONG h) {
  return MAKELPARAM(static_cast<WORD>(w), static_cast<WORD>(h));
}

// Right and bottom edges are exclusive: equal edges hold no area, and a rectangle turned inside
// out by clipping counts as empty too.
bool EmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Gives the bounding box, which may cover ground in neither input: {10,5,30,20} and {40,25,60,40}
// give {10,5,60,40}. An all-zero rectangle would drag the corner to the origin, so InvalidateRect
// calls this only when an area is already pending.
RECT Union(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// Call this with Windows().m released; no function here takes a queue lock while holding the
// window lock. A thread without a queue is skipped.
void NotifyOwner(DWORD threadId) {
  if (auto q = QueueOf(threadId)) {
    std::lock_guard lock(q->m);
    q->NotifyLocked();
  }
}

// Invalidates the whole client area of the window and its descendants.
void InvalidateTree(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, TRUE);
  // The child list is copied so the lock is free again before the recursion, which takes it for
  // each child.
  std::vector<HWND> children;
  {
    std::lock_guard lock(Windows().m);
    if (Window* w = FindLocked(hwnd)) children = w->children;
  }
  for (HWND child : children) InvalidateTree(child);
}

// Climbs from the window to its first non-child ancestor, and each step needs WS_VISIBLE. An owner
// is not consulted, so a popup can be visible while its owner is hidden. A null window or a
// missing parent counts as not visible. The caller holds Windows().m.
bool VisibleLocked(const Window* w) {
  while (w != nullptr) {
    if ((w->style & WS_VISIBLE) == 0) return false;
    if (!w->IsChild()) return true;
    w = FindLocked(w->parent);
  }
  return false;
}

// Moves and sizes the window (its parent's client coordinates for a child), sending WM_MOVE
// and WM_SIZE for what changed.
void PlaceWindow(HWND hwnd, RECT r, WPARAM sizeKind, bool forceSize) {
  bool moved = false;
  bool sized = false;
  {
    std::lock_guard lock(Windows().m);
    Window* w = FindLocked(hwnd);
    if (w == nullptr) return;
    moved = r.left != w->rect.left || r.top != w->rect.top;
    sized = (r.right - r.left) != (w->rect.right - w->rect.left) ||
            (r.bottom - r.top) != (w->rect.bottom - w->rect.top);
    // Stored before any message goes out, so a WM_SIZE or WM_MOVE handler that asks for the
    // geometry already gets the new one.
    w->rect = r;
  }
  // forceSize is for changes of show state: maximizing a window that already fills the screen
  // changes no measurement, yet it must still hear SIZE_MAXIMIZED.
  if (sized || forceSize)
    SendMessageA(hwnd, WM_SIZE, sizeKind, SizeParam(r.right - r.left, r.bottom - r.top));
  if (moved) SendMessageA(hwnd, WM_MOVE, 0, SizeParam(r.left, r.top));
}

// A child fills its parent's client area, expressed in the parent's own coordinates and therefore
// starting at 0,0. Other windows take the whole screen.
RECT MaximizedRect(HWND hwnd) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  if (w != nullptr && w->IsChild()) {
    if (Window* p = FindLocked(w->parent))
      return RECT{0, 0, p->rect.right - p->rect.left, p->rect.bottom - p->rect.top};
  }
  return RECT{0, 0, Input().screenWidth, Input().screenHeight};
}

void SetVisible(HWND hwnd, bool visible) {
  bool changed = false;
  {
    std::lock_guard lock(Windows().m);
    Window* w = FindLocked(hwnd);
    if (w == nullptr) return;
    changed = ((w->style & WS_VISIBLE) != 0) != visible;
  }
  // Showing a visible window or hiding a hidden one sends no message and invalidates nothing.
  if (!changed) return;
  // Sent with no lock held, so the handler can call back into these functions. The style bit has
  // not flipped yet, so the handler still sees the old visibility.
  SendMessageA(hwnd, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
  {
    std::lock_guard lock(Windows().m);
    // Looked up again because the WM_SHOWWINDOW handler may have destroyed the window.
    Window* w = FindLocked(hwnd);
    if (w == nullptr) return;
    if (visible) w->style |= WS_VISIBLE;
    else w->style &= ~WS_VISIBLE;
  }
  if (visible) InvalidateTree(hwnd);
}

// Popups count as top-level even when they have an owner. A window that no longer exists gives
// false.
bool IsTopLevel(HWND hwnd) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  return w != nullptr && !w->IsChild();
}

}  // namespace

namespace platform::win {

// Considers windows of the given thread that are visible with all their parents and have an
// invalid area. The area is left alone, so the same window is found again until something
// validates it. A filter matches that exact window, not its children; nullptr means nothing needs
// painting.
HWND FindWindowToPaint(DWORD threadId, HWND filter) {
  // The oldest window first (parents before their children), so the order is repeatable.
  std::lock_guard lock(Windows().m);
  uintptr_t best = 0;
  for (auto& [handle, w] : Windows().windows) {
    if (w->threadId != threadId || !w->hasInvalid || w->destroying || !VisibleLocked(w.get()))
      continue;
    if (filter != nullptr && w->handle != filter) continue;
    if (best == 0 || handle < best) best = handle;
  }
  return reinterpret_cast<HWND>(best);
}

// Copies the pending area without validating it. When it returns false, area and erase are
// untouched, so callers initialize them first.
bool GetInvalidArea(HWND hwnd, RECT& area, bool& erase) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  if (w == nullptr || !w->hasInvalid) return false;
  area = w->invalid;
  erase = w->eraseBackground;
  return true;
}

void ValidateWindow(HWND hwnd) {
  std::lock_guard lock(Windows().m);
  if (Window* w = FindLocked(hwnd)) {
    w->hasInvalid = false;
    // The erase flag has to go together with the area: InvalidateRect ORs into it, so a leftover
    // true would make a later request without erase ask for one.
    w->eraseBackground = false;
    w->invalid = RECT{};
  }
}

void SetCursorPosition(POINT screen) {
  std::lock_guard lock(Input().m);
  Input().cursor = screen;
}

void SetKeyDown(int virtualKey, bool down) {
  if (virtualKey < 0 || virtualKey > 255) return;
  std::lock_guard lock(Input().m);
  Input().keys[virtualKey] = down;
}

// Clamped to at least 1 by 1. Windows that are already maximized keep their rectangle until they
// are placed again.
void SetScreenSize(int width, int height) {
  std::lock_guard lock(Input().m);
  Input().screenWidth = std::max(width, 1);
  Input().screenHeight = std::max(height, 1);
}

int CursorShowCount() {
  std::lock_guard lock(Input().m);
  return Input().showCount;
}

}  // namespace platform::win

// Geometry.
BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (rect == nullptr) return FALSE;
  if (hwnd == DesktopHandle()) {
    std::lock_guard lock(Input().m);
    *rect = RECT{0, 0, Input().screenWidth, Input().screenHeight};
    return TRUE;
  }
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The rectangle starts at the client origin on screen and takes its size from rect, so no frame
  // or caption is added around the client area.
  const POINT origin = ClientOriginLocked(*w);
  *rect = RECT{origin.x, origin.y, origin.x + (w->rect.right - w->rect.left),
               origin.y + (w->rect.bottom - w->rect.top)};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (rect == nullptr) return FALSE;
  if (hwnd == DesktopHandle()) return GetWindowRect(hwnd, rect);
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Minimizing leaves rect unchanged, so the empty client area has to be reported from the style.
  // GetWindowRect still gives the full size.
  if (w->style & WS_MINIMIZE) *rect = RECT{0, 0, 0, 0};
  else *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  return TRUE;
}

// A null or desktop handle stands for screen coordinates, with the origin at 0,0. This lets
// MapWindowPoints convert to or from the screen. On failure origin stays unset and must not be
// read.
static bool ClientOrigin(HWND hwnd, POINT& origin) {
  if (hwnd == nullptr || hwnd == DesktopHandle()) {
    origin = POINT{0, 0};
    return true;
  }
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  if (w == nullptr) return false;
  origin = ClientOriginLocked(*w);
  return true;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  POINT origin;
  if (point == nullptr || !ClientOrigin(hwnd, origin)) return FALSE;
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  POINT origin;
  if (point == nullptr || !ClientOrigin(hwnd, origin)) return FALSE;
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a, b;
  if (!ClientOrigin(from, a) || !ClientOrigin(to, b)) return 0;
  // The shift is the source origin minus the target origin. From a window at 315,225 to one at
  // 300,200 it is 15,25, so point 1,1 becomes 16,26.
  const LONG dx = a.x - b.x;
  const LONG dy = a.y - b.y;
  for (UINT i = 0; points != nullptr && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // Returns the shift packed as dx in the low word and dy in the high word, here 0x0019000F for
  // 15,25. Zero can therefore mean failure or two windows with the same origin.
  return static_cast<int>(MAKELPARAM(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  if (!IsWindow(hwnd) || hwnd == DesktopHandle()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  PlaceWindow(hwnd, RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)}, SIZE_RESTORED,
              false);
  // Repainting covers this window's own client area, not its children, and is requested even when
  // the rectangle did not change.
  if (repaint) InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  RECT r{};
  {
    std::lock_guard lock(Windows().m);
    Window* w = FindLocked(hwnd);
    if (w == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    r = w->rect;
    if (!(flags & SWP_NOZORDER)) {
      // The front of a sibling list is the top of the z-order. Children are ordered within their
      // parent, all other windows in one top-level list.
      std::vector<HWND>* siblings = &Windows().topLevel;
      if (w->IsChild()) {
        Window* parent = FindLocked(w->parent);
        siblings = parent != nullptr ? &parent->children : nullptr;
      }
      if (siblings != nullptr) {
        // Removed before the search, because erasing afterwards would invalidate the iterator.
        // With A, B, C, placing A after B leaves B, C and then gives B, A, C.
        std::erase(*siblings, hwnd);
        if (insertAfter == HWND_BOTTOM) {
          siblings->push_back(hwnd);
        } else {
          auto at = std::find(siblings->begin(), siblings->end(), insertAfter);
          // HWND_TOP, HWND_TOPMOST and HWND_NOTOPMOST are not entries in the list, so they end up
          // here and put the window in front. An insertAfter that is not a sibling does the same.
          if (at == siblings->end()) siblings->insert(siblings->begin(), hwnd);
          else siblings->insert(at + 1, hwnd);
        }
      }
      if (insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
      if (insertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
    }
  }
  RECT next = r;
  if (!(flags & SWP_NOMOVE)) {
    next.right = x + (r.right - r.left);
    next.bottom = y + (r.bottom - r.top);
    next.left = x;
    next.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    // Measured from next.left, so it must follow the move. Moving {10,10,60,40} to 100,0 gives
    // {100,0,150,30}, and a size of 20 by 20 then gives {100,0,120,20}.
    next.right = next.left + std::max(cx, 0);
    next.bottom = next.top + std::max(cy, 0);
  }
  PlaceWindow(hwnd, next, SIZE_RESTORED, false);
  if (flags & SWP_SHOWWINDOW) SetVisible(hwnd, true);
  if (flags & SWP_HIDEWINDOW) SetVisible(hwnd, false);
  if (!(flags & SWP_NOACTIVATE) && (flags & SWP_SHOWWINDOW) && IsTopLevel(hwnd))
    SetActiveWindow(hwnd);
  return TRUE;
}

int GetSystemMetrics(int index) {
  // The screen size follows SetScreenSize; the other metrics are constants, and an unknown index
  // gives 0.
  std::lock_guard lock(Input().m);
  switch (index) {
    case SM_CXSCREEN:
      return Input().screenWidth;
    case SM_CYSCREEN:
      return Input().screenHeight;
    case SM_CYCAPTION:
      return 19;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return 17;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    default:
      return 0;
  }
}

// Show and enable state.
BOOL ShowWindow(HWND hwnd, int command) {
  DWORD style = 0;
  {
    std::lock_guard lock(Windows().m);
    Window* w = FindLocked(hwnd);
    if (w == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    style = w->style;
  }
  const BOOL wasVisible = (style & WS_VISIBLE) ? TRUE : FALSE;
  const bool maximized = (style & WS_MAXIMIZE) != 0;
  const bool minimized = (style & WS_MINIMIZE) != 0;
  auto setState = [&](DWORD add, DWORD remove) {
    std::lock_guard lock(Windows().m);
    if (Window* w = FindLocked(hwnd)) {
      // Saves the rectangle when leaving the normal state only. Going from maximized to minimized
      // keeps the one saved first, so a restore returns to the normal size and not to the full
      // screen.
      if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) w->restoreRect = w->rect;
      w->style = (w->style & ~remove) | add;
    }
  };
  auto restoreRect = [&] {
    std::lock_guard lock(Windows().m);
    Window* w = FindLocked(hwnd);
    return w != nullptr ? w->restoreRect : RECT{};
  };
  bool activate = false;
  switch (command) {
    case SW_HIDE:
      SetVisible(hwnd, false);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT: {
      SetVisible(hwnd, true);
      if (maximized || minimized) {
        const RECT r = restoreRect();
        // The state bits change before the placement, so a WM_SIZE handler that calls IsZoomed or
        // IsIconic sees the new state.
        setState(0, WS_MAXIMIZE | WS_MINIMIZE);
        PlaceWindow(hwnd, r, SIZE_RESTORED, true);
      }
      activate = true;
      break;
    }
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      SetVisible(hwnd, true);  // minimised windows stay visible
      if (!minimized) {
        // Minimizing drops WS_MAXIMIZE, so a later SW_RESTORE leads to the normal size even if the
        // window was maximized before.
        setState(WS_MINIMIZE, WS_MAXIMIZE);
        SendMessageA(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
      }
      break;
    case SW_SHOWMAXIMIZED:
      SetVisible(hwnd, true);
      if (!maximized) {
        const RECT r = MaximizedRect(hwnd);
        // Must come before PlaceWindow, which overwrites the rectangle that setState saves for the
        // restore.
        setState(WS_MAXIMIZE, WS_MINIMIZE);
        PlaceWindow(hwnd, r, SIZE_MAXIMIZED, true);
      }
      activate = true;
      break;
    case SW_SHOW:
      SetVisible(hwnd, true);
      activate = true;
      break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
      SetVisible(hwnd, true);
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return wasVisible;
  }
  // Checked again here because handlers run by the messages above may have destroyed the window.
  if (activate && IsTopLevel(hwnd) && IsWindow(hwnd)) SetActiveWindow(hwnd);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  std::lock_guard lock(Windows().m);
  return VisibleLocked(FindLocked(hwnd)) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  return w != nullptr && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  return w != nullptr && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL CloseWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  ShowWindow(hwnd, SW_MINIMIZE);
  return TRUE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled = false;
  {
    std::lock_guard lock(Windows().m);
    Window* w = FindLocked(hwnd);
    if (w == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    wasDisabled = (w->style & WS_DISABLED) != 0;
    // Nothing to do when the requested state already holds: no WM_ENABLE is sent. As below, the
    // result tells whether the window was disabled before.
    if (wasDisabled == (enable == FALSE)) return wasDisabled ? TRUE : FALSE;
    if (enable) w->style &= ~WS_DISABLED;
    else w->style |= WS_DISABLED;
  }
  if (!enable) {
    // Focus leaves a disabled window and its children before WM_ENABLE is sent. GetFocus reads the
    // calling thread's queue, so this acts on that thread's focus.
    if (HWND focus = GetFocus(); focus == hwnd || IsChild(hwnd, focus)) SetFocus(nullptr);
  }
  SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

// Tests the window's own flag; a disabled parent does not make its children report disabled.
BOOL IsWindowEnabled(HWND hwnd) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  return w != nullptr && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL FlashWindow(HWND hwnd, BOOL invert) {
  bool wasActive = GetActiveWindow() == hwnd;
  {
    std::lock_guard lock(Windows().m);
    Window* w = FindLocked(hwnd);
    if (w == nullptr) return FALSE;
    // Each call with invert toggles the mark, and one without it clears the mark.
    w->flashed = invert ? !w->flashed : false;
  }
  platform::testing::Capture::Record("FlashWindow", invert ? "invert" : "restore",
                                     reinterpret_cast<uintptr_t>(hwnd));
  return wasActive ? TRUE : FALSE;
}

// Focus and activation.
HWND SetFocus(HWND hwnd) {
  auto q = CurrentQueue();
  HWND old;
  {
    std::lock_guard lock(q->m);
    old = q->focus;
  }
  if (old != nullptr && !IsWindow(old)) old = nullptr;
  if (hwnd != nullptr) {
    WindowInfo info;
    if (!GetWindowInfo(hwnd, info) || info.threadId != q->threadId) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    if (!IsWindowEnabled(hwnd)) return nullptr;
  }
  if (old == hwnd) return old;
  if (hwnd != nullptr) {
    HWND root = GetAncestor(hwnd, GA_ROOT);
    // Activation comes first, so its WM_ACTIVATE messages precede the focus messages.
    if (root != nullptr && GetActiveWindow() != root) SetActiveWindow(root);
  }
  {
    std::lock_guard lock(q->m);
    // Stored before WM_KILLFOCUS and WM_SETFOCUS, so a handler that calls GetFocus gets the new
    // window.
    q->focus = hwnd;
  }
  if (old != nullptr) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // The WM_KILLFOCUS handler may have destroyed the new window, hence the second check.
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

// Accepts nullptr to leave the thread with no active window, and replaces a child by its root. The
// old window hears WA_INACTIVE before the new one hears WA_ACTIVE. Focus is not moved here.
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
  if (hwnd != nullptr) hwnd = GetAncestor(hwnd, GA_ROOT);
  if (old == hwnd) return old;
  {
    std::lock_guard lock(q->m);
    q->active = hwnd;
  }
  if (hwnd != nullptr) {
    std::lock_guard lock(Windows().m);
    Window* w = FindLocked(hwnd);
    if (w != nullptr && (w->style & WS_POPUP) && w->parent != nullptr) {
      // For a popup, parent holds its owner. GetLastActivePopup reads this note.
      if (Window* owner = FindLocked(w->parent)) owner->lastActivePopup = hwnd;
    }
  }
  if (old != nullptr)
    SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
  if (hwnd != nullptr)
    SendMessageA(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
  {
    std::lock_guard lock(Input().m);
    // Deactivating with nullptr leaves the foreground window as it was.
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
  if (WindowThread(hwnd) == GetCurrentThreadId()) SetActiveWindow(hwnd);
  std::lock_guard lock(Input().m);
  // Set here as well, since a window of another thread is not activated, and SetActiveWindow
  // returns early when the window is already active.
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
  // A popup that is hidden or being destroyed does not count, and the window itself is returned
  // instead.
  if (popup != nullptr && !popup->destroying && (popup->style & WS_VISIBLE)) return popup->handle;
  return hwnd;
}

// Capture.
HWND SetCapture(HWND hwnd) {
  HWND old;
  {
    std::lock_guard lock(Input().m);
    old = Input().capture;
    // An invalid or null handle clears the capture. The previous holder is told after the lock is
    // released, and setting the same window twice sends nothing.
    Input().capture = IsWindow(hwnd) ? hwnd : nullptr;
  }
  if (old != nullptr && old != hwnd && IsWindow(old))
    SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return IsWindow(old) ? old : nullptr;
}

BOOL ReleaseCapture() {
  HWND old;
  {
    std::lock_guard lock(Input().m);
    old = Input().capture;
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

int ShowCursor(BOOL show) {
  std::lock_guard lock(Input().m);
  // The count has no limits: hiding twice from 0 gives -2, and it takes two shows to get back.
  Input().showCount += show ? 1 : -1;
  return Input().showCount;
}

short GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  std::lock_guard lock(Input().m);
  // The top bit of the 16-bit result marks a pressed key, so the value is negative while it is
  // down. The toggle bit is not reported.
  return Input().keys[virtualKey] ? static_cast<short>(0x8000) : 0;
}

short GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }

// Painting.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (hwnd == nullptr) {
    std::vector<HWND> all;
    {
      std::lock_guard lock(Windows().m);
      // Handles are collected first because the recursive call takes the same lock.
      for (auto& [handle, w] : Windows().windows) all.push_back(w->handle);
    }
    for (HWND each : all) InvalidateRect(each, nullptr, erase);
    return TRUE;
  }
  DWORD thread = 0;
  {
    std::lock_guard lock(Windows().m);
    Window* w = FindLocked(hwnd);
    if (w == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    const RECT client{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    RECT area = client;
    if (rect != nullptr) {
      // Clipped to the client area: {-5,10,50,500} in a 200 by 100 window becomes {0,10,50,100}.
      area = RECT{std::max(rect->left, client.left), std::max(rect->top, client.top),
                  std::min(rect->right, client.right), std::min(rect->bottom, client.bottom)};
    }
    // A rectangle wholly outside is a success that leaves no area pending and does not wake the
    // thread.
    if (EmptyRect(area)) return TRUE;
    w->invalid = w->hasInvalid ? Union(w->invalid, area) : area;
    w->hasInvalid = true;
    // One request with erase is enough; later ones without it cannot take it back.
    w->eraseBackground = w->eraseBackground || erase;
    thread = w->threadId;
  }
  // Hidden windows are recorded and notified as well; FindWindowToPaint passes them over until
  // they are shown.
  NotifyOwner(thread);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  if (w == nullptr) return FALSE;
  if (!w->hasInvalid) return TRUE;
  // A rectangle union cannot be cut: only a rectangle that covers it all validates it.
  if (rect == nullptr || (rect->left <= w->invalid.left && rect->top <= w->invalid.top &&
                          rect->right >= w->invalid.right && rect->bottom >= w->invalid.bottom)) {
    w->hasInvalid = false;
    w->eraseBackground = false;
    w->invalid = RECT{};
  }
  return TRUE;
}

// Looking does not validate, so repeated calls give the same area. The last parameter is ignored.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  RECT area{};
  bool erase = false;
  const bool any = GetInvalidArea(hwnd, area, erase);
  if (rect != nullptr) *rect = any ? area : RECT{};
  return any ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  RECT area{};
  bool erase = false;
  if (IsWindowVisible(hwnd) && GetInvalidArea(hwnd, area, erase)) {
    // Sent straight to the window procedure, so it overtakes messages waiting in the queue. With
    // nothing invalid, or the window hidden, the call still returns TRUE.
    SendMessageA(hwnd, WM_PAINT, 0, 0);
  }
  return TRUE;
}

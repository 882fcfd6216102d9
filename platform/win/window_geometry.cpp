// Geometry, show and enable state.
#include <algorithm>
#include <cstdio>

#include "platform/diag/diag.h"
#include "platform/win/input_state.h"
#include "platform/win/maximized_size.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/outside_events.h"
#include "platform/win/queue_internal.h"
#include "platform/win/thread.h"
#include "platform/win/window.h"
#include "platform/win/window_internal.h"

using namespace platform::win;

namespace {

// Moves, sizes, shows, hides, enables and measures windows by editing their records in the shared
// window table. MoveWindow, SetWindowPos and ShowWindow work out a target rectangle and hand it to
// PlaceWindow, which stores it and sends WM_SIZE and WM_MOVE; showing and hiding go through
// SetVisible. Records are read or edited under Windows().m and the lock is released before a
// message is sent, since a window procedure may call back into these functions and the mutex is
// not recursive. Code that still needs the record after a message looks the handle up again,
// because the procedure may have destroyed the window.
LPARAM SizeParam(LONG w, LONG h) { return MAKELPARAM(static_cast<WORD>(w), static_cast<WORD>(h)); }

// Invalidates the whole client area of the window and its descendants.
void InvalidateTree(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, TRUE);
  // The child list is copied so that the lock is free again before the recursion: InvalidateRect
  // takes Windows().m itself.
  std::vector<HWND> children;
  {
    std::lock_guard lock(Windows().m);
    if (Window* w = FindLocked(hwnd)) children = w->children;
  }
  for (HWND child : children) InvalidateTree(child);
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
    // Both comparisons need the old rectangle, so they come before it is overwritten. Going from
    // {10,10,110,60} to {20,10,120,60} sets moved, but the size stays 100 by 50 and sized remains
    // false.
    moved = r.left != w->rect.left || r.top != w->rect.top;
    sized = (r.right - r.left) != (w->rect.right - w->rect.left) ||
            (r.bottom - r.top) != (w->rect.bottom - w->rect.top);
    w->rect = r;
  }
  // forceSize is for a change of state that may leave the size alone, such as maximising a window
  // that already fills the screen: the procedure must still hear the new sizeKind.
  if (sized || forceSize)
    SendMessageA(hwnd, WM_SIZE, sizeKind, SizeParam(r.right - r.left, r.bottom - r.top));
  if (moved) SendMessageA(hwnd, WM_MOVE, 0, SizeParam(r.left, r.top));
}

// A child fills its parent's client area, so its rectangle starts at 0,0 in the parent's
// coordinates. Other windows, and a child whose parent is no longer in the table, get the whole
// screen.
RECT MaximizedRect(HWND hwnd) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  if (w != nullptr && w->IsChild()) {
    if (Window* p = FindLocked(w->parent))
      return RECT{0, 0, p->rect.right - p->rect.left, p->rect.bottom - p->rect.top};
  }
  return RECT{0, 0, Input().screenWidth, Input().screenHeight};
}

// Does nothing, and sends nothing, when the window's own WS_VISIBLE bit already has the wanted
// value.
void SetVisible(HWND hwnd, bool visible) {
  bool changed = false;
  {
    std::lock_guard lock(Windows().m);
    Window* w = FindLocked(hwnd);
    if (w == nullptr) return;
    changed = ((w->style & WS_VISIBLE) != 0) != visible;
  }
  if (!changed) return;
  // Sent before the style bit changes, so a handler that reads the style still sees the old state.
  SendMessageA(hwnd, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
  {
    std::lock_guard lock(Windows().m);
    Window* w = FindLocked(hwnd);
    if (w == nullptr) return;
    if (visible)
      w->style |= WS_VISIBLE;
    else
      w->style &= ~WS_VISIBLE;
  }
  // The descendants become visible together with this window, so they need painting too, not just
  // the window itself.
  if (visible) InvalidateTree(hwnd);
}

// Also false for a handle that is no longer in the table, which lets callers use it after sending
// messages.
bool IsTopLevel(HWND hwnd) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  return w != nullptr && !w->IsChild();
}

}  // namespace

namespace platform::win {

void SetScreenSize(int width, int height) {
  std::lock_guard lock(Input().m);
  // Each side is kept at 1 pixel or more, so a zero or negative size cannot produce an empty
  // screen rectangle.
  Input().screenWidth = std::max(width, 1);
  Input().screenHeight = std::max(height, 1);
}

}  // namespace platform::win

// Geometry.
BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (rect == nullptr) return FALSE;
  // The desktop's size comes from the input state rather than a window record, hence the different
  // lock.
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
  // The stored rectangle of a child is relative to its parent, so only its width and height are
  // used here; the position comes from the screen origin. No frame is added, so the result has the
  // same size as the client area of a window that is not minimised.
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
  // Minimising leaves w->rect as it was, so the empty client area has to be reported from the
  // style bit.
  if (w->style & WS_MINIMIZE)
    *rect = RECT{0, 0, 0, 0};
  else
    *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  return TRUE;
}

// Null and the desktop both stand for the screen, whose origin is 0,0. This is what lets the
// conversion functions below take either of them as a screen-coordinate side. False means the
// handle is unknown, and origin is then left unset.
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
  // The offset goes from one client area to the other by way of the screen. With origins 100,50
  // and 30,20 it is 70,30, so the point 5,5 becomes 75,35.
  const LONG dx = a.x - b.x;
  const LONG dy = a.y - b.y;
  for (UINT i = 0; points != nullptr && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // The offset is packed with dx in the low word and dy in the high word. Two windows with the
  // same origin therefore give 0, the same answer as an unknown handle.
  return static_cast<int>(MAKELPARAM(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  if (!IsWindow(hwnd) || hwnd == DesktopHandle()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A negative width or height counts as 0, which keeps right and bottom from falling before left
  // and top.
  PlaceWindow(hwnd, RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)}, SIZE_RESTORED,
              false);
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
      std::vector<HWND>* siblings = &Windows().topLevel;
      if (w->IsChild()) {
        Window* parent = FindLocked(w->parent);
        // Children are ordered within their parent's list, all other windows in the top-level
        // list. If the parent is gone there is no list to reorder, and that step is skipped.
        siblings = parent != nullptr ? &parent->children : nullptr;
      }
      if (siblings != nullptr) {
        // Removing the handle first keeps it from appearing twice in the list.
        std::erase(*siblings, hwnd);
        if (insertAfter == HWND_BOTTOM) {
          siblings->push_back(hwnd);
        } else {
          auto at = std::find(siblings->begin(), siblings->end(), insertAfter);
          // The lists run top first, so the window goes directly below insertAfter. Special values
          // such as HWND_TOP, and handles that are not siblings, are not found and put the window
          // at the top.
          if (at == siblings->end())
            siblings->insert(siblings->begin(), hwnd);
          else
            siblings->insert(at + 1, hwnd);
        }
      }
      if (insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
      if (insertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
    }
  }
  // Move and size are applied in turn, so either can be left out. From {10,20,110,70}, a move to
  // 30,40 gives {30,40,130,90}, and a size of 200 by 60 then gives {30,40,230,100}.
  RECT next = r;
  if (!(flags & SWP_NOMOVE)) {
    next.right = x + (r.right - r.left);
    next.bottom = y + (r.bottom - r.top);
    next.left = x;
    next.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    next.right = next.left + std::max(cx, 0);
    next.bottom = next.top + std::max(cy, 0);
  }
  PlaceWindow(hwnd, next, SIZE_RESTORED, false);
  if (flags & SWP_SHOWWINDOW) SetVisible(hwnd, true);
  if (flags & SWP_HIDEWINDOW) SetVisible(hwnd, false);
  // Activation happens only together with SWP_SHOWWINDOW; a plain move or resize does not activate
  // the window.
  if (!(flags & SWP_NOACTIVATE) && (flags & SWP_SHOWWINDOW) && IsTopLevel(hwnd))
    SetActiveWindow(hwnd);
  return TRUE;
}

int GetSystemMetrics(int index) {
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
    case SM_CXMAXIMIZED:
    case SM_CYMAXIMIZED:
      return platform::win::MaximizedExtentLocked(index == SM_CXMAXIMIZED);
    default:
      DRAVO_FIXME("win", index, "GetSystemMetrics: index %d is not built (answered 0)", index);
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
  // The result is whether the window was visible before the call, not whether the command
  // succeeded.
  const BOOL wasVisible = (style & WS_VISIBLE) ? TRUE : FALSE;
  const bool maximized = (style & WS_MAXIMIZE) != 0;
  const bool minimized = (style & WS_MINIMIZE) != 0;
  auto setState = [&](DWORD add, DWORD remove) {
    std::lock_guard lock(Windows().m);
    if (Window* w = FindLocked(hwnd)) {
      // The normal rectangle is saved only while the window is neither maximised nor minimised. A
      // window at {10,10,210,110} that is maximised and then minimised still keeps that rectangle
      // for the restore.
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
        // The stored rectangle is left alone, so PlaceWindow is not used and WM_SIZE is sent
        // directly with a size of 0.
        setState(WS_MINIMIZE, WS_MAXIMIZE);
        SendMessageA(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
      }
      break;
    case SW_SHOWMAXIMIZED:
      SetVisible(hwnd, true);
      if (!maximized) {
        const RECT r = MaximizedRect(hwnd);
        // Must run before PlaceWindow, which overwrites the rectangle that setState saves for the
        // later restore.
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
      DRAVO_FIXME("win", command, "ShowWindow: command %d is not built", command);
      SetLastError(ERROR_INVALID_PARAMETER);
      return wasVisible;
  }
  if (activate && IsTopLevel(hwnd) && IsWindow(hwnd)) SetActiveWindow(hwnd);
  return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd) {
  std::lock_guard lock(Windows().m);
  // A window with its own WS_VISIBLE bit set still answers FALSE here when an ancestor is hidden.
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
  // Only minimises: the window stays in the table and its handle remains valid.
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
    // Nothing changes and no WM_ENABLE is sent if the window is already in the wanted state. The
    // result tells whether it was disabled before the call, so enabling an enabled window gives
    // FALSE.
    if (wasDisabled == (enable == FALSE)) return wasDisabled ? TRUE : FALSE;
    if (enable)
      w->style &= ~WS_DISABLED;
    else
      w->style |= WS_DISABLED;
  }
  if (!enable) {
    // Keyboard focus must not stay on a disabled window or on one of its descendants.
    if (HWND focus = GetFocus(); focus == hwnd || IsChild(hwnd, focus)) SetFocus(nullptr);
  }
  SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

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
    // Each call with invert set flips the flag; a call without it returns the window to its normal
    // look whatever came before.
    w->flashed = invert ? !w->flashed : false;
  }
  platform::win::RecordOutsideEvent("FlashWindow", invert ? "invert" : "restore",
                                     reinterpret_cast<uintptr_t>(hwnd));
  return wasActive ? TRUE : FALSE;
}

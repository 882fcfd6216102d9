/*
 * Routes input to windows and offers a few window calls built on others. The hit tests walk the
 * window table under the Windows() lock, from the top-level windows down through their children.
 * PostMouseInput and PostKeyInput update the shared cursor and key state first, then choose a
 * target and post to it, so the state changes even when no window takes the message. RedrawWindow
 * first marks its targets and then paints them.
 */
#include "platform/win/input.h"

#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/queue_internal.h"
#include "platform/win/thread.h"
#include "platform/win/window.h"
#include "platform/win/window_internal.h"

using namespace platform::win;

namespace {

// The right and bottom edges are outside: {100, 100, 500, 400} holds (499, 399) but not (500,
// 400), so adjoining windows never both claim a point.
bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Under Windows().m: the deepest visible descendant of `w` under the screen point.
HWND DeepestLocked(Window* w, POINT screen) {
  // The first visible child holding the point wins and the search goes on inside it; later
  // siblings are not tried.
  for (HWND child : w->children) {
    Window* c = FindLocked(child);
    if (c == nullptr || !(c->style & WS_VISIBLE)) continue;
    // Hit testing uses screen coordinates, so the child's size is laid out from its client origin
    // on the screen.
    const POINT o = ClientOriginLocked(*c);
    const RECT r{o.x, o.y, o.x + (c->rect.right - c->rect.left),
                 o.y + (c->rect.bottom - c->rect.top)};
    if (Contains(r, screen)) return DeepestLocked(c, screen);
  }
  return w->handle;
}

}  // namespace

HWND WindowFromPoint(POINT screen) {
  std::lock_guard lock(Windows().m);
  for (HWND top : Windows().topLevel) {
    Window* w = FindLocked(top);
    if (w == nullptr || !(w->style & WS_VISIBLE) || w->destroying) continue;
    if (Contains(w->rect, screen)) return DeepestLocked(w, screen);
  }
  return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT client) {
  std::lock_guard lock(Windows().m);
  Window* p = FindLocked(parent);
  if (p == nullptr) return nullptr;
  const RECT own{0, 0, p->rect.right - p->rect.left, p->rect.bottom - p->rect.top};
  if (!Contains(own, client)) return nullptr;
  for (HWND child : p->children) {
    Window* c = FindLocked(child);
    // Visibility is not tested and grandchildren are not searched; child rectangles are already in
    // the parent's client coordinates.
    if (c != nullptr && Contains(c->rect, client)) return child;
  }
  return parent;
}

BOOL IsWindowUnicode(HWND hwnd) {
  WindowInfo info;
  return GetWindowInfo(hwnd, info) && info.unicode ? TRUE : FALSE;
}

BOOL BringWindowToTop(HWND hwnd) {
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, void* region, UINT flags) {
  if (region != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!IsWindow(hwnd)) return FALSE;
  std::vector<HWND> targets{hwnd};
  if (flags & RDW_ALLCHILDREN) {
    EnumChildWindows(
        hwnd,
        [](HWND h, LPARAM p) -> BOOL {
          // A captureless lambda is needed for the plain callback pointer, so the list travels
          // through the LPARAM.
          reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&targets));
  }
  for (HWND h : targets) {
    // `rect` applies to `hwnd` alone; descendants are marked whole.
    const RECT* area = h == hwnd ? rect : nullptr;
    if (flags & RDW_INVALIDATE) InvalidateRect(h, area, (flags & RDW_ERASE) ? TRUE : FALSE);
    if (flags & RDW_VALIDATE) ValidateRect(h, area);
  }
  // Painting waits until the whole list is marked.
  if (flags & RDW_UPDATENOW) {
    for (HWND h : targets) UpdateWindow(h);
  }
  return TRUE;
}

namespace platform::win {

HWND PostMouseInput(UINT message, POINT screen, WPARAM wParam) {
  SetCursorPosition(screen);
  const bool down =
      message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
  const bool up = message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
  if (down || up) {
    const int vk = (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)   ? VK_LBUTTON
                   : (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) ? VK_RBUTTON
                                                                            : 0x04;
    // Must precede the GetKeyState calls below, so that a left press reports MK_LBUTTON and its
    // release does not.
    SetKeyDown(vk, down);
  }
  WPARAM keys = 0;
  if (GetKeyState(VK_LBUTTON) < 0) keys |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) keys |= MK_RBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;

  if (message == WM_MOUSEWHEEL) {
    HWND under = WindowFromPoint(screen);
    HWND target = nullptr;
    if (under != nullptr) {
      // The wheel goes by the focus of the thread owning the window under the point, falling back
      // to that window itself.
      if (auto q = QueueOf(WindowThread(under))) {
        std::lock_guard lock(q->m);
        target = q->focus;
      }
    }
    if (target == nullptr || !IsWindow(target)) target = under;
    if (target == nullptr) return nullptr;
    // The high word keeps the wheel delta, and the low word is replaced by the key flags.
    PostMessageA(target, message, (wParam & 0xFFFF0000u) | keys,
                 MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    return target;
  }
  HWND target = GetCapture();
  if (target == nullptr) target = WindowFromPoint(screen);
  if (target == nullptr) return nullptr;
  POINT client = screen;
  ScreenToClient(target, &client);
  // Under capture the client point can be negative; the WORD cast keeps its low 16 bits, so -55 is
  // read back through a signed short.
  PostMessageA(target, message, keys | (wParam & ~static_cast<WPARAM>(0xFFFF)),
               MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
  return target;
}

HWND PostKeyInput(UINT message, WPARAM key, HWND window) {
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) SetKeyDown(static_cast<int>(key), true);
  if (message == WM_KEYUP || message == WM_SYSKEYUP) SetKeyDown(static_cast<int>(key), false);
  std::shared_ptr<ThreadQueue> q;
  if (window != nullptr)
    q = QueueOf(WindowThread(window));
  else if (HWND fg = GetForegroundWindow())
    q = QueueOf(WindowThread(fg));
  HWND target = nullptr;
  if (q) {
    std::lock_guard lock(q->m);
    target = q->focus != nullptr ? q->focus : q->active;
  }
  if (target == nullptr || !IsWindow(target)) target = window;
  if (target == nullptr) return nullptr;
  // The repeat count is 1; WM_KEYUP also sets bits 30 and 31, the previous-state and transition
  // flags.
  const LPARAM repeat = 1 | (message == WM_KEYUP ? static_cast<LPARAM>(0xC0000000u) : 0);
  PostMessageA(target, message, key, repeat);
  return target;
}

}  // namespace platform::win

// Invalid areas and WM_PAINT.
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

namespace {

// Tracks which part of each window needs repainting, as one bounding rectangle and an erase flag
// in the window record, guarded by Windows().m. InvalidateRect grows the rectangle and then
// notifies the queue of the window's thread. FindWindowToPaint picks a window with such an area,
// and UpdateWindow sends it WM_PAINT directly. The area stays pending until ValidateWindow or
// ValidateRect clears it, so a paint handler has to lead to one of them.
bool EmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Gives the bounding box, which can cover more than both parts: {0,0,10,10} and {50,50,60,60} give
// {0,0,60,60}.
RECT Union(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

void NotifyOwner(DWORD threadId) {
  if (auto q = QueueOf(threadId)) {
    std::lock_guard lock(q->m);
    q->NotifyLocked();
  }
}

}  // namespace

namespace platform::win {

HWND FindWindowToPaint(DWORD threadId, HWND filter) {
  // The oldest window first (parents before their children), so the order is repeatable.
  std::lock_guard lock(Windows().m);
  // Zero means nothing was found and becomes a null handle. The map has no order of its own, so
  // the smallest handle is searched for.
  uintptr_t best = 0;
  for (auto& [handle, w] : Windows().windows) {
    if (w->threadId != threadId || !w->hasInvalid || w->destroying || !VisibleLocked(w.get()))
      continue;
    if (filter != nullptr && w->handle != filter) continue;
    if (best == 0 || handle < best) best = handle;
  }
  return reinterpret_cast<HWND>(best);
}

// The two outputs are written only when the result is true.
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
    w->eraseBackground = false;
    w->invalid = RECT{};
  }
}

}  // namespace platform::win

// Painting.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (hwnd == nullptr) {
    // The handles are collected first because the nested calls lock Windows().m themselves.
    std::vector<HWND> all;
    {
      std::lock_guard lock(Windows().m);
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
      // The request is clipped to the client area: in a 100 by 50 window, {-10,10,40,80} becomes
      // {0,10,40,50}.
      area = RECT{std::max(rect->left, client.left), std::max(rect->top, client.top),
                  std::min(rect->right, client.right), std::min(rect->bottom, client.bottom)};
    }
    if (EmptyRect(area)) return TRUE;
    // A first area replaces the stored rectangle, since a union with the zeroed one would stretch
    // it to 0,0.
    w->invalid = w->hasInvalid ? Union(w->invalid, area) : area;
    w->hasInvalid = true;
    // An erase request lasts until validation; a later call without erase does not cancel it.
    w->eraseBackground = w->eraseBackground || erase;
    thread = w->threadId;
  }
  // Called after the window lock is released, so the queue lock is not taken inside it.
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

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  RECT area{};
  bool erase = false;
  const bool any = GetInvalidArea(hwnd, area, erase);
  // Only reports the area, which stays pending; with nothing pending the rectangle is zeroed.
  if (rect != nullptr) *rect = any ? area : RECT{};
  return any ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  RECT area{};
  bool erase = false;
  if (IsWindowVisible(hwnd) && GetInvalidArea(hwnd, area, erase)) {
    SendMessageA(hwnd, WM_PAINT, 0, 0);
  }
  // TRUE means the window exists, even if there was nothing to paint.
  return TRUE;
}

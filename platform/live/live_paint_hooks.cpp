/*
 * Supplies the window surfaces with client sizes and invalid areas read from the window service,
 * through two hook functions.
 */
#include "platform/live/live_paint_hooks.h"

#include "platform/gfx/window_surface.h"
#include "platform/win/window.h"

namespace platform::live {
namespace {

bool ClientSize(HWND hwnd, int* width, int* height) {
  RECT r{};
  if (!IsWindow(hwnd) || !GetClientRect(hwnd, &r)) return false;
  *width = r.right - r.left;
  *height = r.bottom - r.top;
  return true;
}

bool TakeInvalidRect(HWND hwnd, RECT* rect, BOOL* erase) {
  RECT area{};
  bool eraseNow = false;
  if (!platform::win::GetInvalidArea(hwnd, area, eraseNow)) return false;
  // Validated as soon as it is read, so the same area is not handed out twice.
  platform::win::ValidateWindow(hwnd);
  *rect = area;
  *erase = eraseNow ? TRUE : FALSE;
  return true;
}

}  // namespace

void InstallPaintHooks() {
  const auto& current = platform::gfx::GetWindowPaintHooks();
  // If either hook is already set, both are left alone, so repeated calls change nothing.
  if (current.clientSize != nullptr || current.takeInvalidRect != nullptr) return;
  platform::gfx::WindowPaintHooks hooks;
  hooks.clientSize = &ClientSize;
  hooks.takeInvalidRect = &TakeInvalidRect;
  platform::gfx::SetWindowPaintHooks(hooks);
}

}  // namespace platform::live

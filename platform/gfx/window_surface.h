// Every window has a surface of its client size: what its DCs (GetDC, BeginPaint) draw on,
// what a screenshot of it shows and what tests read. The window service tells this registry
// a window's client size and paint rectangle through hooks; until it does, a window's size is
// whatever SetWindowSurfaceSize gave (tests) and a paint covers the whole client area.
// The screen (GetDC(NULL), the desktop) is one more surface, 1024 x 768 by default.
#pragma once

#include <memory>

#include "platform/gfx/surface.h"
#include "platform/win/win_types.h"

namespace platform::gfx {

struct WindowPaintHooks {
  // The client size of a window; false when the handle is no window.
  bool (*clientSize)(HWND hwnd, int* width, int* height) = nullptr;
  // BeginPaint: the window's invalid rectangle (client coordinates), which the call then
  // validates, and whether the background is to be erased; false when nothing is invalid.
  bool (*takeInvalidRect)(HWND hwnd, RECT* rect, BOOL* erase) = nullptr;
};

void SetWindowPaintHooks(const WindowPaintHooks& hooks);
const WindowPaintHooks& GetWindowPaintHooks();

// The surface of a window at its current client size (made on first use, white; when the
// size changes the old pixels keep their place). Null when the window service says the
// handle is no window, or when no size is known.
std::shared_ptr<Surface> WindowSurface(HWND hwnd);
// Sets the size (tests, and the window service when it has no hooks installed).
void SetWindowSurfaceSize(HWND hwnd, int width, int height);
// Forgets a destroyed window's surface.
void RemoveWindowSurface(HWND hwnd);

std::shared_ptr<Surface> ScreenSurface();
void SetScreenSize(int width, int height);

}  // namespace platform::gfx

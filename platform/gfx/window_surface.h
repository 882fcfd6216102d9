// Every window has a surface of its client size: what its DCs (GetDC, BeginPaint) draw on,
// what a screenshot of it shows and what tests read. The window service (platform/win) is
// asked through hooks for a window's client size and BeginPaint's invalid rectangle;
// window_compose.cpp installs hooks over platform/win when the library loads. Without hooks
// a window's size is whatever SetWindowSurfaceSize gave and a paint covers the whole client
// area.
//
// The screen (GetDC(NULL), the desktop window's DC) shows the desktop's size in black with
// every visible top-level window, and its children, composed over it in z-order at the
// moment the DC is made.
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
// handle is no window, or when no size is known. Making a new window's surface forgets
// those of windows that are gone.
std::shared_ptr<Surface> WindowSurface(HWND hwnd);
// Sets the size (tests, and the window service when it has no hooks installed).
void SetWindowSurfaceSize(HWND hwnd, int width, int height);
// Forgets a destroyed window's surface.
void RemoveWindowSurface(HWND hwnd);

// The screen as just composed (a new picture on each call).
std::shared_ptr<Surface> ScreenSurface();

// A window's client area (opaque) with its visible children composed over it in z-order,
// each clipped to its parent and blended by its pixels' alpha (a see-through control shows
// its parent where it draws nothing); an empty surface for a handle that is no window. What
// the live window shows and what tests capture.
Surface ComposeWindow(HWND hwnd);

}  // namespace platform::gfx

/*
 * Paints a window's whole tree and then composes its surfaces into one picture, which can also be
 * saved as PNG.
 */
#include "platform/ui/window_capture.h"

#include "platform/gfx/image_codec.h"
#include "platform/gfx/window_surface.h"
#include "platform/ui/paint_bridge.h"
#include "platform/win/window.h"

namespace platform::ui {
namespace {

void PaintTree(HWND hwnd) {
  ::UpdateWindow(hwnd);
  // Parents are updated before their children, through all levels.
  for (HWND c = ::GetWindow(hwnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) PaintTree(c);
}

}  // namespace

gfx::Surface CaptureWindow(HWND hwnd) {
  if (!::IsWindow(hwnd)) return gfx::Surface();
  PaintTree(hwnd);
  if (!gfx::WindowSurface(hwnd)) return gfx::Surface();
  return gfx::ComposeWindow(hwnd);
}

bool SaveWindowPng(HWND hwnd, const std::string& path, std::string& error) {
  gfx::Surface picture = CaptureWindow(hwnd);
  // A dead handle and a window without a surface both arrive here as an empty picture and share
  // one error text.
  if (picture.Empty()) {
    error = "the window has no picture";
    return false;
  }
  return gfx::SavePngFile(path, picture, error);
}

}  // namespace platform::ui

#include "platform/ui/window_capture.h"

#include <algorithm>
#include <vector>

#include "platform/gfx/image_codec.h"
#include "platform/gfx/surface_blit.h"
#include "platform/gfx/window_surface.h"
#include "platform/ui/paint_bridge.h"
#include "platform/win/window.h"

namespace platform::ui {
namespace {

void PaintTree(HWND hwnd) {
  ::UpdateWindow(hwnd);
  for (HWND c = ::GetWindow(hwnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) PaintTree(c);
}

// Children are listed top first: the bottom one is composed first.
void Compose(gfx::Surface& out, HWND root, HWND hwnd, gfx::PixelRect clip) {
  std::vector<HWND> kids;
  for (HWND c = ::GetWindow(hwnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) kids.push_back(c);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    HWND c = *it;
    if (!(::GetWindowLongPtrA(c, GWL_STYLE) & WS_VISIBLE)) continue;
    POINT at{0, 0};
    ::MapWindowPoints(c, root, &at, 1);
    auto surface = gfx::WindowSurface(c);
    if (!surface) continue;
    gfx::PixelRect area{at.x, at.y, at.x + surface->Width(), at.y + surface->Height()};
    gfx::PixelRect inner = area.Intersect(clip);
    if (inner.Empty()) continue;
    gfx::BlitBlended(out, at.x, at.y, *surface, surface->Bounds(), 255, true, inner);
    Compose(out, root, c, inner);
  }
}

}  // namespace

gfx::Surface CaptureWindow(HWND hwnd) {
  if (!::IsWindow(hwnd)) return gfx::Surface();
  PaintTree(hwnd);
  auto base = gfx::WindowSurface(hwnd);
  if (!base) return gfx::Surface();
  gfx::Surface out(base->Width(), base->Height(), 0xFF000000);
  out.CopyFrom(*base, base->Bounds(), 0, 0);
  // The window's own pixels are opaque in the picture.
  for (int y = 0; y < out.Height(); ++y) {
    gfx::Argb* row = out.Row(y);
    for (int x = 0; x < out.Width(); ++x) row[x] |= 0xFF000000;
  }
  Compose(out, hwnd, hwnd, out.Bounds());
  return out;
}

bool SaveWindowPng(HWND hwnd, const std::string& path, std::string& error) {
  gfx::Surface picture = CaptureWindow(hwnd);
  if (picture.Empty()) {
    error = "the window has no picture";
    return false;
  }
  return gfx::SavePngFile(path, picture, error);
}

}  // namespace platform::ui

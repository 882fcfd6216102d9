/*
 * Builds a window's picture by copying its own surface and then walking down the child tree,
 * parents before children. Each level narrows the clip to the part of the window that is visible,
 * so a descendant can't draw outside any of its ancestors.
 */
#include "platform/live/live_compose.h"

#include <vector>

#include "platform/gfx/window_surface.h"
#include "platform/win/window.h"

namespace platform::live {
namespace {

using platform::gfx::PixelRect;
using platform::gfx::Surface;

// Draws `hwnd`'s children (and theirs) into `out`, whose origin is `top`'s client origin,
// clipped to `clip` (the parent's visible area in `out`).
void DrawChildren(HWND top, HWND hwnd, const PixelRect& clip, Surface& out) {
  std::vector<HWND> children;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    children.push_back(c);
  }
  // GetWindow lists siblings from the top of the z-order, so they are drawn in reverse and the
  // topmost goes last.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    HWND c = *it;
    // Skipping a hidden child also leaves out everything below it.
    if ((GetWindowLongPtrA(c, GWL_STYLE) & WS_VISIBLE) == 0) continue;
    auto surface = platform::gfx::WindowSurface(c);
    if (!surface) continue;
    POINT origin{0, 0};
    // Mapping straight to `top` gives coordinates in `out` at any depth, with no offsets to add
    // up.
    MapWindowPoints(c, top, &origin, 1);
    const PixelRect place =
        PixelRect{origin.x, origin.y, origin.x + surface->Width(), origin.y + surface->Height()}
            .Intersect(clip);
    if (place.Empty()) continue;
    const PixelRect from{place.left - origin.x, place.top - origin.y, place.right - origin.x,
                         place.bottom - origin.y};
    out.CopyFrom(*surface, from, place.left, place.top);
    DrawChildren(top, c, place, out);
  }
}

}  // namespace

bool ComposeWindow(HWND top, Surface& out) {
  if (!IsWindow(top)) return false;
  auto surface = platform::gfx::WindowSurface(top);
  if (!surface) return false;
  // A surface of the right size is reused; the full copy below overwrites its old pixels.
  if (out.Width() != surface->Width() || out.Height() != surface->Height()) {
    out = Surface(surface->Width(), surface->Height());
  }
  out.CopyFrom(*surface, surface->Bounds(), 0, 0);
  DrawChildren(top, top, out.Bounds(), out);
  return true;
}

}  // namespace platform::live

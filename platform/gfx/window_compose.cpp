// Window surfaces joined to the window service: client sizes and BeginPaint's invalid area
// come from platform/win, and pictures of a window with its children, or of the whole
// screen, are composed from the surfaces in z-order.
#include <vector>

#include "platform/gfx/surface_blit.h"
#include "platform/gfx/window_surface.h"
#include "platform/win/window.h"

namespace platform::gfx {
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
  bool wantErase = false;
  if (!platform::win::GetInvalidArea(hwnd, area, wantErase)) return false;
  platform::win::ValidateWindow(hwnd);
  *rect = area;
  *erase = wantErase ? TRUE : FALSE;
  return true;
}

// Installed when the library loads.
const bool g_Installed = [] {
  SetWindowPaintHooks(WindowPaintHooks{&ClientSize, &TakeInvalidRect});
  return true;
}();

// A window's children, bottom of the z-order first (GetWindow walks from the top).
std::vector<HWND> ChildrenBottomUp(HWND parent) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(parent, GW_CHILD); c && out.size() < 100000;
       c = GetWindow(c, GW_HWNDNEXT)) {
    out.push_back(c);
  }
  return std::vector<HWND>(out.rbegin(), out.rend());
}

// Puts hwnd's surface at (x, y) of `out` inside `clip`, then its visible children over it in
// z-order, each clipped to its parent. The window at the root of the picture is opaque; a
// child blends over what is below it by its pixels' alpha, so see-through controls show
// their parent where they draw nothing.
void ComposeInto(Surface& out, HWND hwnd, int x, int y, PixelRect clip, int depth) {
  if (depth > 64 || clip.Empty()) return;
  if (auto s = WindowSurface(hwnd)) {
    PixelRect area = PixelRect{x, y, x + s->Width(), y + s->Height()}.Intersect(clip);
    if (!area.Empty()) {
      if (depth == 0) {
        out.CopyFrom(*s, PixelRect{area.left - x, area.top - y, area.right - x, area.bottom - y},
                     area.left, area.top);
        for (int py = area.top; py < area.bottom; ++py) {
          Argb* row = out.Row(py);
          for (int px = area.left; px < area.right; ++px) row[px] |= 0xFF000000;
        }
      } else {
        BlitBlended(out, x, y, *s, s->Bounds(), 255, true, area);
      }
    }
    clip = area;
  }
  for (HWND child : ChildrenBottomUp(hwnd)) {
    if (!(GetWindowLongPtrA(child, GWL_STYLE) & WS_VISIBLE)) continue;
    POINT origin{0, 0};
    MapWindowPoints(child, hwnd, &origin, 1);
    ComposeInto(out, child, x + origin.x, y + origin.y, clip, depth + 1);
  }
}

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  return TRUE;
}

}  // namespace

Surface ComposeWindow(HWND hwnd) {
  RECT r{};
  if (!IsWindow(hwnd) || !GetClientRect(hwnd, &r)) return {};
  Surface out(r.right - r.left, r.bottom - r.top, 0xFFFFFFFF);
  ComposeInto(out, hwnd, 0, 0, out.Bounds(), 0);
  return out;
}

std::shared_ptr<Surface> ScreenSurface() {
  (void)g_Installed;
  RECT desk{};
  GetClientRect(GetDesktopWindow(), &desk);
  auto screen =
      std::make_shared<Surface>(desk.right - desk.left, desk.bottom - desk.top, 0xFF000000);
  std::vector<HWND> windows;  // top of the z-order first
  EnumWindows(&CollectTopLevel, reinterpret_cast<LPARAM>(&windows));
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (!IsWindowVisible(*it)) continue;
    POINT origin{0, 0};
    ClientToScreen(*it, &origin);
    ComposeInto(*screen, *it, origin.x, origin.y, screen->Bounds(), 0);
  }
  return screen;
}

}  // namespace platform::gfx

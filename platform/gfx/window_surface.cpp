#include "platform/gfx/window_surface.h"

#include <map>
#include <mutex>
#include <vector>

namespace platform::gfx {
namespace {

struct Registry {
  std::mutex mutex;
  WindowPaintHooks hooks;
  std::map<HWND, std::shared_ptr<Surface>> surfaces;
  std::map<HWND, SIZE> sizes;  // sizes set without hooks
};

Registry& Reg() {
  static Registry r;
  return r;
}

constexpr Argb kNewWindowColor = 0xFFFFFFFF;

// Before a surface is made for a window not seen yet, forgets the surfaces of windows that
// are gone: a destroyed window's handle is never asked for again, so its pixels would stay
// for the life of the process (one game window's worth for every table entered).
void ForgetDestroyedWindows(Registry& r, const WindowPaintHooks& hooks, HWND hwnd) {
  std::vector<HWND> known;
  {
    std::lock_guard lock(r.mutex);
    if (r.surfaces.count(hwnd) != 0) return;
    for (const auto& [handle, surface] : r.surfaces) known.push_back(handle);
  }
  std::vector<HWND> gone;
  int w = 0, h = 0;
  for (HWND handle : known) {  // asked without the lock, as WindowSurface does
    if (!hooks.clientSize(handle, &w, &h)) gone.push_back(handle);
  }
  std::lock_guard lock(r.mutex);
  for (HWND handle : gone) r.surfaces.erase(handle);
}

// Grows or shrinks `s` keeping the pixels that remain inside.
void Resize(std::shared_ptr<Surface>& s, int w, int h, Argb fill) {
  if (s && s->Width() == w && s->Height() == h) return;
  Surface next(w, h, fill);
  if (s) next.CopyFrom(*s, s->Bounds(), 0, 0);
  if (!s) s = std::make_shared<Surface>();
  *s = std::move(next);
}

}  // namespace

void SetWindowPaintHooks(const WindowPaintHooks& hooks) {
  std::lock_guard lock(Reg().mutex);
  Reg().hooks = hooks;
}

const WindowPaintHooks& GetWindowPaintHooks() { return Reg().hooks; }

std::shared_ptr<Surface> WindowSurface(HWND hwnd) {
  if (!hwnd) return nullptr;
  Registry& r = Reg();
  WindowPaintHooks hooks;
  {
    std::lock_guard lock(r.mutex);
    hooks = r.hooks;
  }
  int w = 0, h = 0;
  bool known = false;
  if (hooks.clientSize) {
    known = hooks.clientSize(hwnd, &w, &h);
    if (!known) {  // a destroyed window: forget its pixels
      std::lock_guard lock(r.mutex);
      r.surfaces.erase(hwnd);
      return nullptr;
    }
    ForgetDestroyedWindows(r, hooks, hwnd);
  }
  std::lock_guard lock(r.mutex);
  if (!known) {
    auto it = r.sizes.find(hwnd);
    if (it == r.sizes.end()) return nullptr;
    w = it->second.cx;
    h = it->second.cy;
  }
  if (!Surface::SizeAllowed(w, h)) w = h = 0;
  auto& s = r.surfaces[hwnd];
  Resize(s, w < 0 ? 0 : w, h < 0 ? 0 : h, kNewWindowColor);
  return s;
}

void SetWindowSurfaceSize(HWND hwnd, int width, int height) {
  std::lock_guard lock(Reg().mutex);
  Reg().sizes[hwnd] = SIZE{width, height};
}

void RemoveWindowSurface(HWND hwnd) {
  std::lock_guard lock(Reg().mutex);
  Reg().surfaces.erase(hwnd);
  Reg().sizes.erase(hwnd);
}

}  // namespace platform::gfx

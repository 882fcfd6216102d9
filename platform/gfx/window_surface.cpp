#include "platform/gfx/window_surface.h"

#include <map>
#include <mutex>

namespace platform::gfx {
namespace {

struct Registry {
  std::mutex mutex;
  WindowPaintHooks hooks;
  std::map<HWND, std::shared_ptr<Surface>> surfaces;
  std::map<HWND, SIZE> sizes;  // sizes set without hooks
  std::shared_ptr<Surface> screen = std::make_shared<Surface>(1024, 768, 0xFF000000);
};

Registry& Reg() {
  static Registry r;
  return r;
}

constexpr Argb kNewWindowColor = 0xFFFFFFFF;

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

std::shared_ptr<Surface> ScreenSurface() {
  std::lock_guard lock(Reg().mutex);
  return Reg().screen;
}

void SetScreenSize(int width, int height) {
  std::lock_guard lock(Reg().mutex);
  Resize(Reg().screen, width, height, 0xFF000000);
}

}  // namespace platform::gfx

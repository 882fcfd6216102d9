// Device contexts: memory, window, screen and information contexts, their saved states, and
// the plain state setters.
#include <algorithm>
#include <utility>

#include "platform/diag/diag.h"
#include "platform/gfx/gdi_objects.h"
#include "platform/gfx/window_surface.h"
#include "platform/win/window.h"

using namespace platform::gfx;
using namespace platform::gfx::gdi;

namespace {

// PatBlt dereferences the brush without a null check, so a state must never leave here without
// one. The bitmap stays null; NewDc fills it in for memory DCs only.
DcState DefaultState() {
  DcState s;
  s.pen = StockPen(BLACK_PEN);
  s.brush = StockBrush(WHITE_BRUSH);
  s.font = StockFont();
  return s;
}

HDC NewDc(DcKind kind, HWND hwnd, std::shared_ptr<Surface> surface, PixelRect clip) {
  auto dc = std::make_shared<DcObject>();
  dc->dcKind = kind;
  dc->hwnd = hwnd;
  dc->surface = std::move(surface);
  dc->clip = clip;
  dc->state = DefaultState();
  // Memory DCs get no surface from their creator; this bitmap gives them something selected from
  // the start.
  if (kind == DcKind::Memory) {
    // A new memory DC holds a one-pixel monochrome bitmap of its own.
    auto b = std::make_shared<BitmapObject>();
    b->pixels = Surface(1, 1, 0xFF000000);
    b->mono = true;
    // FreeDc tests this flag to know that the bitmap's table entry should go together with the DC.
    b->stock = true;
    Register(b);
    dc->state.bitmap = b;
  }
  // The back link needs the DC's handle, which exists only once the DC is registered.
  HDC hdc = static_cast<HDC>(Register(dc));
  if (dc->state.bitmap) dc->state.bitmap->selectedIn = hdc;
  return hdc;
}

void ReleaseBitmap(DcObject& dc, HDC hdc) {
  std::lock_guard lock(TableMutex());
  if (dc.state.bitmap && dc.state.bitmap->selectedIn == hdc) dc.state.bitmap->selectedIn = nullptr;
}

// Undoes the DC's bitmap selections but leaves its table entry. Callers must run this before
// Unregister: it looks the DC up by handle, and without it the bitmaps would stay marked as
// selected in a dead DC.
void FreeDc(HDC hdc) {
  auto dc = FindDc(hdc);
  if (!dc) return;
  ReleaseBitmap(*dc, hdc);
  if (dc->state.bitmap && dc->state.bitmap->stock) Unregister(dc->state.bitmap->handle);
  // Bitmaps held only by saved states go back to being free too.
  std::lock_guard lock(TableMutex());
  for (DcState& s : dc->saved) {
    if (s.bitmap && s.bitmap->selectedIn == hdc) s.bitmap->selectedIn = nullptr;
  }
  dc->saved.clear();
}

}  // namespace

// The given DC is only checked for being live; nothing is copied from it, and null is accepted.
HDC CreateCompatibleDC(HDC hdc) {
  if (hdc && !FindDc(hdc)) return nullptr;
  return NewDc(DcKind::Memory, nullptr, nullptr, {});
}

HDC CreateICA(LPCSTR, LPCSTR, LPCSTR, const void*) {
  return NewDc(DcKind::Info, nullptr, nullptr, {});
}

HDC CreateDCA(LPCSTR, LPCSTR, LPCSTR, const void*) {
  auto screen = ScreenSurface();
  return NewDc(DcKind::Screen, nullptr, screen, screen->Bounds());
}

BOOL DeleteDC(HDC hdc) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  FreeDc(hdc);
  Unregister(hdc);
  return TRUE;
}

// The result is the new depth of the stack, which is also the 1-based level RestoreDC takes; 0
// means failure.
int SaveDC(HDC hdc) {
  auto dc = FindDc(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int savedDc) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  int count = static_cast<int>(dc->saved.size());
  // Negative levels count back from the newest: with 3 saved, -1 gives 3 + 1 - 1 = 3 and -3 gives
  // 1, while -4 gives 0 and is refused below.
  int level = savedDc < 0 ? count + 1 + savedDc : savedDc;
  if (level < 1 || level > count) return FALSE;
  DcState restored = dc->saved[static_cast<size_t>(level - 1)];
  // The restored level goes too, along with those above it: restoring 2 of 3 leaves 1. The state
  // was copied out first because this destroys it.
  dc->saved.resize(static_cast<size_t>(level - 1));
  if (restored.bitmap != dc->state.bitmap) {
    std::lock_guard lock(TableMutex());
    if (restored.bitmap && restored.bitmap->selectedIn && restored.bitmap->selectedIn != hdc) {
      return FALSE;  // its bitmap went into another DC meanwhile
    }
    // The outgoing bitmap is freed and the incoming one claimed under one lock, so the marks
    // change together.
    if (dc->state.bitmap && dc->state.bitmap->selectedIn == hdc) {
      dc->state.bitmap->selectedIn = nullptr;
    }
    if (restored.bitmap) restored.bitmap->selectedIn = hdc;
  }
  dc->state = restored;
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  if (!hwnd || hwnd == GetDesktopWindow()) {
    auto screen = ScreenSurface();
    return NewDc(DcKind::Screen, nullptr, screen, screen->Bounds());
  }
  auto surface = WindowSurface(hwnd);
  if (!surface) return nullptr;
  // Taken before the call, since the move there may empty the pointer before another argument is
  // evaluated.
  PixelRect clip = surface->Bounds();
  return NewDc(DcKind::Window, hwnd, std::move(surface), clip);
}

// Memory and information DCs are refused with 0; those end through DeleteDC. The window argument
// is not looked at.
int ReleaseDC(HWND, HDC hdc) {
  auto dc = FindDc(hdc);
  if (!dc || dc->dcKind == DcKind::Memory || dc->dcKind == DcKind::Info) return 0;
  FreeDc(hdc);
  Unregister(hdc);
  return 1;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  if (!paint) return nullptr;
  *paint = PAINTSTRUCT{};
  auto surface = WindowSurface(hwnd);
  if (!surface) return nullptr;
  // Without a hook the whole surface counts as invalid. A hook that returns false yields an empty
  // rectangle, yet the caller still gets a DC to pass to EndPaint.
  RECT rect{0, 0, surface->Width(), surface->Height()};
  BOOL erase = FALSE;
  const WindowPaintHooks& hooks = GetWindowPaintHooks();
  if (hooks.takeInvalidRect && !hooks.takeInvalidRect(hwnd, &rect, &erase)) {
    rect = RECT{0, 0, 0, 0};
  }
  PixelRect clip =
      PixelRect{rect.left, rect.top, rect.right, rect.bottom}.Intersect(surface->Bounds());
  HDC hdc = NewDc(DcKind::Window, hwnd, std::move(surface), clip);
  paint->hdc = hdc;
  paint->fErase = erase;
  paint->rcPaint = RECT{clip.left, clip.top, clip.right, clip.bottom};
  return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  ReleaseDC(hwnd, paint->hdc);
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  if (!FindDc(hdc)) return 0;
  switch (index) {
    case HORZRES:
      return GetSystemMetrics(SM_CXSCREEN);
    case VERTRES:
      return GetSystemMetrics(SM_CYSCREEN);
    case BITSPIXEL:
      return 32;
    case PLANES:
      return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    default:
      DRAVO_FIXME("gfx", index, "GetDeviceCaps: index %d is not built (answered 0)", index);
      return 0;
  }
}

int SetMapMode(HDC hdc, int mode) {
  if (mode != MM_TEXT) DRAVO_FIXME("gfx", mode, "SetMapMode: mode %d is not built", mode);
  return FindDc(hdc) ? MM_TEXT : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  auto dc = FindDc(hdc);
  if (!dc) return CLR_INVALID;
  // Dropping the top byte keeps a stored colour from ever equalling CLR_INVALID: 0xFFFFFFFF is
  // kept as 0x00FFFFFF.
  return std::exchange(dc->state.textColor, color & 0xFFFFFF);
}

COLORREF GetTextColor(HDC hdc) {
  auto dc = FindDc(hdc);
  return dc ? dc->state.textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  auto dc = FindDc(hdc);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->state.bkColor, color & 0xFFFFFF);
}

COLORREF GetBkColor(HDC hdc) {
  auto dc = FindDc(hdc);
  return dc ? dc->state.bkColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
  auto dc = FindDc(hdc);
  // An unknown mode leaves the state alone; 0 is free to mean failure because the valid modes are
  // 1 and 2.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->state.bkMode, mode);
}

int GetBkMode(HDC hdc) {
  auto dc = FindDc(hdc);
  return dc ? dc->state.bkMode : 0;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  auto dc = FindDc(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->state.position;
  dc->state.position = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pos) {
  auto dc = FindDc(hdc);
  if (!dc || !pos) return FALSE;
  *pos = dc->state.position;
  return TRUE;
}

// Pens and brushes on a DC: lines (end point excluded), rectangles, rounded rectangles,
// ellipses, rectangle fills and single pixels. Rounded shapes are decided per pixel centre
// against the corner ellipses, so they are close to, not identical with, the system's.
#include <algorithm>
#include <cmath>

#include "platform/gfx/gdi_objects.h"
#include "platform/gfx/line.h"

using namespace platform::gfx;
using namespace platform::gfx::gdi;

namespace {

Argb ColorFor(const Target& t, COLORREF c) { return t.mono ? ToMono(c) : ToArgb(c); }

void Put(const Target& t, int x, int y, Argb c) {
  if (x < t.clip.left || x >= t.clip.right || y < t.clip.top || y >= t.clip.bottom) return;
  t.surface->Row(y)[x] = c;
}

void FillPixels(const Target& t, PixelRect r, Argb c) {
  r = r.Intersect(t.clip);
  for (int y = r.top; y < r.bottom; ++y)
    std::fill(t.surface->Row(y) + r.left, t.surface->Row(y) + r.right, c);
}

// A pen pixel: a width x width square for wide pens.
void Stamp(const Target& t, int x, int y, int width, Argb c) {
  if (width <= 1) return Put(t, x, y, c);
  int from = -(width / 2);
  FillPixels(t, PixelRect{x + from, y + from, x + from + width, y + from + width}, c);
}

void DrawLine(const Target& t, POINT a, POINT b) {
  const PenObject& pen = *t.dc->state.pen;
  if (pen.style == PS_NULL) return;
  Argb c = ColorFor(t, pen.color);
  ForEachLinePixel(a.x, a.y, b.x, b.y, false, t.clip, pen.width,
                   [&](int x, int y) { Stamp(t, x, y, pen.width, c); });
}

// Brush handles may also be a system colour index + 1, as FillRect accepts.
std::shared_ptr<BrushObject> BrushFrom(HBRUSH brush) {
  auto value = reinterpret_cast<uintptr_t>(brush);
  if (value >= 1 && value <= 31) {
    auto b = std::make_shared<BrushObject>();
    b->color = GetSysColor(static_cast<int>(value - 1));
    return b;
  }
  return FindAs<BrushObject>(brush, Kind::Brush);
}

PixelRect Normalised(int l, int t, int r, int b) {
  // Beyond 2^28 nothing is on any surface; limiting keeps widths in range.
  auto lim = [](int v) { return std::clamp(v, -(1 << 28), 1 << 28); };
  l = lim(l), t = lim(t), r = lim(r), b = lim(b);
  return PixelRect{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

// A filled and outlined shape given by a membership test on box-relative pixels (false
// outside the box). A pixel of the shape is outline when a pixel outside the shape lies
// within the pen's width straight left, right, up or down; only pixels inside the clip are
// visited, so a huge shape costs no more than the clip.
template <typename Inside>
void DrawShape(const Target& t, const PixelRect& box, Inside inside) {
  const PenObject& pen = *t.dc->state.pen;
  const BrushObject& brush = *t.dc->state.brush;
  PixelRect area = box.Intersect(t.clip);
  int width = pen.style == PS_NULL ? 0 : pen.width;
  Argb fill = ColorFor(t, brush.color), line = ColorFor(t, pen.color);
  for (int py = area.top; py < area.bottom; ++py) {
    Argb* row = t.surface->Row(py);
    for (int px = area.left; px < area.right; ++px) {
      int x = px - box.left, y = py - box.top;
      if (!inside(x, y)) continue;
      bool outline = false;
      for (int k = 1; k <= width && !outline; ++k) {
        outline = !inside(x - k, y) || !inside(x + k, y) || !inside(x, y - k) || !inside(x, y + k);
      }
      if (outline) {
        row[px] = line;
      } else if (!brush.hollow) {
        row[px] = fill;
      }
    }
  }
}

BOOL RoundShape(HDC hdc, int left, int top, int right, int bottom, int ew, int eh) {
  Target t = Resolve(hdc);
  if (!t) return FALSE;
  PixelRect box = Normalised(left, top, right, bottom);
  if (t.dc->state.pen->style == PS_NULL) {
    box.right -= 1;
    box.bottom -= 1;
  }
  double a = std::min(std::abs(ew), box.Width()) / 2.0;
  double b = std::min(std::abs(eh), box.Height()) / 2.0;
  double w = box.Width(), h = box.Height();
  DrawShape(t, box, [&](int x, int y) {
    if (x < 0 || y < 0 || x >= box.Width() || y >= box.Height()) return false;
    double cx = x + 0.5, cy = y + 0.5;
    double dx = cx < a ? a - cx : cx > w - a ? cx - (w - a) : 0;
    double dy = cy < b ? b - cy : cy > h - b ? cy - (h - b) : 0;
    if (dx == 0 || dy == 0) return true;
    return (dx * dx) / (a * a) + (dy * dy) / (b * b) <= 1.0 + 1e-9;
  });
  Finish(t);
  return TRUE;
}

}  // namespace

BOOL LineTo(HDC hdc, int x, int y) {
  Target t = Resolve(hdc);
  auto dc = t.dc ? t.dc : FindDc(hdc);
  if (!dc) return FALSE;
  if (t) DrawLine(t, dc->state.position, POINT{x, y});
  dc->state.position = POINT{x, y};
  Finish(t);
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  Target t = Resolve(hdc);
  if (!t || !points || count < 2) return FALSE;
  for (int i = 1; i < count; ++i) DrawLine(t, points[i - 1], points[i]);
  Finish(t);
  return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  Target t = Resolve(hdc);
  auto b = BrushFrom(brush);
  if (!t || !rect || !b) return 0;
  if (!b->hollow) {
    FillPixels(t, PixelRect{rect->left, rect->top, rect->right, rect->bottom},
               ColorFor(t, b->color));
  }
  Finish(t);
  return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  Target t = Resolve(hdc);
  auto b = BrushFrom(brush);
  if (!t || !rect || !b) return 0;
  if (b->hollow || rect->right <= rect->left || rect->bottom <= rect->top) return 1;
  Argb c = ColorFor(t, b->color);
  const RECT& r = *rect;
  FillPixels(t, PixelRect{r.left, r.top, r.right, r.top + 1}, c);
  FillPixels(t, PixelRect{r.left, r.bottom - 1, r.right, r.bottom}, c);
  FillPixels(t, PixelRect{r.left, r.top, r.left + 1, r.bottom}, c);
  FillPixels(t, PixelRect{r.right - 1, r.top, r.right, r.bottom}, c);
  Finish(t);
  return 1;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  return RoundShape(hdc, left, top, right, bottom, 0, 0);
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ellipseWidth,
               int ellipseHeight) {
  return RoundShape(hdc, left, top, right, bottom, ellipseWidth, ellipseHeight);
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  return RoundShape(hdc, left, top, right, bottom, right - left, bottom - top);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  Target t = Resolve(hdc);
  if (!t) return CLR_INVALID;
  if (x < t.clip.left || x >= t.clip.right || y < t.clip.top || y >= t.clip.bottom) {
    return CLR_INVALID;
  }
  Argb c = ColorFor(t, color);
  t.surface->Row(y)[x] = c;
  Finish(t);
  return ToColorRef(c);
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  Target t = Resolve(hdc);
  if (!t) return CLR_INVALID;
  if (x < t.clip.left || x >= t.clip.right || y < t.clip.top || y >= t.clip.bottom) {
    return CLR_INVALID;
  }
  return ToColorRef(t.surface->Row(y)[x]);
}

// One-pixel lines on the integer grid (Bresenham), shared by the rasterizer and GDI pens.
#pragma once

#include <cstdlib>

namespace platform::gfx {

// Calls plot(x, y) for every pixel from (x0, y0) to (x1, y1); the end point only when
// includeEnd is set (GDI's LineTo never draws it).
template <typename Plot>
void ForEachLinePixel(int x0, int y0, int x1, int y1, bool includeEnd, Plot&& plot) {
  int dx = std::abs(x1 - x0);
  int dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1;
  int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    bool atEnd = x0 == x1 && y0 == y1;
    if (atEnd) {
      if (includeEnd) plot(x0, y0);
      return;
    }
    plot(x0, y0);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

}  // namespace platform::gfx

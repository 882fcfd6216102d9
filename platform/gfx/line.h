// One-pixel lines on the integer grid, shared by the rasterizer and GDI pens.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/gfx/surface.h"

namespace platform::gfx {

// Calls plot(x, y) for the pixels from (x0, y0) towards (x1, y1): one per step along the
// longer axis, the other coordinate rounded (halves away from the start); the end point only
// when includeEnd is set (GDI's LineTo never draws it). Only steps that can land within
// `near` (grown by `pad` pixels) are visited, so a line of any length costs no more than the
// area it crosses; plot still does its own clipping.
template <typename Plot>
void ForEachLinePixel(int x0, int y0, int x1, int y1, bool includeEnd, const PixelRect& near,
                      int pad, Plot&& plot) {
  const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const int64_t n = std::max(adx, ady);
  const int64_t last = includeEnd ? n : n - 1;
  if (last < 0) return;
  const bool xMajor = adx >= ady;
  const int64_t major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
  const int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t amaj = xMajor ? adx : ady, amin = xMajor ? ady : adx;
  // Step range whose major coordinate lies near the area.
  int64_t lo = xMajor ? int64_t{near.left} - pad : int64_t{near.top} - pad;
  int64_t hi = xMajor ? int64_t{near.right} + pad : int64_t{near.bottom} + pad;
  int64_t kFrom = 0, kTo = last;
  auto clampRange = [&](int64_t a, int64_t b) {  // steps whose coordinate c0 + k*s is in [a, b)
    kFrom = std::max(kFrom, a);
    kTo = std::min(kTo, b);
  };
  if (majorStep > 0) {
    clampRange(lo - major0, hi - 1 - major0);
  } else {
    clampRange(major0 - (hi - 1), major0 - lo);
  }
  // The minor coordinate grows by amin / amaj per step: narrow the range the same way,
  // generously, then let each pixel be tested.
  if (amin > 0 && kFrom <= kTo) {
    int64_t mlo = xMajor ? int64_t{near.top} - pad : int64_t{near.left} - pad;
    int64_t mhi = xMajor ? int64_t{near.bottom} + pad : int64_t{near.right} + pad;
    double slope = static_cast<double>(amaj) / static_cast<double>(amin);
    double a = minorStep > 0 ? (mlo - minor0) : (minor0 - (mhi - 1));
    double b = minorStep > 0 ? (mhi - 1 - minor0) : (minor0 - mlo);
    kFrom = std::max<int64_t>(kFrom, static_cast<int64_t>(std::floor(a * slope)) - 2);
    kTo = std::min<int64_t>(kTo, static_cast<int64_t>(std::ceil(b * slope)) + 2);
  }
  for (int64_t k = kFrom; k <= kTo; ++k) {
    int64_t major = major0 + k * majorStep;
    int64_t minor = minor0 + minorStep * ((2 * k * amin + amaj) / (2 * amaj));
    int64_t x = xMajor ? major : minor, y = xMajor ? minor : major;
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) continue;
    plot(static_cast<int>(x), static_cast<int>(y));
  }
}

}  // namespace platform::gfx

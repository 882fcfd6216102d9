#include "platform/gfx/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/gfx/blend.h"
#include "platform/gfx/line.h"

namespace platform::gfx {
namespace {

// Positions are snapped to 1/256 pixel so that coverage is decided in exact integers.
constexpr int64_t kSub = 256;
constexpr int64_t kHalf = kSub / 2;

// Coordinates are limited to +-1e6 pixels (NaN counts as 0), which keeps the edge products
// well inside 64 bits.
int64_t Snap(float v) {
  double d = static_cast<double>(v);
  if (std::isnan(d)) d = 0;
  return std::llround(std::clamp(d, -1e6, 1e6) * kSub);
}

// First pixel whose centre is at or right of `edge` (fixed point).
int64_t FirstCentreAtOrAfter(int64_t edge) {
  int64_t n = edge - kHalf;
  return n >= 0 ? (n + kSub - 1) / kSub : -((-n) / kSub);
}

template <int Blend>
inline Argb ColorStage(Argb texel, Argb color) {
  if constexpr ((Blend & kBlendColorAdd) != 0) {
    return AddColor(texel, color);
  } else {
    return ModulateColor(texel, color);
  }
}

template <int Blend>
inline void AlphaStage(Argb* dst, Argb src) {
  if constexpr ((Blend & kBlendAlphaBlend) != 0) {
    *dst = AlphaBlend(src, *dst);
  } else {
    *dst = AlphaAdd(src, *dst);
  }
}

int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

// A sample point exactly on a texel border takes the texel after it; the small bias keeps
// rounding noise from the interpolation from flipping that choice.
int TexelIndex(double coord, int size) {
  double t = coord * size + 1e-4;
  if (!(t >= 0)) return 0;  // also NaN
  if (t >= size) return size - 1;
  return static_cast<int>(t);  // truncation is the floor here: t >= 0
}

// Bilinear sample at texture coordinates (u, v): texel centres sit at (i + 0.5) / size.
Argb SampleBilinear(const Surface& tex, double u, double v) {
  double fx = u * tex.Width() - 0.5, fy = v * tex.Height() - 0.5;
  double x0f = std::floor(fx), y0f = std::floor(fy);
  int wx = static_cast<int>(std::lround((fx - x0f) * 256));
  int wy = static_cast<int>(std::lround((fy - y0f) * 256));
  int x0 = static_cast<int>(std::clamp(x0f, -1.0, 1e6)),
      y0 = static_cast<int>(std::clamp(y0f, -1.0, 1e6));
  int xa = Clamp(x0, 0, tex.Width() - 1), xb = Clamp(x0 + 1, 0, tex.Width() - 1);
  int ya = Clamp(y0, 0, tex.Height() - 1), yb = Clamp(y0 + 1, 0, tex.Height() - 1);
  Argb p00 = tex.Row(ya)[xa], p10 = tex.Row(ya)[xb], p01 = tex.Row(yb)[xa], p11 = tex.Row(yb)[xb];
  Argb out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int top = static_cast<int>((p00 >> shift) & 0xFF) * (256 - wx) +
              static_cast<int>((p10 >> shift) & 0xFF) * wx;
    int bottom = static_cast<int>((p01 >> shift) & 0xFF) * (256 - wx) +
                 static_cast<int>((p11 >> shift) & 0xFF) * wx;
    int value = (top * (256 - wy) + bottom * wy + (1 << 15)) >> 16;
    out |= static_cast<Argb>(Clamp(value, 0, 255)) << shift;
  }
  return out;
}

// The span loop of the axis-aligned path: one texel row, a column table, one colour.
// A clear texel leaves the pixel as it is under every blend (its alpha stays 0 through the
// colour stage), so it is passed over.
template <int Blend, bool White>
void BlitSpan(Argb* dst, const Argb* texRow, const int* cols, int count, Argb color) {
  for (int i = 0; i < count; ++i) {
    Argb texel = texRow[cols[i]];
    if ((texel >> 24) == 0) continue;
    Argb src = White ? texel : ColorStage<Blend>(texel, color);
    AlphaStage<Blend>(dst + i, src);
  }
}

// The same for an unscaled span: texels in order, no column table.
template <int Blend, bool White>
inline void CopyPixel(Argb* dst, Argb texel, Argb color) {
  if ((texel >> 24) == 0) return;
  if constexpr (White && (Blend & kBlendAlphaBlend) != 0) {
    // Opaque texels over anything: a plain store.
    if ((texel >> 24) == 255) {
      *dst = texel;
      return;
    }
  }
  Argb src = White ? texel : ColorStage<Blend>(texel, color);
  AlphaStage<Blend>(dst, src);
}

template <int Blend, bool White>
void CopySpan(Argb* dst, const Argb* tex, int count, Argb color) {
  int i = 0;
  if constexpr (White && (Blend & kBlendAlphaBlend) != 0) {
    // Runs of eight opaque texels (the board picture, most of a frame) are copied as a block,
    // runs of eight clear ones (around the pieces) passed over.
    for (; i + 8 <= count; i += 8) {
      Argb all = tex[i] & tex[i + 1] & tex[i + 2] & tex[i + 3] & tex[i + 4] & tex[i + 5] &
                 tex[i + 6] & tex[i + 7];
      Argb any = tex[i] | tex[i + 1] | tex[i + 2] | tex[i + 3] | tex[i + 4] | tex[i + 5] |
                 tex[i + 6] | tex[i + 7];
      if ((all >> 24) == 255) {
        std::memcpy(dst + i, tex + i, 8 * sizeof(Argb));
      } else if ((any >> 24) == 0) {
        continue;
      } else {
        for (int k = i; k < i + 8; ++k) CopyPixel<Blend, White>(dst + k, tex[k], color);
      }
    }
  }
  for (; i < count; ++i) CopyPixel<Blend, White>(dst + i, tex[i], color);
}

template <int Blend>
void SolidSpan(Argb* dst, int count, Argb color) {
  Argb src = ColorStage<Blend>(0xFFFFFFFF, color);
  for (int i = 0; i < count; ++i) AlphaStage<Blend>(dst + i, src);
}

// One translucent colour under the normal blend over a large area: each channel of the
// result depends only on that channel of the pixel below, so four tables of 256 give every
// pixel exactly what AlphaBlend gives.
class TranslucentFill {
 public:
  explicit TranslucentFill(Argb src) {
    const uint32_t a = AlphaOf(src), na = 255 - a;
    const uint32_t s[4] = {0, RedOf(src) * a, GreenOf(src) * a, BlueOf(src) * a};
    for (uint32_t d = 0; d < 256; ++d) {
      m_Table[0][d] = (a + Div255(d * na)) << 24;
      for (int c = 1; c < 4; ++c) m_Table[c][d] = Div255(s[c] + d * na) << (24 - 8 * c);
    }
  }
  void Span(Argb* dst, int count) const {
    for (int i = 0; i < count; ++i) {
      const Argb d = dst[i];
      dst[i] = m_Table[0][d >> 24] | m_Table[1][(d >> 16) & 0xFF] | m_Table[2][(d >> 8) & 0xFF] |
               m_Table[3][d & 0xFF];
    }
  }

 private:
  Argb m_Table[4][256];
};

// Below this many pixels the tables cost more than they save.
constexpr int64_t kTranslucentFillArea = 4096;

using SpanFn = void (*)(Argb*, const Argb*, const int*, int, Argb);
using CopyFn = void (*)(Argb*, const Argb*, int, Argb);

template <int Blend>
CopyFn PickCopy(bool white) {
  return white && (Blend & kBlendColorAdd) == 0 ? &CopySpan<Blend, true> : &CopySpan<Blend, false>;
}

CopyFn CopyFor(int blend, bool white) {
  switch (blend & 3) {
    case 0:
      return PickCopy<0>(white);
    case 1:
      return PickCopy<1>(white);
    case 2:
      return PickCopy<2>(white);
    default:
      return PickCopy<3>(white);
  }
}
using SolidFn = void (*)(Argb*, int, Argb);

template <int Blend>
SpanFn PickSpan(bool white) {
  return white && (Blend & kBlendColorAdd) == 0 ? &BlitSpan<Blend, true> : &BlitSpan<Blend, false>;
}

SpanFn SpanFor(int blend, bool white) {
  switch (blend & 3) {
    case 0:
      return PickSpan<0>(white);
    case 1:
      return PickSpan<1>(white);
    case 2:
      return PickSpan<2>(white);
    default:
      return PickSpan<3>(white);
  }
}

SolidFn SolidFor(int blend) {
  switch (blend & 3) {
    case 0:
      return &SolidSpan<0>;
    case 1:
      return &SolidSpan<1>;
    case 2:
      return &SolidSpan<2>;
    default:
      return &SolidSpan<3>;
  }
}

// A triangle's span in one vertex colour under nearest sampling, the shade inlined. The
// texture coordinates step exactly as in the general pixel loop, so the texels are the same.
template <int Blend, bool White>
void NearestSpan(Argb* dst, int64_t count, const Surface& tex, double u, double v, double du,
                 double dv, Argb color) {
  const Argb* texels = tex.Pixels();
  const int w = tex.Width(), h = tex.Height();
  for (int64_t k = 0; k < count; ++k, u += du, v += dv) {
    const Argb texel = texels[static_cast<size_t>(TexelIndex(v, h)) * static_cast<size_t>(w) +
                              static_cast<size_t>(TexelIndex(u, w))];
    CopyPixel<Blend, White>(dst + k, texel, color);
  }
}

using NearestFn = void (*)(Argb*, int64_t, const Surface&, double, double, double, double, Argb);

template <int Blend>
NearestFn PickNearest(bool white) {
  return white && (Blend & kBlendColorAdd) == 0 ? &NearestSpan<Blend, true>
                                                : &NearestSpan<Blend, false>;
}

NearestFn NearestFor(int blend, bool white) {
  switch (blend & 3) {
    case 0:
      return PickNearest<0>(white);
    case 1:
      return PickNearest<1>(white);
    case 2:
      return PickNearest<2>(white);
    default:
      return PickNearest<3>(white);
  }
}

using PixelFn = void (*)(Argb*, Argb, Argb);
template <int Blend>
void ShadePixel(Argb* dst, Argb texel, Argb color) {
  AlphaStage<Blend>(dst, ColorStage<Blend>(texel, color));
}
PixelFn PixelFor(int blend) {
  switch (blend & 3) {
    case 0:
      return &ShadePixel<0>;
    case 1:
      return &ShadePixel<1>;
    case 2:
      return &ShadePixel<2>;
    default:
      return &ShadePixel<3>;
  }
}

struct FixPoint {
  int64_t x;
  int64_t y;
};

bool IsTopLeft(const FixPoint& a, const FixPoint& b) {
  int64_t dy = b.y - a.y;
  int64_t dx = b.x - a.x;
  return dy < 0 || (dy == 0 && dx > 0);
}

uint32_t Channel(Argb c, int shift) { return (c >> shift) & 0xFF; }

}  // namespace

bool IsOpaque(const Surface& s) {
  if (s.Empty()) return false;
  const Argb* p = s.Pixels();
  const size_t n = static_cast<size_t>(s.Width()) * static_cast<size_t>(s.Height());
  Argb all = 0xFFFFFFFF;
  for (size_t i = 0; i < n; ++i) all &= p[i];
  return (all >> 24) == 255;
}

Rasterizer::Rasterizer(Surface* target) { SetTarget(target); }

void Rasterizer::SetTarget(Surface* target) {
  m_Target = target;
  ResetClip();
}

void Rasterizer::ResetClip() { m_Clip = m_Target ? m_Target->Bounds() : PixelRect{}; }

void Rasterizer::SetClip(int x, int y, int width, int height) {
  if (!m_Target) return;
  int64_t right = int64_t{x} + width;
  int64_t bottom = int64_t{y} + height;
  PixelRect r{x, y, static_cast<int>(std::clamp<int64_t>(right, INT32_MIN, INT32_MAX)),
              static_cast<int>(std::clamp<int64_t>(bottom, INT32_MIN, INT32_MAX))};
  m_Clip = r.Intersect(m_Target->Bounds());
}

void Rasterizer::RenderQuad(const Quad& q) {
  if (!m_Target || m_Clip.Empty()) return;
  if (q.texture && q.texture->Empty()) return;
  if (m_FastPath && m_Filter == Filter::Nearest && TryAxisAligned(q)) return;
  Triangle(q.v[0], q.v[1], q.v[2], q.texture, q.blend);
  Triangle(q.v[0], q.v[2], q.v[3], q.texture, q.blend);
}

void Rasterizer::RenderTriple(const Triple& t) {
  if (!m_Target || m_Clip.Empty()) return;
  if (t.texture && t.texture->Empty()) return;
  Triangle(t.v[0], t.v[1], t.v[2], t.texture, t.blend);
}

bool Rasterizer::TryAxisAligned(const Quad& q) {
  const Vertex* v = q.v;
  if (v[0].y != v[1].y || v[2].y != v[3].y || v[0].x != v[3].x || v[1].x != v[2].x) return false;
  if (v[0].color != v[1].color || v[0].color != v[2].color || v[0].color != v[3].color) {
    return false;
  }
  if (q.texture && (v[0].v != v[1].v || v[2].v != v[3].v || v[0].u != v[3].u || v[1].u != v[2].u)) {
    return false;
  }
  int64_t xl = Snap(v[0].x), xr = Snap(v[1].x);
  int64_t yt = Snap(v[0].y), yb = Snap(v[3].y);
  double ul = v[0].u, ur = v[1].u, vt = v[0].v, vb = v[3].v;
  if (xl > xr) {
    std::swap(xl, xr);
    std::swap(ul, ur);
  }
  if (yt > yb) {
    std::swap(yt, yb);
    std::swap(vt, vb);
  }
  if (xl == xr || yt == yb) return true;  // no area, nothing to draw
  int64_t px0 = std::max<int64_t>(FirstCentreAtOrAfter(xl), m_Clip.left);
  int64_t px1 = std::min<int64_t>(FirstCentreAtOrAfter(xr), m_Clip.right);
  int64_t py0 = std::max<int64_t>(FirstCentreAtOrAfter(yt), m_Clip.top);
  int64_t py1 = std::min<int64_t>(FirstCentreAtOrAfter(yb), m_Clip.bottom);
  if (px0 >= px1 || py0 >= py1) return true;
  int count = static_cast<int>(px1 - px0);
  Argb color = v[0].color;

  if (!q.texture) {
    // Under the normal blend an opaque colour is a fill and a clear one draws nothing; the
    // same pixels as the blend loop gives.
    const Argb src =
        (q.blend & kBlendColorAdd) ? AddColor(0xFFFFFFFF, color) : ModulateColor(0xFFFFFFFF, color);
    const bool normal = (q.blend & kBlendAlphaBlend) != 0;
    if (AlphaOf(src) == 0) return true;
    if (normal && AlphaOf(src) == 255) {
      for (int64_t py = py0; py < py1; ++py) {
        std::fill_n(m_Target->Row(static_cast<int>(py)) + px0, count, src);
      }
      return true;
    }
    if (normal && (py1 - py0) * count >= kTranslucentFillArea) {
      const TranslucentFill fill(src);
      for (int64_t py = py0; py < py1; ++py)
        fill.Span(m_Target->Row(static_cast<int>(py)) + px0, count);
      return true;
    }
    SolidFn fn = SolidFor(q.blend);
    for (int64_t py = py0; py < py1; ++py) {
      fn(m_Target->Row(static_cast<int>(py)) + px0, count, color);
    }
    return true;
  }

  const Surface& tex = *q.texture;
  static thread_local std::vector<int> cols;
  cols.resize(static_cast<size_t>(count));
  double xspan = static_cast<double>(xr - xl);
  for (int i = 0; i < count; ++i) {
    double t = static_cast<double>((px0 + i) * kSub + kHalf - xl) / xspan;
    cols[static_cast<size_t>(i)] = TexelIndex(ul + (ur - ul) * t, tex.Width());
  }
  bool inOrder = true;
  for (int i = 1; i < count && inOrder; ++i) inOrder = cols[static_cast<size_t>(i)] == cols[0] + i;
  bool white = color == 0xFFFFFFFF;
  // Opaque texels, untinted, under the normal blend: every pixel becomes its texel.
  const bool plainCopy = q.opaque && white && (q.blend & kBlendColorAdd) == 0 &&
                         (q.blend & kBlendAlphaBlend) != 0;
  SpanFn fn = SpanFor(q.blend, white);
  CopyFn copy = CopyFor(q.blend, white);
  double yspan = static_cast<double>(yb - yt);
  for (int64_t py = py0; py < py1; ++py) {
    double t = static_cast<double>(py * kSub + kHalf - yt) / yspan;
    int row = TexelIndex(vt + (vb - vt) * t, tex.Height());
    Argb* dst = m_Target->Row(static_cast<int>(py)) + px0;
    if (plainCopy) {
      const Argb* src = tex.Row(row);
      if (inOrder) {
        std::memcpy(dst, src + cols[0], static_cast<size_t>(count) * sizeof(Argb));
      } else {
        for (int i = 0; i < count; ++i) dst[i] = src[cols[static_cast<size_t>(i)]];
      }
    } else if (inOrder) {
      copy(dst, tex.Row(row) + cols[0], count, color);
    } else {
      fn(dst, tex.Row(row), cols.data(), count, color);
    }
  }
  return true;
}

void Rasterizer::Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const Surface* tex,
                          int blend) {
  const Vertex* vs[3] = {&a, &b, &c};
  FixPoint p[3] = {{Snap(a.x), Snap(a.y)}, {Snap(b.x), Snap(b.y)}, {Snap(c.x), Snap(c.y)}};
  int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
  if (area == 0) return;
  if (area < 0) {
    std::swap(p[1], p[2]);
    std::swap(vs[1], vs[2]);
    area = -area;
  }
  int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
  int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
  int64_t px0 = std::max<int64_t>(FirstCentreAtOrAfter(minX), m_Clip.left);
  int64_t px1 = std::min<int64_t>(FirstCentreAtOrAfter(maxX + 1), m_Clip.right);
  int64_t py0 = std::max<int64_t>(FirstCentreAtOrAfter(minY), m_Clip.top);
  int64_t py1 = std::min<int64_t>(FirstCentreAtOrAfter(maxY + 1), m_Clip.bottom);
  if (px0 >= px1 || py0 >= py1) return;

  // Edge i runs opposite vertex i; its value at a point is vertex i's barycentric weight x area.
  struct Edge {
    int64_t stepX, stepY, rowStart, bias;
  } e[3];
  int64_t cx = px0 * kSub + kHalf, cy = py0 * kSub + kHalf;
  for (int i = 0; i < 3; ++i) {
    const FixPoint& s = p[(i + 1) % 3];
    const FixPoint& t = p[(i + 2) % 3];
    e[i].stepX = -(t.y - s.y) * kSub;
    e[i].stepY = (t.x - s.x) * kSub;
    e[i].rowStart = (t.x - s.x) * (cy - s.y) - (t.y - s.y) * (cx - s.x);
    e[i].bias = IsTopLeft(s, t) ? 0 : -1;
  }

  bool flat = vs[0]->color == vs[1]->color && vs[0]->color == vs[2]->color;
  double inv = 1.0 / static_cast<double>(area);
  // Texture coordinates as planes over the edge values: exact at each span's start, then
  // stepped per pixel.
  double du =
      (e[0].stepX * static_cast<double>(vs[0]->u) + e[1].stepX * static_cast<double>(vs[1]->u) +
       e[2].stepX * static_cast<double>(vs[2]->u)) *
      inv;
  double dv =
      (e[0].stepX * static_cast<double>(vs[0]->v) + e[1].stepX * static_cast<double>(vs[1]->v) +
       e[2].stepX * static_cast<double>(vs[2]->v)) *
      inv;
  PixelFn shade = PixelFor(blend);
  // Textured in one colour with nearest sampling (every sprite): a span loop per row.
  const NearestFn nearest = m_FastPath && tex && flat && m_Filter == Filter::Nearest
                                ? NearestFor(blend, vs[0]->color == 0xFFFFFFFF)
                                : nullptr;
  const int64_t width = px1 - px0;
  for (int64_t py = py0; py < py1; ++py) {
    // The covered span of this row, from the three edge inequalities w + bias + k * step >= 0.
    int64_t kFrom = 0, kTo = width;  // half-open
    for (const Edge& edge : e) {
      int64_t w = edge.rowStart + edge.bias, step = edge.stepX;
      if (step > 0) {
        kFrom = std::max(kFrom, w >= 0 ? 0 : (-w + step - 1) / step);
      } else if (step < 0) {
        kTo = w < 0 ? 0 : std::min(kTo, w / -step + 1);
      } else if (w < 0) {
        kTo = 0;
      }
    }
    Argb* row = m_Target->Row(static_cast<int>(py)) + px0;
    if (kFrom < kTo) {
      double w0 = static_cast<double>(e[0].rowStart + kFrom * e[0].stepX);
      double w1 = static_cast<double>(e[1].rowStart + kFrom * e[1].stepX);
      double w2 = static_cast<double>(e[2].rowStart + kFrom * e[2].stepX);
      double b0 = w0 * inv, b1 = w1 * inv, b2 = w2 * inv;
      double u = b0 * vs[0]->u + b1 * vs[1]->u + b2 * vs[2]->u;
      double v = b0 * vs[0]->v + b1 * vs[1]->v + b2 * vs[2]->v;
      if (nearest) {
        nearest(row + kFrom, kTo - kFrom, *tex, u, v, du, dv, vs[0]->color);
      } else {
        for (int64_t k = kFrom; k < kTo; ++k, u += du, v += dv) {
          Argb texel = 0xFFFFFFFF;
          if (tex) {
            texel = m_Filter == Filter::Bilinear
                        ? SampleBilinear(*tex, u, v)
                        : tex->Row(TexelIndex(v, tex->Height()))[TexelIndex(u, tex->Width())];
          }
          Argb color = vs[0]->color;
          if (!flat) {
            double c0 = static_cast<double>(e[0].rowStart + k * e[0].stepX) * inv;
            double c1 = static_cast<double>(e[1].rowStart + k * e[1].stepX) * inv;
            double c2 = static_cast<double>(e[2].rowStart + k * e[2].stepX) * inv;
            color = 0;
            for (int shift = 0; shift < 32; shift += 8) {
              double ch = c0 * Channel(vs[0]->color, shift) + c1 * Channel(vs[1]->color, shift) +
                          c2 * Channel(vs[2]->color, shift);
              color |= static_cast<Argb>(Clamp(static_cast<int>(std::lround(ch)), 0, 255)) << shift;
            }
          }
          shade(row + k, texel, color);
        }
      }
    }
    for (auto& edge : e) edge.rowStart += edge.stepY;
  }
}

void Rasterizer::RenderLine(float x1, float y1, float x2, float y2, Argb color) {
  if (!m_Target || m_Clip.Empty()) return;
  auto toPixel = [](float f) {
    double d = std::floor(static_cast<double>(f));
    if (std::isnan(d)) d = 0;
    return static_cast<int>(std::clamp(d, -1e9, 1e9));
  };
  const PixelRect clip = m_Clip;
  Surface* target = m_Target;
  ForEachLinePixel(toPixel(x1), toPixel(y1), toPixel(x2), toPixel(y2), false, clip, 0,
                   [&](int x, int y) {
                     if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
                       return;
                     Argb* d = target->Row(y) + x;
                     *d = AlphaBlend(color, *d);
                   });
}

}  // namespace platform::gfx

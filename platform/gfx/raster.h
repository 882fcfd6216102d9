// Software rasterizer for the engines: textured and coloured triangles and quads with the
// colour and alpha blend modes of a 2D sprite engine, a scissor rectangle and 1-pixel lines.
//
// Geometry: vertex positions are in pixels, pixel (px, py) is the square from (px, py) to
// (px + 1, py + 1) and is covered when its centre lies inside the shape; a centre exactly on
// an edge counts only for top and left edges, so shapes that share an edge never draw a pixel
// twice and an unscaled sprite at integer coordinates lands texel for pixel.
// Textures: coordinates u, v are normalised (0..1 across the texture); sampling is nearest
// (or bilinear on request), addressing clamps at the texture border; texture coordinates and vertex
// colours are interpolated affinely.
#pragma once

#include <cstdint>

#include "platform/gfx/surface.h"

namespace platform::gfx {

// Blend mode bits. Colour stage: modulate (texel x vertex colour) or add (texel + vertex
// colour, alpha still multiplied). Alpha stage: blend (src*a + dst*(1-a)) or add (src*a + dst).
// The z-write bit is accepted and ignored: drawing order is call order.
enum BlendBits : int {
  kBlendColorMul = 0,
  kBlendColorAdd = 1,
  kBlendAlphaAdd = 0,
  kBlendAlphaBlend = 2,
  kBlendZWrite = 4,
  kBlendDefault = kBlendColorMul | kBlendAlphaBlend,
};

struct Vertex {
  float x = 0;
  float y = 0;
  float u = 0;
  float v = 0;
  Argb color = 0xFFFFFFFF;
};

// Corners in order top-left, top-right, bottom-right, bottom-left (any order that walks
// round the outline works); drawn as the triangles 0-1-2 and 0-2-3.
struct Quad {
  Vertex v[4];
  const Surface* texture = nullptr;  // null: a solid quad in the vertex colours
  int blend = kBlendDefault;
  // The caller knows every texel of `texture` has alpha 255 (see IsOpaque): an unrotated,
  // untinted quad under the normal blend is then a plain copy of rows.
  bool opaque = false;
};

struct Triple {
  Vertex v[3];
  const Surface* texture = nullptr;
  int blend = kBlendDefault;
};

// True when every pixel of `s` has alpha 255 (false for an empty surface).
bool IsOpaque(const Surface& s);

class Rasterizer {
 public:
  explicit Rasterizer(Surface* target = nullptr);

  // A new target resets the clip to the whole target.
  void SetTarget(Surface* target);
  Surface* Target() const { return m_Target; }

  // Scissor rectangle, clamped to the target; an empty one draws nothing.
  void SetClip(int x, int y, int width, int height);
  void ResetClip();
  PixelRect Clip() const { return m_Clip; }

  // Nearest sampling by default; bilinear blends the four nearest texels (with clamped
  // addressing). An unscaled sprite at integer coordinates looks the same in both.
  enum class Filter { Nearest, Bilinear };
  void SetFilter(Filter f) { m_Filter = f; }
  Filter GetFilter() const { return m_Filter; }

  // Axis-aligned quads of one colour go through a direct blit loop (most of a frame), other
  // textured shapes of one colour through a span loop per blend mode; tests switch both off
  // to check that they give the same pixels as the general pixel loop.
  void SetFastPath(bool on) { m_FastPath = on; }

  void RenderQuad(const Quad& q);
  void RenderTriple(const Triple& t);
  // One-pixel line from (x1, y1) to (x2, y2), end point excluded, alpha blended in `color`.
  void RenderLine(float x1, float y1, float x2, float y2, Argb color);

 private:
  bool TryAxisAligned(const Quad& q);
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const Surface* tex, int blend);

  Surface* m_Target = nullptr;
  PixelRect m_Clip;
  bool m_FastPath = true;
  Filter m_Filter = Filter::Nearest;
};

}  // namespace platform::gfx

// Drawing: scenes on a back buffer that keeps its contents (a scene never clears by itself),
// presented into the engine window's surface by Gfx_EndScene. Painter's order; z is logged
// and otherwise ignored.
#include <algorithm>

#include "engines/hge/engine.h"
#include "platform/gfx/window_surface.h"

namespace hge {
namespace {

// Depth is dropped at this point. The log still has it, because Record copies the hgeVertex whole.
platform::gfx::Vertex ToRaster(const hgeVertex& v) {
  return platform::gfx::Vertex{v.x, v.y, v.tx, v.ty, v.col};
}

}  // namespace

bool Engine::Gfx_BeginScene(HTARGET target) {
  if (m_Back.Empty()) {
    System_Log("Gfx_BeginScene: no graphics (System_Initiate wasn't called)");
    return false;
  }
  if (target != 0) {
    System_Log("Gfx_BeginScene: render targets are not supported");
    return false;
  }
  // Refusing leaves the scene already open as it was, including its clip rectangle.
  if (m_InScene) {
    System_Log("Gfx_BeginScene: the scene is already open");
    return false;
  }
  m_InScene = true;
  // Clipping set in one scene must not carry over into the next.
  m_Raster.ResetClip();
  return true;
}

// One copy a frame: into the window's surface (what the host and the live window show), or
// into the engine's own front buffer while there is no window surface.
void Engine::Gfx_EndScene() {
  if (!m_InScene) return;
  m_InScene = false;
  ++m_Presented;
  std::shared_ptr<platform::gfx::Surface> surface =
      m_Hwnd ? platform::gfx::WindowSurface(m_Hwnd) : nullptr;
  if (surface) {
    surface->CopyFrom(m_Back, m_Back.Bounds(), 0, 0);
    // Emptying m_Front tells Front() to read the window's surface instead of an older copy kept
    // from a time without one.
    m_Front = platform::gfx::Surface();
  } else {
    m_Front = m_Back;
  }
}

// Tries the engine's own copy first, then the window's surface. The result is empty before the
// first frame, or when the picture went to a window surface that no longer exists.
platform::gfx::Surface Engine::Front() const {
  if (m_Presented == 0) return platform::gfx::Surface();
  if (!m_Front.Empty()) return m_Front;
  std::shared_ptr<platform::gfx::Surface> surface =
      m_Hwnd ? platform::gfx::WindowSurface(m_Hwnd) : nullptr;
  if (!surface) return platform::gfx::Surface();
  // The returned frame has the back buffer's size, whatever the window's surface measures.
  platform::gfx::Surface frame(m_Back.Width(), m_Back.Height(), 0xFF000000);
  frame.CopyFrom(*surface, frame.Bounds(), 0, 0);
  return frame;
}

void Engine::Gfx_Clear(DWORD color) {
  if (!m_InScene) return;
  // Only the clip rectangle is filled: after Gfx_SetClipping(10, 10, 5, 5) a clear touches 25
  // pixels.
  m_Back.FillRect(m_Raster.Clip(), color);
}

// Callers log before they rasterize, so a primitive lying wholly outside the clip still gets a
// record. Count is 2, 3 or 4, and v must hold that many vertices.
void Engine::Record(testing::DrawRecord::Kind kind, const hgeVertex* v, int count, HTEXTURE tex,
                    int blend) {
  if (!m_DrawLogOn) return;
  testing::DrawRecord r;
  r.kind = kind;
  r.texture = tex;
  r.blend = blend;
  r.clip = m_Raster.Clip();
  if (m_Label != nullptr) r.label = *m_Label;
  for (int i = 0; i < count; ++i) r.v[i] = v[i];
  if (const Texture* t = m_Textures.Find(tex)) {
    r.textureName = t->name;
    // Taking the extremes keeps the source size positive for mirrored coordinates too. With u
    // running from 0.75 to 0.25 on a texture 8 wide, srcX is 2 and srcW is 4.
    float minU = v[0].tx, maxU = v[0].tx, minV = v[0].ty, maxV = v[0].ty;
    for (int i = 1; i < count; ++i) {
      minU = std::min(minU, v[i].tx);
      maxU = std::max(maxU, v[i].tx);
      minV = std::min(minV, v[i].ty);
      maxV = std::max(maxV, v[i].ty);
    }
    float w = static_cast<float>(t->pixels.Width()), h = static_cast<float>(t->pixels.Height());
    r.srcX = minU * w;
    r.srcY = minV * h;
    r.srcW = (maxU - minU) * w;
    r.srcH = (maxV - minV) * h;
  }
  m_DrawLog.push_back(std::move(r));
}

void Engine::Gfx_RenderLine(float x1, float y1, float x2, float y2, DWORD color, float z) {
  if (!m_InScene) return;
  hgeVertex ends[2];
  ends[0].x = x1;
  ends[0].y = y1;
  ends[1].x = x2;
  ends[1].y = y2;
  ends[0].col = ends[1].col = color;
  ends[0].z = ends[1].z = z;
  Record(testing::DrawRecord::Kind::Line, ends, 2, 0, BLEND_DEFAULT);
  m_Raster.RenderLine(x1, y1, x2, y2, color);
}

void Engine::Gfx_RenderTriple(const hgeTriple* triple) {
  if (!m_InScene || triple == nullptr) return;
  Record(testing::DrawRecord::Kind::Triple, triple->v, 3, triple->tex, triple->blend);
  platform::gfx::Triple t;
  for (int i = 0; i < 3; ++i) t.v[i] = ToRaster(triple->v[i]);
  const Texture* tex = m_Textures.Find(triple->tex);
  // A handle that isn't in the table gives a null texture, just as for an untextured primitive.
  t.texture = tex != nullptr ? &tex->pixels : nullptr;
  t.blend = triple->blend;
  m_Raster.RenderTriple(t);
}

void Engine::Gfx_RenderQuad(const hgeQuad* quad) {
  if (!m_InScene || quad == nullptr) return;
  Record(testing::DrawRecord::Kind::Quad, quad->v, 4, quad->tex, quad->blend);
  platform::gfx::Quad q;
  for (int i = 0; i < 4; ++i) q.v[i] = ToRaster(quad->v[i]);
  const Texture* tex = m_Textures.Find(quad->tex);
  q.texture = tex != nullptr ? &tex->pixels : nullptr;
  // Lets the rasterizer copy texels without blending. A quad without a texture is not marked,
  // whatever its colour.
  q.opaque = tex != nullptr && tex->opaque;
  q.blend = quad->blend;
  m_Raster.RenderQuad(q);
}

void Engine::Gfx_SetClipping(int x, int y, int w, int h) {
  if (m_Back.Empty()) return;
  // An empty size means the whole screen, not "draw nothing". A caller whose computed rectangle
  // comes out empty must therefore skip its drawing instead of passing it on.
  if (w <= 0 || h <= 0) {
    m_Raster.ResetClip();
  } else {
    m_Raster.SetClip(x, y, w, h);
  }
}

}  // namespace hge

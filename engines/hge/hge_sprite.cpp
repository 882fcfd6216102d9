/*
 * Draws a textured rectangle through a single quad that each sprite keeps and reuses. The setters
 * maintain texture coordinates, colours and depth in that quad; the render methods fill in only
 * the corner positions and hand it to Draw. Corners run clockwise from the top left, and the
 * texture coordinates rely on the same order. Each sprite holds its own engine reference, taken in
 * the constructor and given back in the destructor.
 */
#include "engines/hge/hge_sprite.h"

#include <cmath>
#include <utility>

#include "engines/hge/engine.h"

hgeSprite::hgeSprite(HTEXTURE tex, float x, float y, float w, float h)
    : hge(hgeCreate(HGE_VERSION)),
      m_TexX(x),
      m_TexY(y),
      m_RectW(w),
      m_RectH(h),
      m_Width(w),
      m_Height(h) {
  m_Quad.tex = tex;
  m_Quad.blend = BLEND_DEFAULT;
  for (hgeVertex& v : m_Quad.v) {
    v.z = 0.5f;
    v.col = 0xFFFFFFFF;
  }
  if (tex != 0) {
    m_TexWidth = static_cast<float>(hge->Texture_GetWidth(tex));
    m_TexHeight = static_cast<float>(hge->Texture_GetHeight(tex));
    // UpdateTexCoords divides by these sizes, so a handle without a usable size gets 1 by 1 to
    // avoid dividing by zero.
    if (m_TexWidth <= 0 || m_TexHeight <= 0) m_TexWidth = m_TexHeight = 1;
  }
  UpdateTexCoords();
}

// Takes a new engine reference, because the destructor of the copy releases one too. The texture
// handle is only copied, so both sprites draw from the same texture.
hgeSprite::hgeSprite(const hgeSprite& other)
    : hge(hgeCreate(HGE_VERSION)),
      m_Quad(other.m_Quad),
      m_TexX(other.m_TexX),
      m_TexY(other.m_TexY),
      m_RectW(other.m_RectW),
      m_RectH(other.m_RectH),
      m_Width(other.m_Width),
      m_Height(other.m_Height),
      m_TexWidth(other.m_TexWidth),
      m_TexHeight(other.m_TexHeight),
      m_HotX(other.m_HotX),
      m_HotY(other.m_HotY),
      m_FlipX(other.m_FlipX),
      m_FlipY(other.m_FlipY),
      m_FlipHotSpot(other.m_FlipHotSpot),
      m_Name(other.m_Name) {}

hgeSprite& hgeSprite::operator=(const hgeSprite& other) {
  if (this == &other) return *this;
  // Both sprites already hold a reference of their own, so assignment leaves hge as it is and the
  // counts stay balanced.
  HGE* keep = hge;
  m_Quad = other.m_Quad;
  m_TexX = other.m_TexX, m_TexY = other.m_TexY;
  m_RectW = other.m_RectW, m_RectH = other.m_RectH;
  m_Width = other.m_Width, m_Height = other.m_Height;
  m_TexWidth = other.m_TexWidth, m_TexHeight = other.m_TexHeight;
  m_HotX = other.m_HotX, m_HotY = other.m_HotY;
  m_FlipX = other.m_FlipX, m_FlipY = other.m_FlipY, m_FlipHotSpot = other.m_FlipHotSpot;
  m_Name = other.m_Name;
  hge = keep;
  return *this;
}

hgeSprite::~hgeSprite() { hge->Release(); }

void hgeSprite::UpdateTexCoords() {
  // Converts the pixel rectangle to fractions of the texture. For a rectangle 0,0,4,4 in an 8 by 4
  // texture, u runs from 0 to 0.5 and v from 0 to 1. A horizontal flip swaps the u values, which
  // mirrors the picture without moving the corners.
  float u1 = m_TexX / m_TexWidth, v1 = m_TexY / m_TexHeight;
  float u2 = (m_TexX + m_RectW) / m_TexWidth, v2 = (m_TexY + m_RectH) / m_TexHeight;
  if (m_FlipX) std::swap(u1, u2);
  if (m_FlipY) std::swap(v1, v2);
  m_Quad.v[0].tx = u1, m_Quad.v[0].ty = v1;
  m_Quad.v[1].tx = u2, m_Quad.v[1].ty = v1;
  m_Quad.v[2].tx = u2, m_Quad.v[2].ty = v2;
  m_Quad.v[3].tx = u1, m_Quad.v[3].ty = v2;
}

void hgeSprite::Draw() {
  hge::Engine* engine = hge::Engine::Current();
  // The engine gets a pointer to m_Name, not a copy. It is cleared right after the quad, or the
  // next unnamed sprite would be drawn under this label.
  if (engine != nullptr && !m_Name.empty()) engine->SetDrawLabel(&m_Name);
  hge->Gfx_RenderQuad(&m_Quad);
  if (engine != nullptr) engine->SetDrawLabel(nullptr);
}

// With the hot spot flipped along, it is measured from the opposite edge: at width 10, a hot spot
// of 2 becomes 8, so the same point of the picture stays on the drawing position.
void hgeSprite::EffectiveHotSpot(float* x, float* y) const {
  *x = (m_FlipHotSpot && m_FlipX) ? m_Width - m_HotX : m_HotX;
  *y = (m_FlipHotSpot && m_FlipY) ? m_Height - m_HotY : m_HotY;
}

void hgeSprite::Render(float x, float y) {
  float hx, hy;
  EffectiveHotSpot(&hx, &hy);
  float left = x - hx, top = y - hy, right = left + m_Width, bottom = top + m_Height;
  m_Quad.v[0].x = left, m_Quad.v[0].y = top;
  m_Quad.v[1].x = right, m_Quad.v[1].y = top;
  m_Quad.v[2].x = right, m_Quad.v[2].y = bottom;
  m_Quad.v[3].x = left, m_Quad.v[3].y = bottom;
  Draw();
}

void hgeSprite::RenderEx(float x, float y, float rot, float hscale, float vscale) {
  // A zero vertical scale means the same as the horizontal one, so a single factor scales evenly.
  if (vscale == 0) vscale = hscale;
  float hx, hy;
  EffectiveHotSpot(&hx, &hy);
  // Corners relative to the hot spot, scaled, then rotated about it.
  const float cx[4] = {-hx * hscale, (m_Width - hx) * hscale, (m_Width - hx) * hscale,
                       -hx * hscale};
  const float cy[4] = {-hy * vscale, -hy * vscale, (m_Height - hy) * vscale,
                       (m_Height - hy) * vscale};
  float c = std::cos(rot), s = std::sin(rot);
  for (int i = 0; i < 4; ++i) {
    // A plain rotation, moved to x, y afterwards. With rot at a quarter turn, c is 0 and s is 1,
    // so a corner at 2,0 lands at 0,2: clockwise on screen, since y grows downwards.
    m_Quad.v[i].x = cx[i] * c - cy[i] * s + x;
    m_Quad.v[i].y = cx[i] * s + cy[i] * c + y;
  }
  Draw();
}

// The corners are given directly, so neither the hot spot nor the sprite's own size plays a part,
// and both stay unchanged.
void hgeSprite::RenderStretch(float x1, float y1, float x2, float y2) {
  Render4V(x1, y1, x2, y1, x2, y2, x1, y2);
}

void hgeSprite::Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                         float y3) {
  m_Quad.v[0].x = x0, m_Quad.v[0].y = y0;
  m_Quad.v[1].x = x1, m_Quad.v[1].y = y1;
  m_Quad.v[2].x = x2, m_Quad.v[2].y = y2;
  m_Quad.v[3].x = x3, m_Quad.v[3].y = y3;
  Draw();
}

void hgeSprite::SetTexture(HTEXTURE tex) {
  m_Quad.tex = tex;
  // The size starts at 1 by 1 and is replaced only by a usable one. The pixel rectangle is kept,
  // so the coordinates have to be worked out again for the new texture.
  m_TexWidth = m_TexHeight = 1;
  if (tex != 0) {
    float w = static_cast<float>(hge->Texture_GetWidth(tex));
    float h = static_cast<float>(hge->Texture_GetHeight(tex));
    if (w > 0 && h > 0) m_TexWidth = w, m_TexHeight = h;
  }
  UpdateTexCoords();
}

void hgeSprite::SetTextureRect(float x, float y, float w, float h, bool adjSize) {
  m_TexX = x, m_TexY = y, m_RectW = w, m_RectH = h;
  // Without adjSize the drawn size stays, and the new part of the texture is stretched to fill it.
  if (adjSize) m_Width = w, m_Height = h;
  UpdateTexCoords();
}

// An index from 0 to 3 sets one corner and -1 sets all four; other values change nothing. SetZ
// follows the same rule.
void hgeSprite::SetColor(DWORD col, int i) {
  if (i >= 0 && i < 4) {
    m_Quad.v[i].col = col;
  } else if (i == -1) {
    for (hgeVertex& v : m_Quad.v) v.col = col;
  }
}

void hgeSprite::SetZ(float z, int i) {
  if (i >= 0 && i < 4) {
    m_Quad.v[i].z = z;
  } else if (i == -1) {
    for (hgeVertex& v : m_Quad.v) v.z = z;
  }
}

void hgeSprite::SetFlip(bool x, bool y, bool hotSpot) {
  m_FlipX = x, m_FlipY = y, m_FlipHotSpot = hotSpot;
  // Flipping exists only in the texture coordinates, so the new flags have no effect on the
  // picture until these are rebuilt.
  UpdateTexCoords();
}

// A null pointer skips that value, so callers can ask for just the parts they need.
void hgeSprite::GetTextureRect(float* x, float* y, float* w, float* h) const {
  if (x != nullptr) *x = m_TexX;
  if (y != nullptr) *y = m_TexY;
  if (w != nullptr) *w = m_RectW;
  if (h != nullptr) *h = m_RectH;
}

void hgeSprite::GetHotSpot(float* x, float* y) const {
  if (x != nullptr) *x = m_HotX;
  if (y != nullptr) *y = m_HotY;
}

void hgeSprite::GetFlip(bool* x, bool* y) const {
  if (x != nullptr) *x = m_FlipX;
  if (y != nullptr) *y = m_FlipY;
}

hgeRect* hgeSprite::GetBoundingBox(float x, float y, hgeRect* rect) const {
  if (rect == nullptr) return nullptr;
  // A 4 by 4 sprite with its hot spot at 2,2, placed at 10,10, gives 8,8 to 12,12. Set also marks
  // the rectangle as filled, so a later Encapsulate extends it and does not start over.
  rect->Set(x - m_HotX, y - m_HotY, x - m_HotX + m_Width, y - m_HotY + m_Height);
  return rect;
}

// A textured (or, with texture 0, solid) quad cut from a texture rectangle in pixels, drawn
// about its hot spot. Colours, z and blend are per sprite, colours and z per corner too.
#pragma once

#include <string>

#include "engines/hge/hge.h"
#include "engines/hge/hge_rect.h"

class hgeSprite {
 public:
  hgeSprite(HTEXTURE tex, float x, float y, float w, float h);
  hgeSprite(const hgeSprite& other);
  hgeSprite& operator=(const hgeSprite& other);
  virtual ~hgeSprite();

  // Top-left corner at (x - hotX, y - hotY).
  void Render(float x, float y);
  // Rotated by rot radians (clockwise on screen) and scaled about the hot spot placed at
  // (x, y); vscale 0 means vscale = hscale.
  void RenderEx(float x, float y, float rot, float hscale = 1.0f, float vscale = 0.0f);
  void RenderStretch(float x1, float y1, float x2, float y2);
  void Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);

  // Keeps the texture rectangle; the texture coordinates follow the new texture's size.
  void SetTexture(HTEXTURE tex);
  // adjSize: the sprite's size becomes the rectangle's.
  void SetTextureRect(float x, float y, float w, float h, bool adjSize = true);
  // i = -1: every corner; 0..3 one corner (top-left, top-right, bottom-right, bottom-left).
  void SetColor(DWORD col, int i = -1);
  void SetZ(float z, int i = -1);
  void SetBlendMode(int blend) { m_Quad.blend = blend; }
  void SetHotSpot(float x, float y) { m_HotX = x, m_HotY = y; }
  // Mirrors the picture; with hotSpot the hot spot mirrors with it.
  void SetFlip(bool x, bool y, bool hotSpot = false);

  HTEXTURE GetTexture() const { return m_Quad.tex; }
  void GetTextureRect(float* x, float* y, float* w, float* h) const;
  DWORD GetColor(int i = 0) const { return m_Quad.v[(i >= 0 && i < 4) ? i : 0].col; }
  float GetZ(int i = 0) const { return m_Quad.v[(i >= 0 && i < 4) ? i : 0].z; }
  int GetBlendMode() const { return m_Quad.blend; }
  void GetHotSpot(float* x, float* y) const;
  void GetFlip(bool* x, bool* y) const;
  float GetWidth() const { return m_Width; }
  float GetHeight() const { return m_Height; }
  hgeRect* GetBoundingBox(float x, float y, hgeRect* rect) const;

  // The name the draw log shows for this sprite's quads (the resource manager sets it).
  void SetName(const std::string& name) { m_Name = name; }
  const std::string& GetName() const { return m_Name; }

 protected:
  void UpdateTexCoords();
  void Draw();
  HGE* hge;
  hgeQuad m_Quad;
  float m_TexX, m_TexY, m_RectW, m_RectH;  // the texture rectangle
  float m_Width, m_Height;                 // the drawn size
  float m_TexWidth = 1, m_TexHeight = 1;   // the texture's real size (1 without a texture)
  float m_HotX = 0, m_HotY = 0;
  bool m_FlipX = false, m_FlipY = false, m_FlipHotSpot = false;
  std::string m_Name;

 private:
  void EffectiveHotSpot(float* x, float* y) const;
};

// VSprite: a picture of the Vantor engine. A sprite draws itself (its source rectangle, the
// whole picture unless set) onto its graph's render target, the screen unless changed:
//   Draw            opaque copy
//   Draw_alpha      blended by the sprite's own alpha, or by the alpha of a mask sprite
//   Draw_ck         copy leaving out the colour key (when the sprite has VSPR_COLORKEY)
//   Draw_alpha_ck   constant alpha 0-255, colour key left out
// Printf writes text onto this sprite itself (the screen sprite, as a rule). Everything is
// clipped to the target and to the graph's clip rectangle.
#pragma once

#include <cstdint>
#include <string>

#include "engines/vantor/vantor_types.h"
#include "platform/gfx/surface.h"

class VGraph;

class VSprite {
 public:
  VSprite(VGraph* graph, int width, int height, int colourMode, DWORD flags);
  VSprite(const VSprite&) = delete;
  VSprite& operator=(const VSprite&) = delete;

  int GetWidth() const { return m_Pixels.Width(); }
  int GetHeight() const { return m_Pixels.Height(); }
  int GetColourMode() const { return m_ColourMode; }
  DWORD GetFlags() const { return m_Flags; }
  VGraph* GetGraph() const { return m_pGraph; }

  // The part drawn (right and bottom exclusive); clipped to the picture.
  void SetSrcRect(int left, int top, int right, int bottom);
  void ResetSrcRect();
  RECT GetSrcRect() const { return m_Src; }

  void Draw(int x, int y);
  void Draw_alpha(int x, int y);
  // Per-pixel alpha from `mask` (a VCOLOR_ALPHA8 sprite of this sprite's size).
  void Draw_alpha(int x, int y, const VSprite* mask);
  void Draw_ck(int x, int y);
  void Draw_alpha_ck(int x, int y, uint8_t alpha);

  // Text in the "宋体" face of `size` pixels with its cell's top-left at (x, y). The colour is
  // 0xRRGGBB; the top byte is ignored (0xFFFFFF and 0xFFFFFFFF are both white). The format is
  // the caller's own; outside text goes in as an argument.
  void Printf(int size, int x, int y, DWORD colour, const char* format, ...)
      __attribute__((format(printf, 6, 7)));

  // Alpha mask from `frame` (same size): each alpha = frame alpha x alpha / 255.
  void _BuildAlpha(const VSprite* frame, uint8_t alpha);

  void Fill(platform::gfx::Argb colour);
  platform::gfx::Surface& Pixels() { return m_Pixels; }
  const platform::gfx::Surface& Pixels() const { return m_Pixels; }
  // The file it came from (draw logs), or a name given by its maker.
  const std::string& GetName() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  // Sets the pixels as the colour mode keeps them (alpha forced, or colour dropped).
  void SetPixels(platform::gfx::Surface pixels);

 private:
  enum class Op;
  void Blit(Op op, int x, int y, uint8_t alpha, const VSprite* mask);

  VGraph* m_pGraph;
  int m_ColourMode;
  DWORD m_Flags;
  platform::gfx::Surface m_Pixels;
  RECT m_Src{};
  std::string m_Name;
};

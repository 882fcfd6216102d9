// What tests see of the engine: a log of every primitive drawn, the presented frame, the
// power-of-two texture option and hooks for the focus callbacks. The engine never fires
// the focus callbacks by itself (it runs as a child window whose host owns activation).
#pragma once

#include <string>
#include <vector>

#include "engines/hge/hge.h"
#include "platform/gfx/surface.h"

namespace hge::testing {

struct DrawRecord {
  enum class Kind { Quad, Triple, Line };
  Kind kind = Kind::Quad;
  HTEXTURE texture = 0;
  std::string textureName;  // the file or resource it came from; empty for none
  std::string label;        // the script name of the sprite or animation that drew it
  // Texture rectangle in texels (from the texture coordinates and the real texture size).
  float srcX = 0, srcY = 0, srcW = 0, srcH = 0;
  hgeVertex v[4];  // corners as drawn (a line: its two ends in v[0], v[1])
  int blend = BLEND_DEFAULT;
  platform::gfx::PixelRect clip;
};

// The log starts off; turning it on clears it.
void EnableDrawLog(bool on);
const std::vector<DrawRecord>& DrawLog();
void ClearDrawLog();

// The last frame Gfx_EndScene presented (empty before the first) and how many there were.
platform::gfx::Surface Frame();
int PresentedFrames();
bool SaveFramePng(const std::string& path, std::string& error);

// Real texture sizes rounded up to powers of two, for textures made from now on.
void SetPowerOfTwoTextures(bool on);
void SetTextureName(HTEXTURE tex, const std::string& name);

// Call the focus callbacks as an activation change would.
void FireFocusLost();
void FireFocusGain();

// Frames run since System_Initiate (frame function calls) and render function calls.
int FramesRun();
int RendersRun();

}  // namespace hge::testing

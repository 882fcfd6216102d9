// The pictures of the dravo-kv2 skin as textures (one PNG each in the pack) with the
// sprites and animations the resource script declares on them.
#pragma once

#include <string>
#include <vector>

#include "tools/skingen/canvas.h"

namespace skingen::kv2 {

struct Texture {
  std::string name;  // script name, e.g. "txBoard2D"
  std::string file;  // file under Skin\Dravo\img\, e.g. "board2d.png"
  Surface picture;
};

struct SpriteDef {
  std::string name;
  std::string texture;
  int x = 0, y = 0, w = 0, h = 0;
  float hotX = 0, hotY = 0;
  // Animations only:
  int frames = 0;
  float fps = 0;
  std::string mode;
};

struct Art {
  std::vector<Texture> textures;
  std::vector<SpriteDef> sprites;     // frames == 0
  std::vector<SpriteDef> animations;  // frames > 0

  void AddTexture(const std::string& name, const std::string& file, Surface picture) {
    textures.push_back({name, file, std::move(picture)});
  }
  void AddSprite(const std::string& name, const std::string& texture, int x, int y, int w, int h,
                 float hotX = 0, float hotY = 0) {
    sprites.push_back({name, texture, x, y, w, h, hotX, hotY, 0, 0, ""});
  }
  void AddAnimation(const std::string& name, const std::string& texture, int w, int h, int frames,
                    float fps, const std::string& mode, float hotX = 0, float hotY = 0) {
    animations.push_back({name, texture, 0, 0, w, h, hotX, hotY, frames, fps, mode});
  }
  const Texture* FindTexture(const std::string& name) const {
    for (const Texture& t : textures) {
      if (t.name == name) return &t;
    }
    return nullptr;
  }
};

// Palette shared by the pictures.
namespace colour {
constexpr Argb kWood = 0xFFB07A45;       // table surround
constexpr Argb kBoardWood = 0xFFE2B877;  // playing surface
constexpr Argb kInk = 0xFF4A2A12;        // board lines
constexpr Argb kPanel = 0xFFF1E3C4;      // parchment
constexpr Argb kPanelEdge = 0xFF8A5A2B;
constexpr Argb kRed = 0xFFB0201A;
constexpr Argb kBlack = 0xFF1E1E1E;
constexpr Argb kIvory = 0xFFF8E9C8;
constexpr Argb kGold = 0xFFE8B830;
constexpr Argb kLcd = 0xFF1D2622;
}  // namespace colour

void AddBoards(Art& art);      // the two full-window tables, the panels
void AddBoardItems(Art& art);  // pieces, marks, badges, lamps, digits, list and scroll parts
void AddButtons(Art& art);     // every skinned button, four looks each
void AddDialogs(Art& art);     // dialog backgrounds
void AddCursorsAndAnimations(Art& art);

// Shared drawing pieces.
void DrawPanelFrame(Surface& s, int x, int y, int w, int h, bool cool);
void DrawLcdBox(Surface& s, int x, int y, int w, int h);
// A piece disc centred at (cx, cy) with diameter d; red or black; name in Kai.
void DrawPiece(Surface& s, float cx, float cy, float d, bool red, const std::string& name);

}  // namespace skingen::kv2

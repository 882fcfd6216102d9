// The piece strips of dravo-tolvic: seven pieces side by side in kind order (rook, horse,
// cannon, king, advisor, elephant, pawn) on the key colour RGB(214, 165, 74), which the board
// window leaves out when it copies a piece. Old style: a flat wooden disc with a Song name;
// new style: an ivory disc with a ring and a Kai name.
#include <cmath>

#include "platform/gfx/surface.h"
#include "tools/skingen/tolvic_art.h"

namespace skingen::tolvic {

namespace gfx = platform::gfx;

namespace {

constexpr const char* kRedNames[7] = {"车", "马", "炮", "帅", "仕", "相", "兵"};
constexpr const char* kBlackNames[7] = {"车", "马", "炮", "将", "士", "象", "卒"};

constexpr Argb kRim = 0xFF3C2410;  // the dark edge every piece ends in

void Piece(Surface& s, float cx, float cy, float d, bool red, bool newStyle, const char* name) {
  const float r = d / 2;
  const Argb ink = red ? 0xFFB81C14 : 0xFF141414;
  FillCircle(s, cx, cy, r, kRim);
  if (newStyle) {
    FillCircleShaded(s, cx, cy, r - 1.6f, 0xFFFFF9EA, 0xFFDCC49A);
    StrokeCircle(s, cx, cy, r - 1.6f, 1.0f, 0xFF9A7040);
    StrokeCircle(s, cx, cy, r * 0.80f, std::max(1.0f, d / 36), WithAlpha(ink, 220));
    const int px = static_cast<int>(std::lround(d * 0.55f));
    DrawText(s, name, Font::Kai, px, cx, cy, ink, Align::Centre, true);
  } else {
    FillCircleShaded(s, cx, cy, r - 1.4f, 0xFFF2D7A2, 0xFFC49A5C);
    StrokeCircle(s, cx, cy, r * 0.84f, 1.2f, ink);
    const int px = static_cast<int>(std::lround(d * 0.52f));
    DrawText(s, name, Font::Song, px, cx, cy, ink, Align::Centre, true);
  }
}

Surface Strip(const StripDef& def) {
  Surface art(7 * def.piece, def.piece, 0);
  const float d = def.piece - 2.0f;
  for (int kind = 0; kind < 7; ++kind) {
    Piece(art, kind * def.piece + def.piece / 2.0f, def.piece / 2.0f, d, def.red, def.newStyle,
          def.red ? kRedNames[kind] : kBlackNames[kind]);
  }
  return OntoKey(art, key::kPiece, kRim);
}

}  // namespace

Surface OntoKey(const Surface& art, Argb keyColour, Argb rim) {
  Surface out(art.Width(), art.Height(), keyColour);
  const Argb keyRgb = keyColour & 0x00FFFFFF;
  for (int y = 0; y < art.Height(); ++y) {
    for (int x = 0; x < art.Width(); ++x) {
      const Argb c = art.At(x, y);
      const uint32_t a = gfx::AlphaOf(c);
      if (a < 128) continue;
      auto ch = [a](uint32_t over, uint32_t under) { return (over * a + under * (255 - a)) / 255; };
      Argb p = gfx::MakeArgb(255, ch(gfx::RedOf(c), gfx::RedOf(rim)),
                             ch(gfx::GreenOf(c), gfx::GreenOf(rim)),
                             ch(gfx::BlueOf(c), gfx::BlueOf(rim)));
      // A pixel of the art that happens to carry the key would vanish: move it one step.
      if ((p & 0x00FFFFFF) == keyRgb) p ^= 0x00000001;
      out.Set(x, y, p);
    }
  }
  return out;
}

const std::vector<StripDef>& Strips() {
  static const std::vector<StripDef> strips = {
      {485, 51, true, true},   {486, 51, false, true},  {255, 48, true, false},
      {254, 48, false, false}, {492, 40, true, true},   {488, 40, false, true},
      {253, 40, true, false},  {260, 40, false, false},
  };
  return strips;
}

void AddPieces(Art& art) {
  for (const StripDef& def : Strips()) art.bitmaps[def.id] = Strip(def);
}

}  // namespace skingen::tolvic

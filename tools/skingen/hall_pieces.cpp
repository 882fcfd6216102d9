// Pieces, last-move marks and the side-to-move pictures of both builds. dravo-hall draws its
// pieces and marks by their alpha; dravo-pellum draws them leaving out the colour key, so its
// pieces are blended onto the board's colour at their rims and keyed outside.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "tools/skingen/hall_art.h"

namespace skingen::hall {

namespace {

void Piece(Surface& s, float cx, float cy, float d, bool red, const char* name) {
  const float r = d / 2;
  SoftEllipse(s, cx + 1.2f, cy + 1.8f, r, r, 2.0f, 0x60000000);
  FillCircleShaded(s, cx, cy, r, 0xFFC8A060, 0xFF7A4E22);       // the wooden side
  FillCircleShaded(s, cx, cy, r - 2.2f, 0xFFFBF1DA, 0xFFE2C998);  // the face
  const Argb ink = red ? colour::kRed : colour::kBlack;
  StrokeCircle(s, cx, cy, r - 4.6f, d >= 44 ? 1.4f : 1.1f, WithAlpha(ink, 210));
  DrawText(s, name, Font::Kai, static_cast<int>(std::lround(d * 0.58f)), cx, cy + 0.5f, ink,
           Align::Centre, true);
}

// Pixels without cover become the key (alpha 0); the others are laid on `under`, opaque.
Surface Keyed(const Surface& art, Argb under) {
  Surface out(art.Width(), art.Height());
  for (int y = 0; y < art.Height(); ++y) {
    for (int x = 0; x < art.Width(); ++x) {
      const Argb c = art.At(x, y);
      const uint32_t a = c >> 24;
      out.Set(x, y, a == 0 ? colour::kKey : (Mix(under, c | 0xFF000000u, a / 255.0f) | 0xFF000000u));
    }
  }
  return out;
}

// Alpha-0 pixels carry the key's colour too, so either kind of draw leaves them out.
Surface ClearToKey(Surface s) {
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      if ((s.At(x, y) >> 24) == 0) s.Set(x, y, colour::kKey);
    }
  }
  return s;
}

}  // namespace

Surface PieceSheet(int cellW, int cellH, bool keyed, Argb under) {
  Surface s(cellW * 14, cellH);
  const float d = std::min(cellW, cellH) - 3.0f;
  for (int col = 0; col < 14; ++col) {
    Piece(s, col * cellW + cellW / 2.0f, cellH / 2.0f, d, col < 7, PieceName(col));
  }
  if (!keyed) return ClearToKey(std::move(s));
  // A pixel of a piece that lies under its neighbour cell's shadow is still its own.
  return Keyed(s, under);
}

Surface LastMoveMark(int w, int h, bool keyed) {
  Surface s(w, h);
  const float len = std::min(w, h) * 0.28f, t = std::min(w, h) >= 44 ? 3.0f : 2.4f;
  const float l = 2.5f, top = 2.5f, r = w - 2.5f, b = h - 2.5f;
  const Argb c = 0xF02A7AE0;
  for (auto [x, y, sx, sy] : {std::tuple{l, top, 1.0f, 1.0f}, std::tuple{r, top, -1.0f, 1.0f},
                              std::tuple{l, b, 1.0f, -1.0f}, std::tuple{r, b, -1.0f, -1.0f}}) {
    Line(s, x, y, x + sx * len, y, t, c);
    Line(s, x, y, x, y + sy * len, t, c);
  }
  return keyed ? Keyed(s, 0xFF2A7AE0) : ClearToKey(std::move(s));
}

Surface TurnIcon(int size, bool red) {
  Surface s(size, size);
  const float c = size / 2.0f, r = size / 2.0f - 1;
  const Argb glow = red ? 0xFFFF7040 : 0xFF60A0FF;
  SoftEllipse(s, c, c, r, r, size / 6.0f, WithAlpha(glow, 170));
  FillCircleShaded(s, c, c, r * 0.74f, red ? 0xFFFFD0B0 : 0xFFD8E4FF, red ? 0xFFC02010 : 0xFF203060);
  DrawText(s, red ? "帅" : "将", Font::Kai, static_cast<int>(size * 0.46f), c, c + 0.5f,
           0xFFFFFFFF, Align::Centre, true);
  return ClearToKey(std::move(s));
}

Surface TurnLogo() {
  Surface art(96, 48);
  for (int half = 0; half < 2; ++half) {
    const bool red = half == 0;
    const float cx = 24 + 48 * half;
    FillCircleShaded(art, cx, 24, 21, red ? 0xFFFF9070 : 0xFF8090C0, red ? 0xFF9A1810 : 0xFF1A2440);
    StrokeCircle(art, cx, 24, 21, 1.5f, 0xFFF0D090);
    DrawText(art, red ? "帅" : "将", Font::Kai, 22, cx, 24.5f, 0xFFFFFFFF, Align::Centre, true);
  }
  // Drawn keyed over the dark side panel.
  return Keyed(art, 0xFF2E261E);
}

}  // namespace skingen::hall

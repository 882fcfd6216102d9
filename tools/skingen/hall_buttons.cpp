// The button sheets of both builds: four looks side by side, normal | hover | pressed |
// disabled (the window gives cell 0 to state 0, cell 1 to state 1, cell 2 to state 3 and
// cell 3 to state 2), each a quarter of the sheet; captions and pictograms are baked in.
// And the hall's own button picture for its skinned dialogs (blank faces, magenta key).
#include <cmath>

#include "tools/skingen/hall_art.h"

namespace skingen::hall {

namespace {

enum Look { kNormal, kHover, kPressed, kDisabled };

// Pictograms: ⏮ ◀ ▶▶ ▶ ⏭ as shapes.
void Pictogram(Surface& s, const std::string& name, float cx, float cy, float size, Argb c) {
  const float h = size / 2;
  auto tri = [&](float x, float dir) {  // a triangle pointing along dir (+1 right)
    FillPolygon(s, {{x - dir * h * 0.6f, cy - h}, {x + dir * h * 0.6f, cy}, {x - dir * h * 0.6f, cy + h}}, c);
  };
  if (name == "@first") {
    FillPolygon(s, {{cx - h - 1, cy - h}, {cx - h + 1.2f, cy - h}, {cx - h + 1.2f, cy + h}, {cx - h - 1, cy + h}}, c);
    tri(cx + 1, -1);
  } else if (name == "@back") {
    tri(cx, -1);
  } else if (name == "@run") {
    tri(cx - h * 0.5f, 1);
    tri(cx + h * 0.6f, 1);
  } else if (name == "@forward") {
    tri(cx, 1);
  } else if (name == "@last") {
    tri(cx - 1, 1);
    FillPolygon(s, {{cx + h - 1.2f, cy - h}, {cx + h + 1, cy - h}, {cx + h + 1, cy + h}, {cx + h - 1.2f, cy + h}}, c);
  }
}

void Look(Surface& s, const ButtonArt& b, int look) {
  const float cw = static_cast<float>(b.sheetW / 4), h = static_cast<float>(b.sheetH);
  const float x = look * cw;
  const bool big = b.sheetH >= 30;
  Argb top = 0xFFC8902C, bottom = 0xFF7A4E14, rim = 0xFFF8D890, text = 0xFFFFF6DC;
  if (look == kHover) top = 0xFFE8B048, bottom = 0xFF9A6620, rim = 0xFFFFF0B0;
  if (look == kPressed) top = 0xFF6A4210, bottom = 0xFFB07A24, rim = 0xFFD0A860;
  if (look == kDisabled) top = 0xFF8A8070, bottom = 0xFF5A5448, rim = 0xFFA8A090, text = 0xFFC8C0B0;
  const float r = big ? 7.0f : 4.0f;
  FillRoundRect(s, x + 0.5f, 0.5f, cw - 1, h - 1, r, top, bottom);
  StrokeRoundRect(s, x + 1.0f, 1.0f, cw - 2, h - 2, r, 1.0f, rim);
  const float dy = look == kPressed ? 1.0f : 0.0f;
  if (b.label[0] == '@') {
    Pictogram(s, b.label, x + cw / 2 + dy, h / 2 + dy, h * 0.42f, text);
  } else {
    DrawText(s, b.label, Font::Song, big ? 15 : 13, x + cw / 2 + dy, h / 2 + dy, text,
             Align::Centre, big);
  }
}

}  // namespace

Surface ButtonSheet(const ButtonArt& b) {
  Surface s(b.sheetW, b.sheetH);
  for (int look = 0; look < 4; ++look) Look(s, b, look);
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      if ((s.At(x, y) >> 24) == 0) s.Set(x, y, colour::kKey);
    }
  }
  return s;
}

Surface HostButton() {
  Surface s(288, 30, 0xFFFF00FFu);
  const Argb tops[4] = {0xFF4A7A8A, 0xFF6A9AAA, 0xFF2A4A5A, 0xFF707070};
  const Argb bottoms[4] = {0xFF24464E, 0xFF34606A, 0xFF40707A, 0xFF505050};
  for (int look = 0; look < 4; ++look) {
    Surface face(72, 30);
    FillRoundRect(face, 0.5f, 0.5f, 71, 29, 6, tops[look], bottoms[look]);
    StrokeRoundRect(face, 1, 1, 70, 28, 6, 1.0f, 0xFFB0D8E0);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 72; ++x) {
        const Argb c = face.At(x, y);
        // Opaque where the face covers half the pixel; the key elsewhere (a BMP has no alpha).
        if ((c >> 24) >= 128) s.Set(look * 72 + x, y, Mix(0xFF24464E, c | 0xFF000000u, (c >> 24) / 255.0f) | 0xFF000000u);
      }
    }
  }
  return s;
}

}  // namespace skingen::hall

// The four board pictures of dravo-tolvic: the old (dark, classic) and the new (light, modern)
// style, each for large and small screens. The grid's points are the centres of the client's
// cells: x = origin x + cell / 2 + cell * file, y = origin y + cell / 2 + cell * rank.
#include <cmath>

#include "tools/skingen/tolvic_art.h"

namespace skingen::tolvic {

namespace {

struct Style {
  Argb wood;
  Argb ink;
  Argb frame;
  float line;    // grid line width
  float border;  // outer border line width
  uint32_t seed;
};

Style StyleOf(const BoardGeometry& g) {
  if (g.newStyle) return {0xFFEDCF94, 0xFF6A3A16, 0xFF8A5626, 1.1f, 2.6f, 0x51u + g.cell};
  return {0xFFC8904E, 0xFF1A1008, 0xFF3A2008, 1.4f, 3.2f, 0x71u + g.cell};
}

// A small corner tick around a point; sides towards the board's edge are left out.
void PointMark(Surface& s, float x, float y, float cell, bool left, bool right, const Style& st) {
  const float gap = std::max(2.0f, cell * 0.07f), len = std::max(4.0f, cell * 0.18f);
  for (int sx : {-1, 1}) {
    if ((sx < 0 && !left) || (sx > 0 && !right)) continue;
    for (int sy : {-1, 1}) {
      const float cx = x + sx * gap, cy = y + sy * gap;
      Line(s, cx, cy, cx + sx * len, cy, st.line, st.ink);
      Line(s, cx, cy, cx, cy + sy * len, st.line, st.ink);
    }
  }
}

Surface Board(const BoardGeometry& g) {
  const Style st = StyleOf(g);
  Surface s(g.width, g.height, 0xFF000000);
  WoodFill(s, 0, 0, g.width, g.height, st.wood, st.seed);
  if (g.newStyle) Speckle(s, 0, 0, g.width, g.height, 0.05f, st.seed + 3);

  const float cell = static_cast<float>(g.cell);
  auto px = [&](int file) { return g.originX + cell / 2 + cell * file; };
  auto py = [&](int rank) { return g.originY + cell / 2 + cell * rank; };
  const float left = px(0), right = px(8), top = py(0), bottom = py(9);

  // Picture frame: a bevelled band round the playing field.
  const float m = cell * 0.22f;
  StrokeRoundRect(s, left - m, top - m, right - left + 2 * m, bottom - top + 2 * m, 2, st.border,
                  st.frame);
  StrokeRoundRect(s, 2.5f, 2.5f, g.width - 5.0f, g.height - 5.0f, 4, 2.0f,
                  Mix(st.frame, 0xFF000000, 0.2f));
  StrokeRoundRect(s, 5.5f, 5.5f, g.width - 11.0f, g.height - 11.0f, 3, 1.0f,
                  Mix(st.wood, 0xFFFFFFFF, 0.35f));

  // Ranks across, files down (broken at the river except the two edge files).
  for (int r = 0; r < 10; ++r) Line(s, left, py(r), right, py(r), st.line, st.ink);
  for (int f = 0; f < 9; ++f) {
    const bool edge = f == 0 || f == 8;
    Line(s, px(f), top, px(f), edge ? bottom : py(4), st.line, st.ink);
    if (!edge) Line(s, px(f), py(5), px(f), bottom, st.line, st.ink);
  }
  Line(s, left, top, right, top, st.line * 1.6f, st.ink);
  Line(s, left, bottom, right, bottom, st.line * 1.6f, st.ink);
  // Palaces.
  for (int r0 : {0, 7}) {
    Line(s, px(3), py(r0), px(5), py(r0 + 2), st.line, st.ink);
    Line(s, px(5), py(r0), px(3), py(r0 + 2), st.line, st.ink);
  }
  // Cannon and pawn points.
  for (int r : {2, 7}) {
    for (int f : {1, 7}) PointMark(s, px(f), py(r), cell, true, true, st);
  }
  for (int r : {3, 6}) {
    for (int f = 0; f < 9; f += 2) PointMark(s, px(f), py(r), cell, f > 0, f < 8, st);
  }
  // The river.
  const float riverY = (py(4) + py(5)) / 2;
  const int textPx = static_cast<int>(std::lround(cell * 0.55f));
  const Argb riverInk = g.newStyle ? Mix(st.ink, st.wood, 0.25f) : st.ink;
  DrawText(s, "楚", Font::Kai, textPx, px(1) + cell / 2, riverY, riverInk, Align::Centre, true);
  DrawText(s, "河", Font::Kai, textPx, px(2) + cell / 2, riverY, riverInk, Align::Centre, true);
  DrawText(s, "汉", Font::Kai, textPx, px(5) + cell / 2, riverY, riverInk, Align::Centre, true);
  DrawText(s, "界", Font::Kai, textPx, px(6) + cell / 2, riverY, riverInk, Align::Centre, true);
  return s;
}

}  // namespace

const std::vector<BoardGeometry>& Boards() {
  static const std::vector<BoardGeometry> boards = {
      {261, 452, 502, 9, 9, 48, false},
      {487, 488, 542, 10, 12, 51, true},
      {259, 390, 433, 14, 17, 40, false},
      {493, 390, 433, 12, 16, 40, true},
  };
  return boards;
}

void AddBoards(Art& art) {
  for (const BoardGeometry& g : Boards()) art.bitmaps[g.id] = Board(g);
}

}  // namespace skingen::tolvic

// The two full-window tables (flat and 3D board) and the right-hand panels.
#include <cmath>

#include "tools/skingen/kv2_art.h"
#include "tools/skingen/kv2_layout.h"

namespace skingen::kv2 {

namespace {

using namespace colour;

// Title band, wood surround, right column, bottom strip and the dark text boxes: the same
// on both tables so that the view switch keeps everything but the board still.
void DrawChrome(Surface& s, bool cool) {
  WoodFill(s, 0, 0, kWidth, kHeight, cool ? 0xFF7E6A58 : kWood, cool ? 7u : 3u);
  FillRoundRect(s, 0, 0, kWidth, 30, 0, cool ? 0xFF2E3A48 : 0xFF5A2E14,
                cool ? 0xFF1C2630 : 0xFF3A1C0A);
  Line(s, 0, 30.5f, kWidth, 30.5f, 1, 0x60FFFFFF);
  FillCircleShaded(s, 20, 15, 10, 0xFFFFF4DC, 0xFFD9B98A);
  StrokeCircle(s, 20, 15, 8, 1.2f, kRed);
  DrawText(s, "帅", Font::Kai, 13, 20, 15, kRed, Align::Centre, true);
  DrawText(s, "中国象棋", Font::Kai, 20, 38, 15, kGold, Align::Left, true);
  // Right column: a recessed board for the panels.
  FillRoundRect(s, 562, 32, 460, 620, 8, cool ? 0x50000818 : 0x50200800,
                cool ? 0x70000818 : 0x70200800);
  // Text box and chat input: dark, so red, green, yellow and white texts read well.
  FillRoundRect(s, 572, 510, 440, 110, 4, 0xF0161B1A, 0xF0202624);
  // The outline path is inset half a pixel on each side, 572.5 to 1011.5 in a box from 572 to
  // 1012, so it stays inside the fill. The chat input below follows the same pattern.
  StrokeRoundRect(s, 572.5f, 510.5f, 439, 109, 4, 1, 0x80D8C8A0);
  FillRoundRect(s, 574, 627, 369, 18, 3, 0xF0101412, 0xF01C2220);
  StrokeRoundRect(s, 574.5f, 627.5f, 368, 17, 3, 1, 0x90D8C8A0);
  // Bottom strip under the board.
  FillRoundRect(s, 80, 592, 476, 60, 6, 0x30000000, 0x10000000);
}

// Draws up to four L-shaped ticks around a crossing, one per quadrant. Each corner sits 4 pixels
// off the crossing on both axes and its arms run 9 pixels outwards, so the right-hand arms span x
// + 4 to x + 13. `left` and `right` drop the two ticks on that side, for points on the outer
// columns.
void CornerMarks(Surface& s, float x, float y, bool left, bool right) {
  const float g = 4, l = 9, w = 1.6f;
  for (int sx : {-1, 1}) {
    if ((sx < 0 && !left) || (sx > 0 && !right)) continue;
    for (int sy : {-1, 1}) {
      float cx = x + sx * g, cy = y + sy * g;
      Line(s, cx, cy, cx + sx * l, cy, w, kInk);
      Line(s, cx, cy, cx, cy + sy * l, w, kInk);
    }
  }
}

// Paints back to front on one full-window surface: chrome, shadow, frame, wood, then lines and
// text. Later layers cover earlier ones, so the order matters. The grid comes from kGridX, kGridY
// and kCell, while the frame and wood have fixed coordinates and must be moved by hand if the grid
// moves.
Surface FlatBoard() {
  Surface s(kWidth, kHeight);
  DrawChrome(s, false);
  // Board: shadow, frame, surface.
  for (int i = 10; i >= 1; --i) {
    // Ten translucent rectangles shrink from 10 pixels of growth to 1, so they overlap and darken
    // towards the board. The base is 4 right of and 6 below the frame, which makes the shadow
    // reach 14 pixels past the right edge but only 6 past the left.
    FillRoundRect(s, 84.0f - i, 68.0f - i, 476.0f + 2 * i, 526.0f + 2 * i, 10.0f + i, 0x14000000,
                  0x14000000);
  }
  FillRoundRect(s, 80, 62, 476, 526, 10, 0xFF6B3A18, 0xFF4E2810);
  WoodFill(s, 90, 72, 456, 506, kBoardWood, 11);
  StrokeRoundRect(s, 89.5f, 71.5f, 457, 507, 2, 1.5f, 0xA0301A08);
  // Ten rows span nine cells and nine columns span eight, hence the factors 9 and 8.
  const float x0 = kGridX, y0 = kGridY, x8 = kGridX + 8 * kCell, y9 = kGridY + 9 * kCell;
  // Outer double border.
  StrokeRoundRect(s, x0 - 7, y0 - 7, x8 - x0 + 14, y9 - y0 + 14, 0, 3, kInk);
  for (int r = 0; r < 10; ++r) Line(s, x0, y0 + r * kCell, x8, y0 + r * kCell, 2, kInk);
  for (int c = 0; c < 9; ++c) {
    float x = x0 + c * kCell;
    // The two edge columns run unbroken; the inner seven stop at row 4 and resume at row 5, which
    // leaves the river open.
    if (c == 0 || c == 8) {
      Line(s, x, y0, x, y9, 2, kInk);
    } else {
      Line(s, x, y0, x, y0 + 4 * kCell, 2, kInk);
      Line(s, x, y0 + 5 * kCell, x, y9, 2, kInk);
    }
  }
  // Palace diagonals join columns 3 and 5 across two rows, 0 to 2 at the top and 7 to 9 at the
  // bottom.
  for (int top : {0, 7}) {
    float ya = y0 + top * kCell, yb = ya + 2 * kCell;
    Line(s, x0 + 3 * kCell, ya, x0 + 5 * kCell, yb, 1.6f, kInk);
    Line(s, x0 + 5 * kCell, ya, x0 + 3 * kCell, yb, 1.6f, kInk);
  }
  for (int r : {2, 7}) {
    for (int c : {1, 7}) CornerMarks(s, x0 + c * kCell, y0 + r * kCell, true, true);
  }
  for (int r : {3, 6}) {
    // Column 0 gets no left ticks and column 8 no right ones, as those would fall outside the
    // grid.
    for (int c = 0; c <= 8; c += 2) CornerMarks(s, x0 + c * kCell, y0 + r * kCell, c > 0, c < 8);
  }
  float riverY = y0 + 4.5f * kCell;
  DrawText(s, "楚　河", Font::Kai, 32, x0 + 2 * kCell, riverY, 0xC04A2A12);
  DrawText(s, "汉　界", Font::Kai, 32, x0 + 6 * kCell, riverY, 0xC04A2A12);
  return s;
}

// The table is row-major with nine points per row: P3(4, 2) reads entry 38.
Pt P3(int r, int c) { return {kGrid3D[r * 9 + c][0], kGrid3D[r * 9 + c][1]}; }

// A point beyond the grid: extrapolates rows and columns by `dr`, `dc` cells.
Pt Out3(float r, float c) {
  // Uses only the four corner points of the grid: `c` is placed along the top and bottom edges,
  // then `r` between those two points. Out3(0, 0) is P3(0, 0) itself, and values outside 0..9 or
  // 0..8 continue the same straight lines. With c = 8.8 the factor is 1.1, a tenth of the edge
  // length beyond the last column. Rows in between are spaced evenly here, so use P3 for anything
  // that must sit on a table point.
  auto lerp = [](Pt a, Pt b, float t) { return Pt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
  Pt top = lerp(P3(0, 0), P3(0, 8), c / 8.0f);
  Pt bot = lerp(P3(9, 0), P3(9, 8), c / 8.0f);
  return lerp(top, bot, r / 9.0f);
}

Surface PerspectiveBoard() {
  Surface s(kWidth, kHeight);
  DrawChrome(s, true);
  SoftEllipse(s, 318, 350, 250, 240, 24, 0x70000000);
  // Board block: the side face (thickness) below the bottom edge, then the top.
  std::vector<Pt> top = {Out3(-0.75f, -0.8f), Out3(-0.75f, 8.8f), Out3(9.65f, 8.9f),
                         Out3(9.65f, -0.9f)};
  // Relies on the order of `top`: index 3 is the bottom left corner and 2 the bottom right. The
  // face is those two points repeated 16 pixels lower.
  std::vector<Pt> side = {top[3], top[2], {top[2].x, top[2].y + 16}, {top[3].x, top[3].y + 16}};
  FillPolygon(s, side, 0xFF5A3214);
  Surface wood(kWidth, kHeight);
  WoodFill(wood, 0, 0, kWidth, kHeight, kBoardWood, 13);
  // WoodFill covers a rectangle, so the grain is painted on a surface of its own and copied
  // through a polygon mask. The mask's alpha becomes the blend weight: 255 replaces the pixel, 128
  // mixes about half, and 0 leaves the chrome alone.
  Surface mask(kWidth, kHeight);
  FillPolygon(mask, top, 0xFFFFFFFF);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint32_t a = platform::gfx::AlphaOf(mask.At(x, y));
      if (a) Blend(s, x, y, wood.At(x, y), a / 255.0f);
    }
  }
  for (size_t i = 0; i < top.size(); ++i) {
    const Pt& a = top[i];
    // The modulo joins the last corner back to the first and closes the outline.
    const Pt& b = top[(i + 1) % top.size()];
    Line(s, a.x, a.y, b.x, b.y, 2, 0xFF6B3A18);
  }
  // Border around the grid, then the lines through the fixed points.
  std::vector<Pt> border = {Out3(-0.18f, -0.18f), Out3(-0.18f, 8.18f), Out3(9.18f, 8.18f),
                            Out3(9.18f, -0.18f)};
  for (size_t i = 0; i < 4; ++i) {
    Line(s, border[i].x, border[i].y, border[(i + 1) % 4].x, border[(i + 1) % 4].y, 3, kInk);
  }
  // Lines go from one table point to the next instead of straight across, so they pass through
  // each point even where the spacing is uneven.
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 8; ++c)
      Line(s, P3(r, c).x, P3(r, c).y, P3(r, c + 1).x, P3(r, c + 1).y, 2, kInk);
  }
  for (int c = 0; c < 9; ++c) {
    for (int r = 0; r < 9; ++r) {
      // Segment 4 joins rows 4 and 5; only columns 0 and 8 keep it.
      if (r == 4 && c > 0 && c < 8) continue;  // the river
      Line(s, P3(r, c).x, P3(r, c).y, P3(r + 1, c).x, P3(r + 1, c).y, 2, kInk);
    }
  }
  for (int t : {0, 7}) {
    Line(s, P3(t, 3).x, P3(t, 3).y, P3(t + 2, 5).x, P3(t + 2, 5).y, 1.6f, kInk);
    Line(s, P3(t, 5).x, P3(t, 5).y, P3(t + 2, 3).x, P3(t + 2, 3).y, 1.6f, kInk);
  }
  for (int r : {2, 7}) {
    for (int c : {1, 7}) FillCircle(s, P3(r, c).x, P3(r, c).y, 3, kInk);
  }
  for (int r : {3, 6}) {
    for (int c = 0; c <= 8; c += 2) FillCircle(s, P3(r, c).x, P3(r, c).y, 3, kInk);
  }
  // The river's middle is taken from column 0, and each label's x is the mean of its column at
  // rows 4 and 5, since columns are not vertical here.
  float riverY = (P3(4, 0).y + P3(5, 0).y) / 2;
  DrawText(s, "楚　河", Font::Kai, 30, (P3(4, 2).x + P3(5, 2).x) / 2, riverY, 0xC04A2A12);
  DrawText(s, "汉　界", Font::Kai, 30, (P3(4, 6).x + P3(5, 6).x) / 2, riverY, 0xC04A2A12);
  return s;
}

void DrawClockBox(Surface& s, int x, int y) {
  DrawLcdBox(s, x, y, 66, 24);
  // The colon between minutes and seconds is part of the picture (digits at x+2, +16, +36, +50).
  float cx = x + 2 + 31.0f;
  FillCircle(s, cx, y + 9.0f, 1.6f, 0xFFE0E8E0);
  FillCircle(s, cx, y + 16.0f, 1.6f, 0xFFE0E8E0);
}

Surface PlayerPanel(bool cool) {
  Surface s(kPanelW, kPlayerPanelH);
  DrawPanelFrame(s, 0, 0, kPanelW, kPlayerPanelH, cool);
  FillRoundRect(s, 10, 10, 52, 52, 4, 0xFF6B4A2A, 0xFF4A3018);  // face frame
  FillRoundRect(s, 12, 12, 48, 48, 2, 0xFFD8C8A8, 0xFFC8B898);
  FillRoundRect(s, 11, 65, 50, 26, 5, 0x30000000, 0x40000000);   // turn-lamp slot
  FillRoundRect(s, 70, 10, 196, 84, 4, 0x18000000, 0x10000000);  // name, grade, score
  const char* labels[] = {"局时", "步时", "读秒"};
  // Rows are 26 apart for boxes 24 high, starting at y = 10. The label's y of 22 is the middle of
  // the first box, and both advance together.
  for (int i = 0; i < 3; ++i) {
    DrawText(s, labels[i], Font::Song, 12, 316, 22.0f + 26 * i, cool ? 0xFF2A3A50 : 0xFF5A3414,
             Align::Left);
    DrawClockBox(s, 346, 10 + 26 * i);
  }
  return s;
}

Surface SystemPanel(bool cool) {
  Surface s(kPanelW, kSystemPanelH);
  DrawPanelFrame(s, 0, 0, kPanelW, kSystemPanelH, cool);
  const char* labels[] = {"局时", "步时", "读秒"};
  // The same three clocks side by side, 132 apart: the boxes start at x = 50, 182 and 314.
  for (int i = 0; i < 3; ++i) {
    DrawText(s, labels[i], Font::Song, 12, 20.0f + 132 * i, 28, cool ? 0xFF2A3A50 : 0xFF5A3414,
             Align::Left);
    DrawClockBox(s, 50 + 132 * i, 16);
  }
  return s;
}

Surface DaPuPanel(bool cool) {
  Surface s(kPanelW, kDaPuPanelH);
  DrawPanelFrame(s, 0, 0, kPanelW, kDaPuPanelH, cool);
  DrawText(s, "棋谱", Font::Kai, 15, 12, 13, cool ? 0xFF2A3A50 : 0xFF5A3414, Align::Left, true);
  FillRoundRect(s, 11, 23, 418, 130, 2, 0xFF8A6A48, 0xFF8A6A48);
  FillRoundRect(s, 12, 24, 416, 128, 1, 0xFFFFF8E8, 0xFFF6ECD4);
  // 25 faint rules at 16-pixel steps, from x = 28 to 412, inside the sheet that spans 12 to 428.
  for (int c = 1; c < 26; ++c) Line(s, 12 + 16.0f * c, 26, 12 + 16.0f * c, 150, 1, 0x18604020);
  return s;
}

}  // namespace

void DrawPanelFrame(Surface& s, int x, int y, int w, int h, bool cool) {
  // The second fill is inset by 2 and covers the first except for a 2-pixel rim. Both are opaque,
  // so callers draw the frame first and their contents after it.
  FillRoundRect(s, x, y, w, h, 7, cool ? 0xFF6A7A90 : kPanelEdge, cool ? 0xFF4A5A70 : 0xFF6A4020);
  FillRoundRect(s, x + 2, y + 2, w - 4, h - 4, 5, cool ? 0xFFE4EAF2 : kPanel,
                cool ? 0xFFCCD6E4 : 0xFFE6D2AC);
  Speckle(s, x + 2, y + 2, w - 4, h - 4, 0.06f, 17);
  StrokeRoundRect(s, x + 4.5f, y + 4.5f, w - 9, h - 9, 3, 1, cool ? 0x604A6080 : 0x60A07040);
}

void DrawLcdBox(Surface& s, int x, int y, int w, int h) {
  FillRoundRect(s, x, y, w, h, 3, 0xFF0E1412, 0xFF26302C);
  StrokeRoundRect(s, x + 0.5f, y + 0.5f, w - 1, h - 1, 3, 1, 0xFF6A5A40);
}

void AddBoards(Art& art) {
  art.AddTexture("txChessBoard", "board2d.png", FlatBoard());
  art.AddSprite("sprChessBoard_Background", "txChessBoard", 0, 0, kWidth, kHeight);
  art.AddTexture("txChessBoard3D", "board3d.png", PerspectiveBoard());
  art.AddSprite("sprChessBoard_3DBackground", "txChessBoard3D", 0, 0, kWidth, kHeight);
  struct PanelDef {
    const char* sprite;
    const char* file;
    // The panel painters share this signature, so one loop can build warm and cool versions from
    // the table.
    Surface (*make)(bool);
    int h;
  };
  const PanelDef panels[] = {
      {"sprOpponentBackGround", "panel_opponent", PlayerPanel, kPlayerPanelH},
      {"sprSelfBackGround", "panel_self", PlayerPanel, kPlayerPanelH},
      {"sprSystemBackGround", "panel_system", SystemPanel, kSystemPanelH},
      {"sprDaPuBackGround", "panel_dapu", DaPuPanel, kDaPuPanelH},
  };
  for (const PanelDef& p : panels) {
    // Skips the "spr" prefix: "sprSelfBackGround" gives "txSelfBackGround". A sprite name in the
    // table must therefore start with three characters that can be dropped.
    std::string tex = std::string("tx") + (p.sprite + 3);
    art.AddTexture(tex, std::string(p.file) + ".png", p.make(false));
    art.AddSprite(p.sprite, tex, 0, 0, kPanelW, p.h);
    if (std::string(p.sprite) == "sprSystemBackGround") continue;  // one for both views
    // The cool version takes the same names with "_3D" added to both texture and sprite, and "_3d"
    // in the file name.
    art.AddTexture(tex + "_3D", std::string(p.file) + "_3d.png", p.make(true));
    art.AddSprite(std::string(p.sprite) + "_3D", tex + "_3D", 0, 0, kPanelW, p.h);
  }
}

}  // namespace skingen::kv2

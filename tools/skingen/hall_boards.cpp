// The board backgrounds of both builds (the board with its lines drawn through the piece
// cells, the side panels with their baked labels, frames for the list box and the button
// rows), dravo-pellum's record bar and its back panel tile.
#include <algorithm>
#include <cmath>

#include "tools/skingen/hall_art.h"

namespace skingen::hall {

namespace {

// Picture coordinates of a client point: the background is drawn at (backX, backY).
struct Place {
  const Layout& l;
  float X(float clientX) const { return clientX - l.backX; }
  float Y(float clientY) const { return clientY - l.backY; }
};

void Grid(Surface& s, const Layout& l, Argb wood) {
  const Place p{l};
  const float x0 = p.X(l.PointX(0)), x8 = p.X(l.PointX(8));
  const float y0 = p.Y(l.PointY(0)), y9 = p.Y(l.PointY(9));
  // The plate's margins round the lines, kept inside the picture.
  const float W = static_cast<float>(s.Width()), H = static_cast<float>(s.Height());
  const float ml = std::min(l.stepX * 0.72f, x0 - 6), mr = std::min(l.stepX * 0.72f, W - x8 - 6);
  const float mt = std::min(l.stepY * 0.72f, y0 - 6), mb = std::min(l.stepY * 0.72f, H - y9 - 6);
  const float px0 = x0 - ml, py0 = y0 - mt, pw = x8 - x0 + ml + mr, ph = y9 - y0 + mt + mb;
  // The wooden plate with a dark edge and a soft shadow.
  SoftEllipse(s, px0 + pw / 2 + 4, py0 + ph / 2 + 5, pw / 2, ph / 2, 10, 0x70000000);
  FillRoundRect(s, px0 - 3, py0 - 3, pw + 6, ph + 6, 6, 0xFF6A4424, 0xFF4A2C14);
  WoodFill(s, static_cast<int>(px0), static_cast<int>(py0), static_cast<int>(pw),
           static_cast<int>(ph), wood, l.build == Build::Hall ? 11u : 23u);
  const Argb ink = colour::kInk;
  const float w = l.stepX >= 50 ? 1.6f : 1.2f;
  // Outer frame, then the lines; the river leaves the files open between rows 4 and 5.
  const float gap = l.stepX >= 50 ? 5.0f : 4.0f;
  StrokeRoundRect(s, x0 - gap, p.Y(l.PointY(0)) - gap, x8 - x0 + 2 * gap, y9 - y0 + 2 * gap, 0,
                  2.4f, ink);
  for (int r = 0; r < 10; ++r) Line(s, x0, p.Y(l.PointY(r)), x8, p.Y(l.PointY(r)), w, ink);
  for (int c = 0; c < 9; ++c) {
    const float x = p.X(l.PointX(c));
    if (c == 0 || c == 8) {
      Line(s, x, y0, x, y9, w, ink);
    } else {
      Line(s, x, y0, x, p.Y(l.PointY(4)), w, ink);
      Line(s, x, p.Y(l.PointY(5)), x, y9, w, ink);
    }
  }
  for (int top : {0, 7}) {  // the palaces
    Line(s, p.X(l.PointX(3)), p.Y(l.PointY(top)), p.X(l.PointX(5)), p.Y(l.PointY(top + 2)), w, ink);
    Line(s, p.X(l.PointX(5)), p.Y(l.PointY(top)), p.X(l.PointX(3)), p.Y(l.PointY(top + 2)), w, ink);
  }
  // The marks of the cannons' and soldiers' points.
  const float m = l.stepX * 0.1f, len = l.stepX * 0.16f;
  auto mark = [&](int c, int r) {
    const float x = p.X(l.PointX(c)), y = p.Y(l.PointY(r));
    for (int sx : {-1, 1}) {
      if ((c == 0 && sx < 0) || (c == 8 && sx > 0)) continue;
      for (int sy : {-1, 1}) {
        Line(s, x + sx * m, y + sy * m, x + sx * (m + len), y + sy * m, 1.0f, ink);
        Line(s, x + sx * m, y + sy * m, x + sx * m, y + sy * (m + len), 1.0f, ink);
      }
    }
  };
  for (int c : {1, 7}) {
    mark(c, 2);
    mark(c, 7);
  }
  for (int c = 0; c <= 8; c += 2) {
    mark(c, 3);
    mark(c, 6);
  }
  const float riverY = (p.Y(l.PointY(4)) + p.Y(l.PointY(5))) / 2;
  const int px = static_cast<int>(l.stepY * 0.55f);
  DrawText(s, "楚 河", Font::Kai, px, p.X(l.PointX(2)), riverY, WithAlpha(ink, 200));
  DrawText(s, "汉 界", Font::Kai, px, p.X(l.PointX(6)), riverY, WithAlpha(ink, 200));
}

// A label baked into a side panel, with its cell top at client y as the window prints there.
void Label(Surface& s, const Layout& l, const char* text, float clientX, float clientY, int px,
           Argb c = colour::kPanelText) {
  DrawText(s, text, Font::Song, px, clientX - l.backX, clientY - l.backY + 6.5f, c, Align::Left);
}

void Frame(Surface& s, const Layout& l, int x, int y, int w, int h, int pad) {
  FillRoundRect(s, x - l.backX - pad, y - l.backY - pad, w + 2.0f * pad, h + 2.0f * pad, 4,
                0xFF5A4630, 0xFF3A2C1E);
  FillRoundRect(s, x - l.backX - 1.0f, y - l.backY - 1.0f, w + 2.0f, h + 2.0f, 0, 0xFF151210,
                0xFF151210);
}

void Panel(Surface& s, int x, int y, int w, int h) {
  FillRoundRect(s, x, y, w, h, 5, 0xFF3A322A, 0xFF241E18);
  StrokeRoundRect(s, x + 0.5f, y + 0.5f, w - 1.0f, h - 1.0f, 5, 1.0f, 0xFF7A6040);
}

Surface HallBack(bool small) {
  const Layout& l = LayoutOf(Build::Hall, small);
  Surface s(l.backW, l.backH, colour::kPanel);
  Speckle(s, 0, 0, l.backW, l.backH, 0.05f, small ? 3u : 2u);
  const int panelW = l.originX - (small ? 12 : 10);
  Panel(s, 2, 2, panelW, l.backH - 4);
  Grid(s, l, colour::kHallWood);
  Frame(s, l, l.listX, l.listY, l.listW, l.listH, 4);
  // The seat pictures' and side-to-move icons' places.
  for (int y : {l.pictureOwnY, l.pictureOppY}) {
    StrokeRoundRect(s, l.pictureX - l.backX - 2.0f, y - l.backY - 2.0f, l.pictureW + 4.0f,
                    l.pictureH + 4.0f, 3, 1.5f, 0xFF8A7050);
  }
  const int icon = small ? 40 : 48;
  for (int y : {l.turnOwnY, l.turnOppY}) {
    SoftEllipse(s, l.turnX - l.backX + icon / 2.0f, y - l.backY + icon / 2.0f, icon / 2.0f + 2,
                icon / 2.0f + 2, 4, 0x60000000);
  }
  // Clock and setting labels left of the values the window prints at x 61.
  const int px = 12;
  const int opp = small ? 185 : 193, set = small ? 247 : 260, own = small ? 325 : 343;
  const char* kClock[3] = {"用时", "步时", "读秒"};
  const char* kSetting[3] = {"局时", "步时", "读秒"};
  for (int i = 0; i < 3; ++i) {
    Label(s, l, kClock[i], 8, static_cast<float>(opp + 16 * i), px);
    Label(s, l, kSetting[i], 8, static_cast<float>(set + 16 * i), px);
    Label(s, l, kClock[i], 8, static_cast<float>(own + 16 * i), px);
  }
  Label(s, l, "本局设置", 8, static_cast<float>(set - 18), px, 0xFFF0C060);
  Line(s, 8, set - 22.0f - l.backY, panelW - 8.0f, set - 22.0f - l.backY, 1.0f, 0xFF7A6040);
  Line(s, 8, own - 20.0f - l.backY, panelW - 8.0f, own - 20.0f - l.backY, 1.0f, 0xFF7A6040);
  // Strips behind the button rows.
  const auto& at = l.buttonAt;
  const int mainY = at[0].second, mainH = 30;
  FillRoundRect(s, at[0].first - 8.0f - l.backX, mainY - 5.0f - l.backY,
                at[4].first + 76.0f + 16 - at[0].first, mainH + 10.0f, 6, 0xFF3A322A, 0xFF241E18);
  const int recX = std::min(at[5].first, at[7].first) - 6;
  const int recY = std::min(at[5].second, at[7].second) - 4;
  const int recR = at[11].first + 24 + 6, recB = std::max(at[5].second, at[7].second) + 22 + 4;
  FillRoundRect(s, recX - l.backX, recY - l.backY, static_cast<float>(recR - recX),
                static_cast<float>(recB - recY), 5, 0xFF3A322A, 0xFF241E18);
  return s;
}

Surface PellumBack(bool small) {
  const Layout& l = LayoutOf(Build::Pellum, small);
  Surface s(l.backW, l.backH, 0xFF2E2418);
  WoodFill(s, 0, 0, l.backW, l.backH, 0xFF3A2C1C, small ? 7u : 5u);
  const int panelW = small ? 102 : 152;
  Panel(s, 2, 2, panelW, l.backH - 4);
  Grid(s, l, colour::kPellumWood);
  for (int y : {l.pictureOwnY, l.pictureOppY}) {
    StrokeRoundRect(s, l.pictureX - l.backX - 2.0f, y - l.backY - 2.0f, l.pictureW + 4.0f,
                    l.pictureH + 4.0f, 3, 1.5f, 0xFF8A7050);
  }
  if (!small) {
    // Clocks C/A (own) and D/B (opponent): labels left of them, a colon between the minutes
    // (x 70) and the seconds (x 109).
    struct Row {
      const char* label;
      int y;
    } rows[] = {{"局时", 506}, {"步时", 524}, {"局时", 175}, {"步时", 193}};
    for (const Row& r : rows) {
      DrawText(s, r.label, Font::Song, 12, 30 - l.backX, r.y - l.backY + 7.5f, colour::kPanelText,
               Align::Left);
      FillRoundRect(s, 68 - l.backX, r.y - l.backY - 1.0f, 68, 17, 2, 0xFF15110C, 0xFF15110C);
      FillCircle(s, 96 + 6 - l.backX, r.y - l.backY + 4.0f, 1.4f, colour::kPanelText);
      FillCircle(s, 96 + 6 - l.backX, r.y - l.backY + 11.0f, 1.4f, colour::kPanelText);
    }
  }
  return s;
}

}  // namespace

Surface BoardBack(Build build, bool small) {
  return build == Build::Hall ? HallBack(small) : PellumBack(small);
}

Surface RecordBar() {
  Surface s(253, 46);
  FillRoundRect(s, 0, 0, 253, 46, 7, 0xFF5A4028, 0xFF2E2014);
  StrokeRoundRect(s, 0.5f, 0.5f, 252, 45, 7, 1.0f, 0xFFB08850);
  DrawText(s, "棋谱", Font::Kai, 14, 126, 12, 0xFFF0D090);
  return s;
}

Surface BackTile() {
  Surface s(128, 128, 0xFF2A1E12);
  WoodFill(s, 0, 0, 128, 128, 0xFF3A2A18, 41);
  // Seamless: the tile's right and bottom edges repeat its left and top.
  for (int y = 0; y < 128; ++y) {
    for (int x = 120; x < 128; ++x) {
      const float t = (x - 119) / 9.0f;
      s.Set(x, y, Mix(s.At(x, y), s.At(x - 120, y), t));
    }
  }
  for (int x = 0; x < 128; ++x) {
    for (int y = 120; y < 128; ++y) {
      const float t = (y - 119) / 9.0f;
      s.Set(x, y, Mix(s.At(x, y), s.At(x, y - 120), t));
    }
  }
  return s;
}

}  // namespace skingen::hall

/*
 * Paints one still picture of the game table from a build's layout and pictures that were drawn
 * earlier. ComposeTable works from back to front, so each later step covers what lies under it:
 * backdrop, board, move marks, pieces, turn icon and banner, then texts, clocks and buttons.
 * Pictures are looked up by path through Pic, which throws when one is absent, so the whole set
 * must exist before the call. Put copies them with the drawing mode the window uses for that kind
 * of picture, and OpeningColumn tells which sheet cell stands on which point.
 */
#include "tools/skingen/hall_preview.h"

#include <stdexcept>
#include <tuple>

namespace skingen::hall {

namespace {

// Alpha blends by the source's alpha, Keyed skips pixels of the key colour, and Opaque copies
// everything, the key colour included.
enum class Mode { Alpha, Keyed, Opaque };

// A negative w or h means the full size of the source, not what is left after sx and sy, so a
// caller that passes an offset must pass the size too.
void Put(Surface& dst, const Surface& src, int x, int y, Mode mode, int sx = 0, int sy = 0,
         int w = -1, int h = -1) {
  if (w < 0) w = src.Width();
  if (h < 0) h = src.Height();
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      const Argb c = src.At(sx + px, sy + py);
      // Alpha is masked off on both sides, so a key pixel is skipped whatever alpha it carries.
      if (mode == Mode::Keyed && (c & 0xFFFFFF) == (colour::kKey & 0xFFFFFF)) continue;
      if (mode == Mode::Alpha) {
        Blend(dst, x + px, y + py, c);
      } else {
        // Forcing full alpha keeps the composed table opaque.
        dst.Set(x + px, y + py, c | 0xFF000000u);
      }
    }
  }
}

// The reference points into the caller's map and lasts as long as that entry does.
const Surface& Pic(const std::map<std::string, Surface>& pictures, const std::string& path) {
  auto it = pictures.find(path);
  if (it == pictures.end()) throw std::runtime_error("preview: no picture " + path);
  return it->second;
}

// The opening position by screen cell (red below), sheet columns; -1 empty.
int OpeningColumn(int c, int r) {
  // The numbers are the columns of PieceName; black's back row adds 7, so cell (1, 0) gives 1 + 7
  // = 8, the black knight.
  static const int kBack[9] = {0, 1, 5, 4, 3, 4, 5, 1, 0};  // rook knight elephant advisor king
  if (r == 9) return kBack[c];
  if (r == 0) return kBack[c] + 7;
  if (r == 7 && (c == 1 || c == 7)) return 2;
  if (r == 2 && (c == 1 || c == 7)) return 9;
  if (r == 6 && c % 2 == 0) return 6;
  if (r == 3 && c % 2 == 0) return 13;
  return -1;
}

}  // namespace

Surface ComposeTable(Build build, bool small, const std::map<std::string, Surface>& pictures) {
  const Layout& l = LayoutOf(build, small);
  const bool hall = build == Build::Hall;
  Surface s(l.clientW, l.clientH, 0xFF000000u);
  if (!hall) {  // the back panel, tiled
    const Surface& tile = Pic(pictures, "Dravo/Data/BACK/back.zpc");
    // The tile's width and height are the loop steps, so an empty tile would keep these loops from
    // ending.
    for (int y = 0; y < l.clientH; y += tile.Height()) {
      for (int x = 0; x < l.clientW; x += tile.Width()) Put(s, tile, x, y, Mode::Opaque);
    }
    Put(s, Pic(pictures, small ? "Dravo/Data/BACK/pu_800.zpc" : "Dravo/Data/BACK/pu.zpc"),
        small ? 526 : 746, small ? 14 : 20, Mode::Opaque);
  }
  const std::string other = "Dravo/Data/OTHER/", back = "Dravo/Data/BACK/";
  Put(s, Pic(pictures, back + (small ? "chess_back_800.zpc" : "chess_back.zpc")), l.backX, l.backY,
      Mode::Opaque);
  // The hall keeps its small piece sheet and mark under BACK and the normal ones under OTHER,
  // while pellum has both under OTHER. The strings must equal the paths used when the pictures
  // were added, letter case included.
  const Surface& sheet =
      Pic(pictures, hall ? (small ? back + "Chess800.tga" : other + "Chess.tga")
                         : (small ? other + "Chess_800.zpc" : other + "Chess.zpc"));
  // Red has played 炮二平五: the cannon from screen cell (7, 7) to (4, 7).
  const Surface& mark = Pic(pictures, hall ? (small ? back + "frame800.tga" : other + "chess_p.tga")
                                           : (small ? other + "chess_p_800.zpc" : other + "chess_p.zpc"));
  // Files count from red's right, so file n is column 9 - n: file 2 is column 7 and file 5 is
  // column 4. Both ends of the move are marked, before the pieces, so the moved cannon lies over
  // its mark.
  for (auto [c, r] : {std::pair{7, 7}, std::pair{4, 7}}) {
    Put(s, mark, l.originX + l.stepX * c, l.originY + l.stepY * r, hall ? Mode::Alpha : Mode::Keyed);
  }
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 9; ++c) {
      int col = OpeningColumn(c, r);
      // These two lines play the move on top of the opening position: the start cell is emptied
      // and the target gets column 2, the red cannon.
      if (r == 7 && c == 7) col = -1;
      if (r == 7 && c == 4) col = 2;
      if (col < 0) continue;
      Put(s, sheet, l.originX + l.stepX * c, l.originY + l.stepY * r,
          hall ? Mode::Alpha : Mode::Keyed, col * l.cellW, 0, l.cellW, l.cellH);
    }
  }
  // Black to move: the icon at the opponent's place.
  if (hall) {
    Put(s, Pic(pictures, small ? back + "blackicon800.tga" : other + "blackicon.tga"), l.turnX,
        l.turnOppY, Mode::Alpha);
    Put(s, Pic(pictures, small ? back + "jiangjun.zpc" : other + "check.zpc"), l.checkX, l.checkY,
        Mode::Keyed);
  } else {
    // The logo holds red's half at 0 to 47 and black's from 48, hence the source offset.
    Put(s, Pic(pictures, other + "chess_logo.zpc"), l.turnX, l.turnOppY, Mode::Keyed, 48, 0, 48, 48);
    // Pellum's banner has no key pixels, so it is copied whole.
    Put(s, Pic(pictures, other + "check.zpc"), l.checkX, l.checkY, Mode::Opaque);
  }
  // The move list.
  for (int y = l.listY; y < l.listY + l.listH; ++y) {
    for (int x = l.listX; x < l.listX + l.listW; ++x) s.Set(x, y, colour::kList);
  }
  DrawText(s, "红   1 - 炮二平五", Font::Song, 12, l.listX + 4.0f, l.listY + 8.0f, 0xFFFFFFFF,
           Align::Left);
  // Names, seat pictures and the clocks as the window prints them.
  for (auto [y, name] : {std::pair{l.nameOwnY, "红方棋手"}, std::pair{l.nameOppY, "黑方棋手"}}) {
    DrawText(s, name, Font::Song, 12, static_cast<float>(l.nameX), y + 6.5f, 0xFFFFFFFF, Align::Left);
  }
  for (int y : {l.pictureOwnY, l.pictureOppY}) {
    for (int py = 0; py < l.pictureH; ++py) {
      for (int px = 0; px < l.pictureW; ++px) s.Set(l.pictureX + px, y + py, 0xFF4A4A4A);
    }
  }
  if (hall) {
    // Top of each group of three clock lines; lines are 16 pixels apart, so the first normal group
    // starts at 193, 209 and 225.
    const int rows[3] = {small ? 185 : 193, small ? 247 : 260, small ? 325 : 343};
    const char* values[3][3] = {{"00:05", "00:55", "00:30"}, {"10:00", "01:00", "00:30"},
                                {"00:12", "01:00", "00:30"}};
    for (int g = 0; g < 3; ++g) {
      for (int i = 0; i < 3; ++i) {
        DrawText(s, values[g][i], Font::Song, 12, 61, rows[g] + 16.0f * i + 6.5f, 0xFFFFFFFF,
                 Align::Left);
      }
    }
  } else if (!small) {
    // Pellum's small layout gets no clock digits here.
    const Surface& digits = Pic(pictures, other + "time.zpc");
    for (auto [y, m, sec] : {std::tuple{524, 0, 55}, std::tuple{506, 9, 48}, std::tuple{193, 1, 0},
                             std::tuple{175, 10, 0}}) {
      // Minutes and seconds split into two digits each: 9 and 48 give 0, 9, 4, 8. A digit is also
      // its cell in the strip, so 4 is copied from x = 48.
      const int v[4] = {m / 10, m % 10, sec / 10, sec % 10};
      const int at[4] = {70, 82, 109, 121};
      for (int i = 0; i < 4; ++i) Put(s, digits, at[i], y, Mode::Keyed, v[i] * 12, 0, 12, 15);
    }
  }
  // The buttons in their normal look.
  for (size_t i = 0; i < l.buttonIds.size(); ++i) {
    // Art is found by id, so the two lists may differ in order; an id without art is left out
    // silently.
    for (const ButtonArt& b : ButtonsOf(build)) {
      if (b.id != l.buttonIds[i]) continue;
      const Surface& sheetPic = Pic(pictures, std::string("Dravo/Data/BTN/") + b.file);
      // The first quarter of the sheet is the normal look.
      Put(s, sheetPic, l.buttonAt[i].first, l.buttonAt[i].second, Mode::Alpha, 0, 0,
          sheetPic.Width() / 4, sheetPic.Height());
    }
  }
  return s;
}

}  // namespace skingen::hall

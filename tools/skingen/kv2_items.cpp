// Pieces, their shadows, square marks, badges, turn lamps, clock digits and the parts of the
// move list and the scroll bar.
#include <cmath>

#include "tools/skingen/kv2_art.h"
#include "tools/skingen/kv2_layout.h"

namespace skingen::kv2 {

namespace {

using namespace colour;

struct PieceName {
  const char* sprite;  // after "sprChess_Red_" / "sprChess_Black_"
  const char* red;
  const char* black;
};
// Pieces() and AddBoardItems() both walk this table by index, so an entry's position is its column
// in the piece sheet and the two stay in step when entries are reordered. Their loops are fixed at
// 7 entries. The sprite words must match those that spriteOf in kv2_set.cpp returns, because
// Draw() there skips an unknown sprite name silently.
constexpr PieceName kPieces[] = {
    {"General", "帅", "将"}, {"Chariot", "车", "车"}, {"Steed", "马", "马"},
    {"Premier", "相", "象"}, {"Guard", "仕", "士"},   {"Mortar", "炮", "炮"},
    {"Pawn", "兵", "卒"},
};

// Red fills row 0 and black row 1 of a 322 by 92 sheet. A disc of 45 in a cell of 46 leaves half a
// pixel on each side, which keeps neighbours apart. The black Chariot (i = 1, row = 1) is centred
// at 69,69.
Surface Pieces() {
  Surface s(7 * kPiece, 2 * kPiece);
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 7; ++i) {
      DrawPiece(s, i * kPiece + 23.0f, row * kPiece + 23.0f, 45, row == 0,
                row == 0 ? kPieces[i].red : kPieces[i].black);
    }
  }
  return s;
}

// Each corner gets two arms that point inward, with the direction chosen by whether the corner
// lies on the near edge a or the far edge b. For size 50 the far edge is 47, so an arm there runs
// from 47 back to 35. The size must exceed 6, or a and b no longer mark opposite edges.
Surface Brackets(int size, Argb c) {
  Surface s(size, size);
  float a = 3, l = 12, w = 3;
  float b = size - 3.0f;
  for (float x : {a, b}) {
    for (float y : {a, b}) {
      float dx = x == a ? 1.0f : -1.0f, dy = y == a ? 1.0f : -1.0f;
      Line(s, x, y, x + dx * l, y, w, c);
      Line(s, x, y, x, y + dy * l, w, c);
    }
  }
  return s;
}

// Six thin rings shrink from radius 24.5 to 21.5 while their alpha climbs from 40 to 80, forming a
// glow. The strong ring comes last so that it lies on top.
Surface SelectedRing() {
  Surface s(52, 52);
  for (int i = 0; i < 6; ++i)
    StrokeCircle(s, 26, 26, 24.5f - i * 0.6f, 1.2f, WithAlpha(kGold, 40 + i * 8));
  StrokeCircle(s, 26, 26, 23.5f, 2.2f, 0xF0FFD040);
  return s;
}

// The body stops short of the surface's lower edge and the shadow is centred 2 pixels below the
// middle, so the shadow shows underneath. Shadow, body, border and text must be drawn in this
// order, each over the last.
Surface Badge(int w, int h, const std::string& text, Argb top, Argb bottom) {
  Surface s(w, h);
  SoftEllipse(s, w / 2.0f, h / 2.0f + 2, w / 2.0f - 4, h / 2.0f - 4, 4, 0x50000000);
  FillRoundRect(s, 1, 1, w - 2.0f, h - 3.0f, 9, top, bottom);
  StrokeRoundRect(s, 2.5f, 2.5f, w - 5.0f, h - 6.0f, 7, 1, 0x80FFF0C0);
  DrawTextOutlined(s, text, Font::Kai, 18, w / 2.0f, h / 2.0f - 1, 0xFFFFF4D0, 0xFF3A1000, 1.2f);
  return s;
}

// Since y grows downward, d = -1 puts the apex above the base. With cy 12, size 4.5 and up set,
// the base lies at 14.7 and the apex at 8.85.
void Triangle(Surface& s, float cx, float cy, float size, bool up, Argb c) {
  float d = up ? -1.0f : 1.0f;
  FillPolygon(s,
              {{cx - size, cy - d * size * 0.6f},
               {cx + size, cy - d * size * 0.6f},
               {cx, cy + d * size * 0.7f}},
              c);
}

Surface Lamps() {
  Surface s(192, 24);
  for (int i = 0; i < 4; ++i) {
    // The cells run red down, red up, black down, black up; the lamps array in AddBoardItems()
    // names them in this same order.
    bool red = i < 2, up = i % 2 == 1;
    float x = i * 48.0f;
    FillRoundRect(s, x + 1, 1, 46, 22, 6, red ? 0xFFE04030 : 0xFF505050,
                  red ? 0xFF901810 : 0xFF202020);
    StrokeRoundRect(s, x + 1.5f, 1.5f, 45, 21, 6, 1, 0xA0FFE0A0);
    DrawText(s, "走棋", Font::Song, 12, x + 19, 12, 0xFFFFF4D0, Align::Centre, true);
    Triangle(s, x + 39, 12, 4.5f, up, 0xFFFFE080);
  }
  return s;
}

// Seven segments: a top, b top-right, c bottom-right, d bottom, e bottom-left, f top-left, g
// middle.
Surface Digits() {
  // Indexed by the digit itself; each letter is one stroke that seg draws, so 7 is "abc".
  static const char* kSegments[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                      "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
  Surface s(140, 20);
  for (int d = 0; d < 10; ++d) {
    // Each digit has a cell 14 pixels wide with 3 pixels free on either side of the strokes'
    // centre lines: digit 3 owns 42 to 56 and its uprights stand at 45 and 53.
    float x0 = d * 14 + 3.0f, x1 = d * 14 + 11.0f, y0 = 2, y1 = 10, y2 = 18;
    auto seg = [&](char k, Argb c) {
      const float w = 2.2f;
      switch (k) {
        case 'a':
          Line(s, x0 + 1, y0, x1 - 1, y0, w, c);
          break;
        case 'b':
          Line(s, x1, y0 + 1, x1, y1 - 1, w, c);
          break;
        case 'c':
          Line(s, x1, y1 + 1, x1, y2 - 1, w, c);
          break;
        case 'd':
          Line(s, x0 + 1, y2, x1 - 1, y2, w, c);
          break;
        case 'e':
          Line(s, x0, y1 + 1, x0, y2 - 1, w, c);
          break;
        case 'f':
          Line(s, x0, y0 + 1, x0, y1 - 1, w, c);
          break;
        case 'g':
          Line(s, x0 + 1, y1, x1 - 1, y1, w, c);
          break;
      }
    };
    for (char k : std::string("abcdefg")) seg(k, 0x18FFFFFF);  // the unlit segments
    // Lit strokes go over the faint full figure, so this pass has to follow the unlit one.
    for (const char* k = kSegments[d]; *k; ++k) seg(*k, 0xFFFFFFFF);
  }
  return s;
}

Surface Bar(Argb c) {
  Surface s(16, 128);
  FillRoundRect(s, 0, 0, 16, 128, 3, WithAlpha(c, 150), WithAlpha(c, 120));
  StrokeRoundRect(s, 0.5f, 0.5f, 15, 127, 3, 1, WithAlpha(c, 220));
  return s;
}

Surface Arrow(bool up) {
  Surface s(14, 14);
  FillRoundRect(s, 0, 0, 14, 14, 3, 0xFF5A4A38, 0xFF3A2E22);
  StrokeRoundRect(s, 0.5f, 0.5f, 13, 13, 3, 1, 0xFFA08860);
  Triangle(s, 7, 7, 4, up, 0xFFF0E0C0);
  return s;
}

}  // namespace

// The layers go from the rim inward and the name comes last. The insets are fixed pixels while the
// name scales with d: 45 gives a face radius of 20, an ink ring of 17.5 and 25 pixel text. Keep d
// above 10, or the ink ring has no positive radius left.
void DrawPiece(Surface& s, float cx, float cy, float d, bool red, const std::string& name) {
  float r = d / 2;
  FillCircleShaded(s, cx, cy, r, 0xFFB88850, 0xFF6A4020);         // rim
  FillCircleShaded(s, cx, cy, r - 2.5f, 0xFFFFF8E6, 0xFFE0C89C);  // face
  Argb ink = red ? kRed : kBlack;
  StrokeCircle(s, cx, cy, r - 5.0f, 1.3f, WithAlpha(ink, 200));
  StrokeCircle(s, cx, cy, r - 2.5f, 1.0f, 0x80502810);
  int px = static_cast<int>(std::lround(d * 0.56f));
  DrawText(s, name, Font::Kai, px, cx, cy, ink, Align::Centre, true);
}

void AddBoardItems(Art& art) {
  art.AddTexture("txPieces", "pieces.png", Pieces());
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 7; ++i) {
      // The rectangle must be the cell that Pieces() painted. The hotspot 23,23 is the cell's
      // middle, so rendering at a board point centres the piece on it.
      art.AddSprite(std::string("sprChess_") + (row == 0 ? "Red_" : "Black_") + kPieces[i].sprite,
                    "txPieces", i * kPiece, row * kPiece, kPiece, kPiece, 23, 23);
    }
  }
  Surface shadow(50, 50);
  // The ellipse is centred at 26,27 but the hotspot is 25,25, so the shadow falls 1 pixel right
  // and 2 down from the piece.
  SoftEllipse(shadow, 26, 27, 20, 20, 5, 0x90000000);
  art.AddTexture("txPieceShadow", "shadow.png", std::move(shadow));
  art.AddSprite("sprYQIziKuang_1", "txPieceShadow", 0, 0, 50, 50, 25, 25);
  Surface shadow3d(32, 26);
  SoftEllipse(shadow3d, 16, 13, 12, 9, 4, 0x90000000);
  art.AddTexture("txPieceShadow3D", "shadow3d.png", std::move(shadow3d));
  art.AddSprite("sprYQIziKuang_2", "txPieceShadow3D", 0, 0, 32, 26, 16, 13);
  art.AddTexture("txBeforeMove", "before_move.png", Brackets(50, 0xE02060D0));
  art.AddSprite("sprChessGrid_BeforeMove", "txBeforeMove", 0, 0, 50, 50, 25, 25);
  art.AddTexture("txAfterMove", "after_move.png", Brackets(50, 0xF0D02020));
  art.AddSprite("sprChessGrid_AfterMove", "txAfterMove", 0, 0, 50, 50, 25, 25);
  art.AddTexture("txSelected", "selected.png", SelectedRing());
  art.AddSprite("sprChessGrid_Selected", "txSelected", 0, 0, 52, 52, 26, 26);
  art.AddTexture("txGameReady", "ready.png", Badge(80, 36, "准备", 0xFF3C9A4C, 0xFF1E6A2C));
  art.AddSprite("sprGame_Ready", "txGameReady", 0, 0, 80, 36);
  art.AddTexture("txOptionNotSet", "option_not_set.png",
                 Badge(160, 36, "等待设置…", 0xFFB07A30, 0xFF7A4A14));
  art.AddSprite("sprGame_OptionNotSet", "txOptionNotSet", 0, 0, 160, 36);
  art.AddTexture("txOpFlash", "flash.png", Lamps());
  const char* lamps[] = {"sprRedOpFlash_Down", "sprRedOpFlash_Up", "sprBlackOpFlash_Down",
                         "sprBlackOpFlash_Up"};
  for (int i = 0; i < 4; ++i) art.AddSprite(lamps[i], "txOpFlash", i * 48, 0, 48, 24);
  art.AddTexture("txClockNumber", "digits.png", Digits());
  for (int d = 0; d < 10; ++d) {
    // DrawClock() in kv2_set.cpp builds these names from single digits, so the number at the end
    // has to stay the plain digit.
    art.AddSprite("sprClockNumber_" + std::to_string(d), "txClockNumber", d * 14, 0, 14, 20);
  }
  art.AddTexture("txListboxHighlight", "list_highlight.png", Bar(0xFFE8C860));
  art.AddTexture("txListboxHighlight2", "list_highlight2.png", Bar(0xFF70A8E8));
  art.AddSprite("sprListboxHightlight", "txListboxHighlight", 0, 0, 16, 128);
  art.AddTexture("txDragUp", "drag_up.png", Arrow(true));
  art.AddTexture("txDragDown", "drag_down.png", Arrow(false));
  Surface track(11, 77);
  FillRoundRect(track, 0, 0, 11, 77, 4, 0xFF2A2620, 0xFF3A342C);
  art.AddTexture("txDragCenter", "drag_track.png", std::move(track));
  Surface thumb(14, 6);
  FillRoundRect(thumb, 0, 0, 14, 6, 2, 0xFFD8C090, 0xFFA08050);
  art.AddTexture("txDrag", "drag_thumb.png", std::move(thumb));
}

}  // namespace skingen::kv2

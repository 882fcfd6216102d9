// The pictures of the dravo-hall and dravo-pellum skins (two trees with the same names and
// different geometry) and where their game window puts them. Every picture is drawn to the
// window's layout tables, so board lines run through the piece cells and buttons fit their
// places.
#pragma once

#include <string>
#include <vector>

#include "tools/skingen/canvas.h"

namespace skingen::hall {

enum class Build { Hall, Pellum };

// One layout of one build (normal or small), in client pixels.
struct Layout {
  Build build;
  bool small;
  int clientW, clientH;       // the table window this layout is drawn for
  int backX, backY;           // where the board background goes
  int backW, backH;           // its size
  int originX, originY;       // top-left of square column 0, row 0
  int stepX, stepY;           // cell step
  int cellW, cellH;           // piece sheet cell
  int listX, listY, listW, listH;  // the move-list box
  int checkX, checkY;         // check banner
  int turnX, turnOwnY, turnOppY;   // side-to-move icon (hall) / marker (pellum)
  int pictureX, pictureOwnY, pictureOppY, pictureW, pictureH;  // seat pictures
  int nameX, nameOwnY, nameOppY;
  std::vector<int> buttonIds;
  std::vector<std::pair<int, int>> buttonAt;  // positions, in the order of buttonIds

  // The centre of a screen cell's piece.
  float PointX(int c) const { return originX + stepX * c + cellW / 2.0f; }
  float PointY(int r) const { return originY + stepY * r + cellH / 2.0f; }
};

const Layout& LayoutOf(Build build, bool small);

// A button: id, caption (UTF-8), sheet file under Dravo\Data\BTN\, sheet size.
struct ButtonArt {
  int id;
  const char* caption;
  const char* file;
  int sheetW, sheetH;
  const char* label;  // what the sheet shows: a caption, or a pictogram name starting with '@'
};
const std::vector<ButtonArt>& ButtonsOf(Build build);

// Pieces by sheet column: red rook, knight, cannon, king, advisor, elephant, pawn, then black.
const char* PieceName(int column);

// Colours shared by pictures that lie on each other.
namespace colour {
constexpr Argb kHallWood = 0xFFD9B074;      // dravo-hall's board
constexpr Argb kPellumWood = 0xFFE6C48A;    // dravo-pellum's board (keyed piece rims blend here)
constexpr Argb kInk = 0xFF4A2C14;
constexpr Argb kPanel = 0xFF2A2520;         // the dark panels
constexpr Argb kPanelText = 0xFFE8D8B0;
constexpr Argb kList = 0xFF243C3C;          // COLORREF 0x3C3C24 of the move-list box
constexpr Argb kRed = 0xFFB4201A;
constexpr Argb kBlack = 0xFF1C1C1C;
constexpr Argb kKey = 0x00FF00FF;           // the colour key, written with alpha 0
}  // namespace colour

// The pictures (hall_boards.cpp, hall_pieces.cpp, hall_items.cpp, hall_buttons.cpp).
Surface BoardBack(Build build, bool small);
Surface RecordBar();                        // dravo-pellum's "棋谱" bar
Surface BackTile();                         // dravo-pellum's back panel tile
// 14 pieces side by side; keyed pieces are blended onto `under` and keyed outside.
Surface PieceSheet(int cellW, int cellH, bool keyed, Argb under);
Surface LastMoveMark(int w, int h, bool keyed);
Surface TurnIcon(int size, bool red);
Surface TurnLogo();                          // both side-to-move markers, 96 x 48
Surface ReadyBadge();                        // "准备", 56 x 20
Surface TimeDigits();                        // 0-9, 12 x 15 each
Surface CheckBanner(int w, int h, bool keyed);
Surface DeadFrame(int n);                    // the check burst, frames 1-3, 404 x 460
Surface Cursor();                            // 32 x 32, hotspot (6, 2)
Surface ButtonSheet(const ButtonArt& button);
Surface HostButton();                        // common\button.bmp, 288 x 30

constexpr int kCursorHotX = 6;
constexpr int kCursorHotY = 2;

}  // namespace skingen::hall

// The pictures of the dravo-tolvic skin: bitmaps by resource id (the client's resource
// module and the face module), picture files and the colours that mark transparency.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/skingen/canvas.h"

namespace skingen::tolvic {

// Colours the client treats as transparent (0xAARRGGBB; the client names them as COLORREF).
namespace key {
constexpr Argb kPiece = 0xFFD6A54A;    // RGB(214, 165, 74): piece strips
constexpr Argb kFace = 0xFF008080;     // RGB(0, 128, 128): player faces
constexpr Argb kDigit = 0xFFFFFFFF;    // white: the digit strip
constexpr Argb kReady = 0xFFFF00FF;    // magenta: the ready mark
constexpr Argb kOffline = 0xFFFEFEFE;  // RGB(254, 254, 254): the disconnected mark
constexpr Argb kTurn = 0xFF925A39;     // RGB(146, 90, 57): the turn lamps
}  // namespace key

// One board picture and where its grid lies.
struct BoardGeometry {
  int id;
  int width, height;
  int originX, originY;
  int cell;
  bool newStyle;
};
const std::vector<BoardGeometry>& Boards();

// One piece strip: seven pieces side by side in kind order.
struct StripDef {
  int id;
  int piece;  // cell size of one piece
  bool red;
  bool newStyle;
};
const std::vector<StripDef>& Strips();

// One image button's four bitmaps (normal, hover, pressed, disabled), its size and label.
struct ButtonSet {
  int normal, hover, pressed, disabled;
  int width, height;
  const char* label;  // UTF-8 text, or a pictogram name starting with '@'
};
const std::vector<ButtonSet>& ButtonSets();

struct Art {
  std::map<int, Surface> bitmaps;               // the resource module, by id
  std::map<int, Surface> faces;                 // the face module, by id
  std::map<std::string, Surface> pictureFiles;  // under Dravo/Dravo_img/, by file name
  std::vector<Surface> iconPictures;            // icon 128, largest first
};

void AddBoards(Art& art);   // 259, 261, 487, 493
void AddPieces(Art& art);   // the eight strips
void AddMarks(Art& art);    // digits 311, ready mark, disconnected mark, faces
void AddButtons(Art& art);  // the 100 image-button bitmaps
void AddPanels(Art& art);   // tiles, decorations, the icon and the picture files

// Art drawn with antialiasing over transparency, laid onto an opaque key colour: pixels at
// least half covered become opaque over `rim` (so edges blend into the rim, never into the
// key); the rest become the key. No opaque pixel keeps the key's exact colour.
Surface OntoKey(const Surface& art, Argb keyColour, Argb rim);

}  // namespace skingen::tolvic

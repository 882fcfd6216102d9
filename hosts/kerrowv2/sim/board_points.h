// Where the board's points are in the engine window. The flat board comes from the skin's
// layout (Skin\Dravo\Dravo.ini, section GENERAL: Board_Offset_X/Y, Board_Grids_Offset_X/Y,
// Board_Grid_Width/Height); the 3D board is a fixed perspective table of the game client's
// view. The own side is drawn at the bottom: for black the columns and rows count from the
// other edge.
#pragma once

#include <string>

#include "platform/win/win_types.h"

namespace kerrowv2::sim {

struct BoardGrid {
  int originX = 0;  // point of row 0, column 0 for red at the bottom
  int originY = 0;
  int cellWidth = 0;
  int cellHeight = 0;
};

// False when the layout file or one of its keys is missing.
bool ReadBoardGrid(const std::string& runFolder, BoardGrid& grid);
POINT BoardPoint(const BoardGrid& grid, int row, int column, int ownSide);
// The point of the 3D view (the nearest whole pixel of the table's point).
POINT BoardPoint3D(int row, int column, int ownSide);

}  // namespace kerrowv2::sim

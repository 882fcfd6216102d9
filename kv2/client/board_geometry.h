// Where the board's points stand on screen, in the flat view and on the fixed 3D table, seen
// from either own side (the own side is always at the bottom), and back from a screen point
// to a square. Any own side other than red or black maps every point to 0 and no square.
#pragma once

#include <array>

#include "engines/hge/hge_rect.h"

namespace kv2 {

// The flat grid: the screen point of row 0, column 0 as red sees it, and the cell size.
struct FlatGrid {
  float x = 0, y = 0;
  float cellWidth = 0, cellHeight = 0;
};

float FlatColumnToX(const FlatGrid& grid, int ownSide, int column);
float FlatRowToY(const FlatGrid& grid, int ownSide, int row);
// The column 0-8 (row 0-9) whose cell holds the coordinate, or -1.
int FlatXToColumn(const FlatGrid& grid, int ownSide, float x);
int FlatYToRow(const FlatGrid& grid, int ownSide, float y);

struct BoardPoint {
  float x = 0, y = 0;
};
constexpr int kGridPoints = 90;
using Grid3D = std::array<BoardPoint, kGridPoints>;

// The 3D table's 90 points, row-major (row × 9 + column), black's back rank at the top.
const Grid3D& Fixed3DGrid();
// The rectangle that takes clicks on the 3D table: half a cell beyond the outer points.
hgeRect Board3DRect(const Grid3D& grid);
// Point row × 9 + column for own side 1, point 89 − that for own side 2, (0, 0) otherwise.
BoardPoint Grid3DPoint(const Grid3D& grid, int ownSide, int row, int column);
// The nearest point within |P0|² (distance squared from the screen origin to point 0; a tie
// goes to the later point), mirrored for own side 2; false (row and column -1) when none is.
bool Pick3DSquare(const Grid3D& grid, int ownSide, float x, float y, int* row, int* column);

// The lean of each file in the 3D image, and the width and height scale of each rank against
// the flat sprites (477 and 53 pixels); rank 0 takes rank 1's height scale.
std::array<float, 9> Compute3DColumnAngles(const Grid3D& grid);
void Compute3DRowScales(const Grid3D& grid, std::array<float, 10>& scaleX,
                        std::array<float, 10>& scaleY);

}  // namespace kv2

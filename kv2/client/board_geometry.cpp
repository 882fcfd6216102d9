/*
 * Maps board squares to screen points and back, by arithmetic on an evenly spaced flat grid and by
 * a table of 90 points for the 3D view. Both views are stored as red sees them, and black gets the
 * same points turned by half a turn. The flat way back is a division, while the 3D way back is a
 * nearest-point search, because the rows there differ in width and height. The click rectangle,
 * the leans and the scales are computed from the grid passed in, so they follow its points.
 */
#include "kv2/client/board_geometry.h"

#include <cmath>

#include "kv2/client/board_types.h"

namespace kv2 {

namespace {

// The screen index of a board index for the own side, or -1 for a side that is not playing.
int Oriented(int ownSide, int index, int last) {
  if (ownSide == SIDE_RED) return index;
  // Reversing is its own inverse (column 3 gives 5 and 5 gives 3), so this one function serves
  // both directions. The index is not checked here.
  if (ownSide == SIDE_BLACK) return last - index;
  return -1;
}

// Adding half a cell puts the stored point in the middle of its cell. With origin 118 and cell 50,
// x = 142.9 gives 0.998 and index 0, while 143 gives exactly 1.
int ScreenToBoard(float coordinate, float origin, float cell, int ownSide, int last) {
  // Written as a negation so that a NaN cell size is refused along with zero and negative ones,
  // before the division.
  if (!(cell > 0) || !IsPlayingSide(ownSide)) return -1;
  float d = (coordinate - origin + cell / 2) / cell;
  // The range is tested before the cast, since converting a NaN or an out-of-range float to int is
  // undefined. Values between -1 and 0 pass and truncate to 0, so the first cell reaches a full
  // cell further out than the last: with origin 118 and cell 50 it starts just above x = 43, while
  // the last of nine ends before 543.
  if (!(d > -1.0f && d < static_cast<float>(last + 1))) return -1;  // also NaN
  int index = Oriented(ownSide, static_cast<int>(d), last);  // truncated toward zero
  return index >= 0 && index <= last ? index : -1;
}

// Red's view from top to bottom. The row gaps go from 37 at the top to 51 at the bottom, and the
// row widths from 360 to 410, with column 4 upright at x = 318.
constexpr float kRowY[kBoardRows] = {127, 164, 204, 244, 287, 332, 380, 430, 481, 532};
constexpr float kRowX[kBoardRows][kBoardColumns] = {
    {137, 182, 228, 273, 318, 363, 408, 453, 497}, {135, 181, 227, 273, 318, 363, 409, 455, 499},
    {133, 179, 226, 272, 318, 364, 410, 457, 501}, {130, 177, 224, 272, 318, 364, 411, 459, 503},
    {128, 175, 223, 271, 318, 365, 413, 460, 506}, {125, 173, 221, 270, 318, 366, 415, 463, 509},
    {122, 171, 220, 270, 318, 367, 416, 464, 512}, {119, 168, 219, 269, 318, 367, 418, 467, 515},
    {116, 166, 217, 268, 318, 368, 419, 470, 518}, {112, 164, 216, 267, 318, 370, 421, 472, 522},
};

const BoardPoint& At(const Grid3D& grid, int row, int column) {
  return grid[row * kBoardColumns + column];
}

}  // namespace

// For the grid at 118 with cells of 50, column 3 stands at 268 for red and at 118 + 5 × 50 = 368
// for black. The 0 returned for a side that is not playing looks like any other coordinate, so
// callers must know the side beforehand.
float FlatColumnToX(const FlatGrid& grid, int ownSide, int column) {
  int c = Oriented(ownSide, column, kBoardColumns - 1);
  return c < 0 ? 0.0f : grid.x + grid.cellWidth * static_cast<float>(c);
}

float FlatRowToY(const FlatGrid& grid, int ownSide, int row) {
  int r = Oriented(ownSide, row, kBoardRows - 1);
  return r < 0 ? 0.0f : grid.y + grid.cellHeight * static_cast<float>(r);
}

int FlatXToColumn(const FlatGrid& grid, int ownSide, float x) {
  return ScreenToBoard(x, grid.x, grid.cellWidth, ownSide, kBoardColumns - 1);
}

int FlatYToRow(const FlatGrid& grid, int ownSide, float y) {
  return ScreenToBoard(y, grid.y, grid.cellHeight, ownSide, kBoardRows - 1);
}

const Grid3D& Fixed3DGrid() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const Grid3D grid = [] {
    Grid3D g{};
    for (int r = 0; r < kBoardRows; ++r)
      for (int c = 0; c < kBoardColumns; ++c) g[r * kBoardColumns + c] = {kRowX[r][c], kRowY[r]};
    return g;
  }();
  return grid;
}

// Left, right and bottom come from the bottom row, the widest of the fixed table, and top from the
// first. For the fixed grid: left 112 − 52/2 = 86, top 127 − 37/2 = 108.5, right 522 + 50/2 = 547,
// bottom 532 + 51/2 = 557.5.
hgeRect Board3DRect(const Grid3D& g) {
  const BoardPoint& p0 = g[0];
  return hgeRect(g[81].x - (g[82].x - g[81].x) / 2, p0.y - (g[9].y - p0.y) / 2,
                 g[89].x + (g[89].x - g[88].x) / 2, g[89].y + (g[89].y - g[80].y) / 2);
}

BoardPoint Grid3DPoint(const Grid3D& grid, int ownSide, int row, int column) {
  if (!IsOnBoard(row, column)) return {};
  int k = row * kBoardColumns + column;
  if (ownSide == SIDE_RED) return grid[k];
  // Counting from the end reverses row and column together: row 2, column 7 is k = 25, which takes
  // point 64, that is row 7, column 1.
  if (ownSide == SIDE_BLACK) return grid[kGridPoints - 1 - k];
  return {};
}

bool Pick3DSquare(const Grid3D& grid, int ownSide, float x, float y, int* row, int* column) {
  int bestRow = -1, bestColumn = -1;
  // The starting bound is also the reach of the search. For the fixed grid it is 137² + 127² =
  // 34898, so a click more than about 187 pixels from all the points picks nothing.
  float bound = grid[0].x * grid[0].x + grid[0].y * grid[0].y;
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardColumns; ++c) {
      const BoardPoint& p = At(grid, r, c);
      float d = (x - p.x) * (x - p.x) + (y - p.y) * (y - p.y);
      // The bound shrinks with each match, and "<=" lets a later point at the same distance
      // replace an earlier one.
      if (d <= bound) {
        bound = d;
        bestRow = r;
        bestColumn = c;
      }
    }
  }
  // The search ran in red's order, so black's result is turned afterwards. Without the test on
  // bestRow, a miss would turn from -1 into row 10.
  if (bestRow >= 0 && ownSide == SIDE_BLACK) {
    bestRow = kBoardRows - 1 - bestRow;
    bestColumn = kBoardColumns - 1 - bestColumn;
  }
  // Either output may be null. On a miss both are still written, as -1.
  if (row != nullptr) *row = bestRow;
  if (column != nullptr) *column = bestColumn;
  return bestRow >= 0;
}

// The angles are in radians, from the sideways shift between the top and bottom points of a
// column. Column 0 of the fixed grid shifts by 137 − 112 = 25 over a height of 405 and leans
// positive, column 8 is its negative, and column 4 gets 0.
std::array<float, 9> Compute3DColumnAngles(const Grid3D& g) {
  std::array<float, 9> angles{};
  // One height, taken from column 0, serves all columns. A grid of zero height gets angles of 0
  // instead of a division by zero.
  float height = At(g, 9, 0).y - At(g, 0, 0).y;
  for (int c = 0; c < kBoardColumns; ++c)
    angles[c] = height != 0 ? std::atan((At(g, 0, c).x - At(g, 9, c).x) / height) : 0.0f;
  return angles;
}

void Compute3DRowScales(const Grid3D& g, std::array<float, 10>& scaleX,
                        std::array<float, 10>& scaleY) {
  for (int r = 0; r < kBoardRows; ++r) {
    // The row's span from its first to its last point, against the flat 477: 360/477 for the top
    // row of the fixed grid and 410/477 for the bottom row.
    scaleX[r] = (At(g, r, 8).x - At(g, r, 0).x) / 477.0f;
    // A row's height is its distance from the row above, so row 1 of the fixed grid gets 37/53.
    // Row 0 has no row above it.
    if (r > 0) scaleY[r] = (At(g, r, 4).y - At(g, r - 1, 4).y) / 53.0f;
  }
  // Must follow the loop, which is what fills scaleY[1].
  scaleY[0] = scaleY[1];
}

}  // namespace kv2

/*
 * Turns a row and column of the board into a pixel of the engine window. The flat board needs a
 * grid from ReadBoardGrid first, from which BoardPoint computes the pixel; BoardPoint3D looks it
 * up in fixed tables. Both turn the board half round for side 2 and draw any other side value as
 * red.
 */
#include "hosts/kerrowv2/sim/board_points.h"

#include <cstdlib>

#include "platform/files/path_map.h"
#include "platform/files/profile_api.h"

namespace kerrowv2::sim {

bool ReadBoardGrid(const std::string& runFolder, BoardGrid& grid) {
  const std::string ini = platform::files::ToWindowsName(runFolder) + "\\Skin\\Dravo\\Dravo.ini";
  int values[6] = {};
  const char* keys[6] = {"Board_Offset_X",       "Board_Offset_Y",   "Board_Grids_Offset_X",
                         "Board_Grids_Offset_Y", "Board_Grid_Width", "Board_Grid_Height"};
  for (int i = 0; i < 6; ++i) {
    auto value = platform::files::ReadProfileValue(ini, "GENERAL", keys[i]);
    // A missing or empty key returns before the grid is touched. Text that is no number becomes 0
    // in atoi, which the final check rejects for the width and height only.
    if (!value || value->empty()) return false;
    values[i] = std::atoi(value->c_str());
  }
  grid.originX = values[0] + values[2];
  grid.originY = values[1] + values[3];
  grid.cellWidth = values[4];
  grid.cellHeight = values[5];
  return grid.cellWidth > 0 && grid.cellHeight > 0;
}

// For side 2, row 0 and column 0 become row 9 and column 8: with origin 40,50 and cells of 60 by
// 60 the point is 520,590.
POINT BoardPoint(const BoardGrid& grid, int row, int column, int ownSide) {
  const int c = ownSide == 2 ? 8 - column : column;
  const int r = ownSide == 2 ? 9 - row : row;
  return POINT{grid.originX + grid.cellWidth * c, grid.originY + grid.cellHeight * r};
}

namespace {

// The 3D view's points, red at the bottom: y per row, x per row and column.
constexpr int kRowY3D[10] = {127, 164, 204, 244, 287, 332, 380, 430, 481, 532};
// Indexed by the drawn row, after the turn for side 2. Rows widen towards the viewer, from 360
// pixels at the top to 410 at the bottom.
constexpr int kColumnX3D[10][9] = {
    {137, 182, 228, 273, 318, 363, 408, 453, 497}, {135, 181, 227, 273, 318, 363, 409, 455, 499},
    {133, 179, 226, 272, 318, 364, 410, 457, 501}, {130, 177, 224, 272, 318, 364, 411, 459, 503},
    {128, 175, 223, 271, 318, 365, 413, 460, 506}, {125, 173, 221, 270, 318, 366, 415, 463, 509},
    {122, 171, 220, 270, 318, 367, 416, 464, 512}, {119, 168, 219, 269, 318, 367, 418, 467, 515},
    {116, 166, 217, 268, 318, 368, 419, 470, 518}, {112, 164, 216, 267, 318, 370, 421, 472, 522}};

}  // namespace

POINT BoardPoint3D(int row, int column, int ownSide) {
  const int c = ownSide == 2 ? 8 - column : column;
  const int r = ownSide == 2 ? 9 - row : row;
  // 0,0 stands for off the board; no table entry has x 0, so callers can test x.
  if (r < 0 || r > 9 || c < 0 || c > 8) return POINT{0, 0};
  return POINT{kColumnX3D[r][c], kRowY3D[r]};
}

}  // namespace kerrowv2::sim

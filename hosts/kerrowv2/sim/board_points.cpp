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
    if (!value || value->empty()) return false;
    values[i] = std::atoi(value->c_str());
  }
  grid.originX = values[0] + values[2];
  grid.originY = values[1] + values[3];
  grid.cellWidth = values[4];
  grid.cellHeight = values[5];
  return grid.cellWidth > 0 && grid.cellHeight > 0;
}

POINT BoardPoint(const BoardGrid& grid, int row, int column, int ownSide) {
  const int c = ownSide == 2 ? 8 - column : column;
  const int r = ownSide == 2 ? 9 - row : row;
  return POINT{grid.originX + grid.cellWidth * c, grid.originY + grid.cellHeight * r};
}

}  // namespace kerrowv2::sim

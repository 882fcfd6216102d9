// Where a dravo-hall or dravo-pellum seat clicks: the board's squares and the buttons it
// presses, for either layout. The seat's own table of the window's geometry, kept apart from
// the window's: when the two disagree, the seat's clicks miss and the run shows it.
#pragma once

#include "tools/dravo-table/options.h"

namespace dravo_table {

struct ClickPoint {
  int x = 0, y = 0;
};

struct Kerrow25Geometry {
  int originX, originY;  // top-left of screen cell (0, 0)
  int stepX, stepY;
  ClickPoint start, draw, resign, undo;  // the buttons 开始, 求和, 认输, 悔棋 (their top-left)
  int width, height;               // the table window's client size
};

inline Kerrow25Geometry GeometryOf(Client client, bool small) {
  if (client == Client::Pellum) {
    return small ? Kerrow25Geometry{115, 36, 42, 39, {27, 483}, {120, 483}, {213, 483}, {306, 483}, 780, 540}
                 : Kerrow25Geometry{179, 25, 58, 54, {176, 634}, {281, 634}, {386, 634}, {491, 634}, 1004, 680};
  }
  return small ? Kerrow25Geometry{169, 43, 43, 43, {173, 498}, {255, 498}, {337, 498}, {419, 498}, 780, 540}
               : Kerrow25Geometry{186, 46, 57, 57, {180, 644}, {294, 644}, {408, 644}, {522, 644}, 1004, 680};
}

// The centre of board square (col, row) for a seat that sees the board turned or not.
inline ClickPoint SquareCentre(const Kerrow25Geometry& g, int col, int row, bool turned) {
  const int c = turned ? 8 - col : col, r = turned ? 9 - row : row;
  return {g.originX + c * g.stepX + g.stepX / 2, g.originY + r * g.stepY + g.stepY / 2};
}

// Inside a button whose top-left is `at` (every button is wider and higher than this).
inline ClickPoint Inside(ClickPoint at) { return {at.x + 20, at.y + 10}; }

}  // namespace dravo_table

// The board's points on screen for both own sides, flat and on the fixed 3D table, and the
// squares found under screen points.
#include "kv2/client/board_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using kv2::FlatGrid;

// The flat grid of the generated skin: points at 118 + 50 c, 100 + 50 r.
constexpr FlatGrid kGrid{118, 100, 50, 50};

// One row or column to map to the screen, with the coordinate expected on kGrid.
struct AxisCase {
  int ownSide;
  int index;
  float expected;
};

TEST(FlatMapping, BoardIndexToScreenFollowsTheOwnSide) {
  // Black's expected values mirror red's: column 3 is 268 for red and 368 for black. Sides 0 and 3
  // are not playing and give 0.
  const AxisCase columns[] = {{1, 0, 118}, {1, 8, 518}, {1, 3, 268}, {2, 0, 518},
                              {2, 8, 118}, {2, 3, 368}, {0, 4, 0},   {3, 4, 0}};
  for (const AxisCase& c : columns)
    EXPECT_EQ(kv2::FlatColumnToX(kGrid, c.ownSide, c.index), c.expected)
        << "side " << c.ownSide << " column " << c.index;
  const AxisCase rows[] = {{1, 0, 100}, {1, 9, 550}, {2, 0, 550}, {2, 9, 100}, {0, 0, 0}};
  for (const AxisCase& c : rows)
    EXPECT_EQ(kv2::FlatRowToY(kGrid, c.ownSide, c.index), c.expected)
        << "side " << c.ownSide << " row " << c.index;
}

struct ScreenCase {
  int ownSide;
  float coordinate;
  int expected;
};

// The pairs around 143 and 543 pin both sides of a cell edge. 92.9 still finds the first column,
// because (92.9 − 118 + 25) / 50 is just below zero and truncates to 0, while 543 gives exactly 9
// and is refused.
TEST(FlatMapping, ScreenToBoardTruncatesHalfACellOut) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const ScreenCase columns[] = {
      {1, 118, 0},    {1, 142.9f, 0}, {1, 143, 1},  {1, 93, 0},    {1, 542.9f, 8},
      {1, 543, -1},   {1, 92.9f, 0},   {1, 900, -1}, {1, -900, -1}, {1, kNaN, -1},
      {2, 93, 8},     {2, 542.9f, 0}, {2, 543, -1}, {2, 268, 5},   {0, 268, -1},
  };
  for (const ScreenCase& c : columns)
    EXPECT_EQ(kv2::FlatXToColumn(kGrid, c.ownSide, c.coordinate), c.expected)
        << "side " << c.ownSide << " x " << c.coordinate;
  // The last row ends at 100 + 9.5 × 50 = 575, which itself is already outside. For black, y = 125
  // falls in screen row 1 and so in board row 8.
  const ScreenCase rows[] = {{1, 75, 0},   {1, 574.9f, 9}, {1, 575, -1},
                             {2, 75, 9},   {2, 574.9f, 0}, {2, 125, 8}, {3, 125, -1}};
  for (const ScreenCase& c : rows)
    EXPECT_EQ(kv2::FlatYToRow(kGrid, c.ownSide, c.coordinate), c.expected)
        << "side " << c.ownSide << " y " << c.coordinate;
}

// A zero cell would divide by zero and a negative one would reverse the axis, so both find nothing
// even when the coordinate is exactly the grid's origin.
TEST(FlatMapping, AGridWithoutSizeFindsNoSquare) {
  EXPECT_EQ(kv2::FlatXToColumn(FlatGrid{118, 100, 0, 50}, 1, 118), -1);
  EXPECT_EQ(kv2::FlatYToRow(FlatGrid{118, 100, 50, -50}, 1, 100), -1);
}

TEST(Fixed3DTable, RectangleIsHalfACellBeyondTheOuterPoints) {
  hgeRect rect = kv2::Board3DRect(kv2::Fixed3DGrid());
  // Exact comparison is possible because these sums and halves have exact float values.
  EXPECT_EQ(rect.x1, 86);
  EXPECT_EQ(rect.y1, 108.5f);
  EXPECT_EQ(rect.x2, 547);
  EXPECT_EQ(rect.y2, 557.5f);
}

// A board square and its expected place on the table. (0, 0) is expected for a side that is not
// playing and for a square off the board.
struct PointCase {
  int ownSide, row, column;
  float x, y;
};

TEST(Fixed3DTable, PointsOfBothOwnSides) {
  // Row 7, column 2 for red is point 65. Row 2, column 7 for black is point 89 − 25 = 64, one
  // place to its left on the same screen row.
  const PointCase cases[] = {
      {1, 0, 0, 137, 127}, {1, 9, 8, 522, 532}, {1, 4, 4, 318, 287}, {1, 7, 2, 219, 430},
      {2, 0, 0, 522, 532}, {2, 9, 8, 137, 127}, {2, 2, 7, 168, 430}, {0, 5, 5, 0, 0},
      {1, 10, 0, 0, 0},    {2, 0, -1, 0, 0},
  };
  for (const PointCase& c : cases) {
    kv2::BoardPoint p = kv2::Grid3DPoint(kv2::Fixed3DGrid(), c.ownSide, c.row, c.column);
    EXPECT_EQ(p.x, c.x) << "side " << c.ownSide << " (" << c.row << ", " << c.column << ")";
    EXPECT_EQ(p.y, c.y) << "side " << c.ownSide << " (" << c.row << ", " << c.column << ")";
  }
}

struct PickCase {
  int ownSide;
  float x, y;
  int row, column;  // -1, -1: nothing picked
};

TEST(Fixed3DTable, PickFindsTheNearestPointWithTiesToTheLater) {
  // The tie at x = 159.5 is 22.5 from both 137 and 182 and goes to column 1, which becomes row 9,
  // column 7 for black. The mirroring therefore comes after the tie has been settled.
  const PickCase cases[] = {
      {1, 137, 127, 0, 0},
      {1, 522, 532, 9, 8},
      {1, 318, 287, 4, 4},
      {1, 159.5f, 127, 0, 1},   // halfway between columns 0 and 1: the later point
      {1, 318, 145.5f, 1, 4},   // halfway between rows 0 and 1
      {1, 86, 108.5f, 0, 0},    // the rectangle's corners
      {1, 547, 557.5f, 9, 8},
      {1, 86, 557.5f, 9, 0},
      {1, 0, 0, 0, 0},          // the screen origin lies exactly on the first bound
      {1, 1000, 1000, -1, -1},  // beyond every point's reach
      {2, 137, 127, 9, 8},
      {2, 159.5f, 127, 9, 7},
      {2, 522, 532, 0, 0},
      {2, 1000, 1000, -1, -1},
  };
  for (const PickCase& c : cases) {
    // Started at 99, a value no result can have, so that the -1 of a miss is shown to be written
    // by the call.
    int row = 99, column = 99;
    bool found = kv2::Pick3DSquare(kv2::Fixed3DGrid(), c.ownSide, c.x, c.y, &row, &column);
    EXPECT_EQ(found, c.row >= 0) << c.x << ", " << c.y;
    EXPECT_EQ(row, c.row) << "side " << c.ownSide << " at " << c.x << ", " << c.y;
    EXPECT_EQ(column, c.column) << "side " << c.ownSide << " at " << c.x << ", " << c.y;
  }
}

// The expected fractions are spelled out from the table's points. Changing a corner point or a
// row's y means changing them here too.
TEST(Fixed3DTable, LeansAndScalesFollowThePoints) {
  const kv2::Grid3D& g = kv2::Fixed3DGrid();
  std::array<float, 9> lean = kv2::Compute3DColumnAngles(g);
  EXPECT_FLOAT_EQ(lean[0], std::atan(25.0f / 405.0f));  // 137 − 112 over 532 − 127
  EXPECT_FLOAT_EQ(lean[4], 0.0f);
  EXPECT_FLOAT_EQ(lean[8], std::atan(-25.0f / 405.0f));
  std::array<float, 10> sx{}, sy{};
  kv2::Compute3DRowScales(g, sx, sy);
  EXPECT_FLOAT_EQ(sx[0], 360.0f / 477.0f);
  EXPECT_FLOAT_EQ(sx[9], 410.0f / 477.0f);
  EXPECT_FLOAT_EQ(sy[1], 37.0f / 53.0f);
  EXPECT_FLOAT_EQ(sy[9], 51.0f / 53.0f);
  // Row 0 has no row above it to measure from and repeats row 1's height scale, so exact equality
  // holds.
  EXPECT_EQ(sy[0], sy[1]);
}

}  // namespace

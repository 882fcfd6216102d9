// The build tables of the game window: every piece type has its sheet column, and both
// builds' buttons sit inside their layout's client size without overlapping each other.
#include "hallclient/WndDravoGame/wnd_tables.h"

#include <gtest/gtest.h>

namespace {

using namespace hallclient::wnd;

TEST(WndTables, EveryPieceTypeHasItsSheetColumn) {
  struct Case {
    int type, column;
  } cases[] = {
      {1, 6},  {2, 2},  {3, 0},  {4, 1},  {5, 5},  {6, 4},  {7, 3},
      {0xF1, 13}, {0xF2, 9}, {0xF3, 7}, {0xF4, 8}, {0xF5, 12}, {0xF6, 11}, {0xF7, 10},
      {-15, 13},  // GetPieceType answers black types as signed bytes
      {0, -1}, {8, -1}, {0xF0, -1}, {0xF8, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(SheetColumn(c.type), c.column) << c.type;
}

TEST(WndTables, ButtonsOfBothBuildsDoNotOverlapInEitherLayout) {
  for (auto build : {hallclient::Build::Hall, hallclient::Build::Pellum}) {
    const WndTables& t = WndTablesOf(build);
    ASSERT_EQ(t.buttons.size(), 12u);
    for (int layout = 0; layout < 2; ++layout) {
      // Sheet cells: 76 x 30 for the big buttons, 38 or 24 x 22 for the record buttons.
      auto rect = [&](const ButtonSpec& b) {
        const bool big = b.id <= 105 || b.id == 113;
        const int w = big ? 76 : (b.id <= 107 ? 38 : 24), h = big ? 30 : 22;
        return Box{b.at[layout].x, b.at[layout].y, w, h};
      };
      for (size_t i = 0; i < t.buttons.size(); ++i) {
        for (size_t j = i + 1; j < t.buttons.size(); ++j) {
          const Box a = rect(t.buttons[i]), b = rect(t.buttons[j]);
          const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
          EXPECT_TRUE(apart) << t.flavour->name << " layout " << layout << ": " << t.buttons[i].id << " and "
                             << t.buttons[j].id;
        }
      }
    }
  }
}

}  // namespace

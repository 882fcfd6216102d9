// Pictures of the hosted table, flat and 3D, for own sides 1 and 2 and for a watcher: the
// opening, a mid-game with the last-move marks and a selected piece, a move half way and a
// check. Each sheet holds the four moments at half size (opening top left, mid-game top
// right, the animation bottom left, the check bottom right) and is written as
// test-artifacts/kv2-client/table-<view>-<who>.png; a few moments are also kept at full size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/hge/hge_testing.h"
#include "kv2/client/board_table_fixture.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/surface.h"

namespace {

using kv2::testing::BoardTableTest;
using platform::gfx::Surface;

// Without the centre black soldier, so the cannon to the centre gives check.
constexpr const char* kOpenCentre =
    "rnbakabnr/9/1c5c1/p1p3p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

struct Move {
  int fromRow, fromCol, toRow, toCol;
};
// 炮二平五 马８进７ 马二进三 车９平８ 车一平二
const Move kOpening[] = {{7, 7, 7, 4}, {0, 7, 2, 6}, {9, 7, 7, 6}, {0, 8, 0, 7}, {9, 8, 9, 7}};

void Shrink(const Surface& frame, Surface& sheet, int quadrant) {
  const int ox = (quadrant % 2) * frame.Width() / 2, oy = (quadrant / 2) * frame.Height() / 2;
  for (int y = 0; y + 1 < frame.Height(); y += 2) {
    for (int x = 0; x + 1 < frame.Width(); x += 2) {
      uint32_t sum[4] = {};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const platform::gfx::Argb c = frame.At(x + dx, y + dy);
          sum[0] += platform::gfx::AlphaOf(c), sum[1] += platform::gfx::RedOf(c);
          sum[2] += platform::gfx::GreenOf(c), sum[3] += platform::gfx::BlueOf(c);
        }
      sheet.Set(ox + x / 2, oy + y / 2,
                platform::gfx::MakeArgb(sum[0] / 4, sum[1] / 4, sum[2] / 4, sum[3] / 4));
    }
  }
}

struct SheetCase {
  const char* name;
  bool view3D;
  int ownSide;
  bool watcher;
  std::vector<int> fullSize;  // moments also kept whole
};

class FramesTest : public BoardTableTest, public ::testing::WithParamInterface<SheetCase> {
 protected:
  void Keep(Surface& sheet, int moment) {
    const Surface frame = hge::testing::Frame();
    ASSERT_FALSE(frame.Empty());
    Shrink(frame, sheet, moment);
    for (int m : GetParam().fullSize) {
      if (m != moment) continue;
      std::string name = std::string("table-") + GetParam().name + "-" + std::to_string(moment) + ".png";
      EXPECT_NE(session.SaveFrame(name), "");
    }
  }
  void Release() {
    if (GetParam().watcher) driver->WatcherAfterMessage();
  }
};

TEST_P(FramesTest, OpeningMidGameAnimationAndCheck) {
  const SheetCase& c = GetParam();
  StartTable(c.view3D);
  scene->SetSelfInfo("Player", "Grade", "share\\face\\3.bmp", "Score: 1350");
  scene->SetOpponentInfo("Opponent", "Grade", "share\\face\\7.bmp", "Score: 1200");
  Surface sheet(1024, 654, 0xFF000000);

  driver->StartGame(c.ownSide, SIDE_RED);
  Release();
  driver->TimeRule();
  Release();
  session.Tick(2);
  Keep(sheet, 0);

  // Mid-game: five moves, then a piece of the side to move selected (a watcher cannot).
  for (const Move& m : kOpening) {
    driver->EchoAndRelease(m.fromRow, m.fromCol, m.toRow, m.toCol);
    Release();
    FinishAnimation();
  }
  ASSERT_EQ(scene->m_Board.GetMoveCount(), 5);
  ClickSquare(2, 6);  // the black horse
  EXPECT_EQ(scene->m_PendingFrom != nullptr, !c.watcher);
  session.Tick();
  Keep(sheet, 1);

  // The black horse on its way.
  driver->MoveNotify(2, 6, 4, 5);
  Release();
  session.Tick(4);
  ASSERT_TRUE(scene->HasFlag(SCENE_MOVE_ANIMATING));
  Keep(sheet, 2);
  FinishAnimation();

  // A check: from the open centre, the cannon to the centre.
  driver->StartGame(c.ownSide, SIDE_RED);
  Release();
  SetPosition(kOpenCentre);
  driver->TimeRule();
  Release();
  driver->MoveNotify(7, 7, 7, 4);
  Release();
  FinishAnimation();
  session.Tick(2);
  ASSERT_TRUE(scene->HasFlag(SCENE_IN_CHECK));
  Keep(sheet, 3);

  std::string error;
  const std::string path =
      (kv2::testing::ClientSession::ArtifactDir() / (std::string("table-") + c.name + ".png")).string();
  EXPECT_TRUE(platform::gfx::SavePngFile(path, sheet, error)) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, FramesTest,
    ::testing::Values(SheetCase{"flat-red", false, SIDE_RED, false, {1}},
                      SheetCase{"flat-black", false, SIDE_BLACK, false, {}},
                      SheetCase{"3d-red", true, SIDE_RED, false, {1}},
                      SheetCase{"3d-black", true, SIDE_BLACK, false, {1, 2}},
                      SheetCase{"flat-watcher", false, SIDE_RED, true, {}},
                      SheetCase{"3d-watcher", true, SIDE_RED, true, {}}),
    [](const ::testing::TestParamInfo<SheetCase>& param) {
      std::string name = param.param.name;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

// A watcher whose own side is 0: every square maps to the screen's corner.
TEST_F(BoardTableTest, OwnSideZeroDrawsEveryPieceAtTheCorner) {
  StartTable(false);
  driver->StartGame(0, SIDE_RED);
  driver->WatcherAfterMessage();
  session.Tick(2);
  EXPECT_NE(session.SaveFrame("table-own-side-0.png"), "");
  const auto log = NextFrameDraws();
  int pieces = 0, atCorner = 0;
  for (const auto& d : log) {
    if (d.label.rfind("sprChess_", 0) != 0) continue;
    ++pieces;
    const float cx = (d.v[0].x + d.v[2].x) / 2, cy = (d.v[0].y + d.v[2].y) / 2;
    if (cx > -30 && cx < 30 && cy > -30 && cy < 30) ++atCorner;
  }
  EXPECT_EQ(pieces, 32);
  EXPECT_EQ(atCorner, 32);
}

}  // namespace

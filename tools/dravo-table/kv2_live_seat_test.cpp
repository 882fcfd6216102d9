// The live seat under Xvfb: dravo-kv2's table in a real SDL2 window on the real clock, against
// the live robot; a person's click (mouse events of the SDL window) on red's cannon and then
// on its target makes the first move, which the server relays and the robot answers.
#include "tools/dravo-table/kv2_live_seat.h"

#include <gtest/gtest.h>

#include <SDL_events.h>

#include "hosts/kerrowv2/sim/board_points.h"
#include "platform/live/live_window.h"
#include "platform/win/window.h"
#include "tools/dravo-table/table_host.h"
#include "tools/dravo-table/testing/live_seat_steps.h"

namespace dravo_table {
namespace {

using namespace std::chrono_literals;

using LiveSeat = testing::LiveSeatTest;
using testing::StepUntil;
using testing::Wait;

// A click at a board point, as SDL gives it.
void ClickPoint(Kv2LiveTable& live, int row, int column) {
  kerrowv2::sim::BoardGrid grid;
  ASSERT_TRUE(kerrowv2::sim::ReadBoardGrid(live.Sim().RunFolder(), grid));
  POINT point = kerrowv2::sim::BoardPoint(grid, row, column, 1);
  ClientToScreen(live.Sim().EngineWindow(), &point);
  POINT origin{0, 0};
  ClientToScreen(live.Sim().GameWindow(), &origin);
  testing::SdlClick(live, point.x - origin.x, point.y - origin.y);
}

TEST_F(LiveSeat, AClickInTheLiveWindowMakesTheFirstMove) {
  std::string error;
  ASSERT_TRUE(StartTable(Client::Kv2, &error)) << error;
  Kv2LiveTable live(*link, plan);
  ASSERT_TRUE(live.Open(&error)) << error;
  ASSERT_NE(live.Window(), nullptr);
  ASSERT_TRUE(StepUntil(live, [&] { return live.Game().OwnTurn(); }, 10s)) << "the board never opened for red";
  Wait(live, 300ms);  // the time rule is pumped into the client
  ClickPoint(live, 7, 7);  // h2
  ClickPoint(live, 7, 4);  // e2
  ASSERT_TRUE(StepUntil(live, [&] { return live.Game().Plies() >= 2; }, 10s))
      << "plies " << live.Game().Plies() << " " << live.Game().Report().failure;
  const PlyRecord& first = live.Game().Report().record[0];
  EXPECT_EQ(table::ToString(first.move), "h2e2");
  EXPECT_EQ(first.notation, "炮二平五");
  EXPECT_EQ(live.Game().Report().record[1].side, table::Side::Black);  // the robot answered
  EXPECT_TRUE(live.Game().Report().failure.empty()) << live.Game().Report().failure;
  // What the person sees: the SDL window's pixels after the two moves.
  Wait(live, 600ms);
  EXPECT_EQ(testing::KeepShown(live, "live-first-move.png").Width(), 1024);
  live.Close();
}

}  // namespace
}  // namespace dravo_table

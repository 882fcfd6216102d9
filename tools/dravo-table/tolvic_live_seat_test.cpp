// The tolvic live seat under Xvfb: dravo-tolvic's table in a real SDL2 window on the real
// clock, against the live robot. A person's clicks (mouse events of the SDL window) press
// Start, then red's cannon and its target; the server relays the move and the robot answers.
// Closing the window before the tenth ply leaves the table without a question.
#include "tools/dravo-table/tolvic_live_seat.h"

#include <gtest/gtest.h>

#include <SDL_events.h>

#include "platform/live/live_window.h"
#include "platform/win/window.h"
#include "tolvic/board/board_wnd.h"
#include "tools/dravo-table/table_host.h"
#include "tools/dravo-table/testing/live_seat_steps.h"

namespace dravo_table {
namespace {

using namespace std::chrono_literals;

using TolvicLiveSeat = testing::LiveSeatTest;
using testing::StepUntil;
using testing::Wait;

// A press and a release at a point of `window` (client coordinates), as SDL gives them.
void ClickAt(TolvicLiveTable& live, HWND window, POINT point) {
  ClientToScreen(window, &point);
  POINT origin{0, 0};
  ClientToScreen(live.Table().TableHandle(), &origin);
  testing::SdlClick(live, point.x - origin.x, point.y - origin.y);
}

void ClickSquare(TolvicLiveTable& live, int file, int rank) {
  HWND board = GetDlgItem(live.Table().ViewHandle(), 1057);
  const tolvic::BoardGeometry g = tolvic::GeometryFor(GetSystemMetrics(SM_CXMAXIMIZED), false);
  ClickAt(live, board,
          POINT{g.originX + file * g.cellWidth + g.cellWidth / 2, g.originY + rank * g.cellHeight + g.cellHeight / 2});
}

TEST_F(TolvicLiveSeat, ClicksInTheLiveWindowStartTheGameAndMakeTheFirstMove) {
  std::string error;
  ASSERT_TRUE(StartTable(Client::Tolvic, &error)) << error;
  TolvicLiveTable live(*link, plan);
  ASSERT_TRUE(live.Open(&error)) << error;
  ASSERT_NE(live.Window(), nullptr);
  HWND start = GetDlgItem(live.Table().ViewHandle(), 1003);
  ASSERT_TRUE(StepUntil(live, [&] { return live.Table().Self() && live.Table().Self()->Info().state == 3; }, 10s))
      << "the person was never seated";
  RECT r{};
  GetClientRect(start, &r);
  ClickAt(live, start, POINT{r.right / 2, r.bottom / 2});  // 开始
  ASSERT_TRUE(StepUntil(live, [&] { return live.Playing() && live.OwnTurn(); }, 10s)) << "the game never started";
  ClickSquare(live, 7, 7);  // red's cannon on h2, red at the bottom
  ClickSquare(live, 4, 7);  // to e2
  ASSERT_TRUE(StepUntil(live, [&] { return live.Report().record.size() >= 2; }, 10s))
      << "plies " << live.Report().record.size() << " " << live.Report().failure;
  const PlyRecord& first = live.Report().record[0];
  EXPECT_EQ(table::ToString(first.move), "h2e2");
  EXPECT_EQ(first.notation, "炮二平五");
  EXPECT_EQ(live.Report().record[1].side, table::Side::Black);  // the robot answered
  // What the person sees: the SDL window's pixels after the two moves.
  Wait(live, 300ms);
  EXPECT_EQ(testing::KeepShown(live, "tolvic-live-first-move.png").Width(), 710);
  // Closing the window: two plies cost nothing, so the client lets the person go.
  SDL_Event close{};
  close.window = SDL_WindowEvent{SDL_WINDOWEVENT, 0, live.Window()->SdlWindowId(), SDL_WINDOWEVENT_CLOSE, 0, 0, 0, 0, 0};
  SDL_PushEvent(&close);
  bool stepping = true;
  for (const auto until = std::chrono::steady_clock::now() + 2s; stepping && std::chrono::steady_clock::now() < until;)
    stepping = live.Step();
  EXPECT_FALSE(stepping) << "the table stayed after its window was closed";
  EXPECT_TRUE(live.Report().failure.empty()) << live.Report().failure;
  live.Close();
}

}  // namespace
}  // namespace dravo_table

/*
 * Times the board scene on a hosted table, once as whole session ticks and once as the render pass
 * alone. Both benchmarks build a Table, which writes the settings, starts the session, plays ten
 * moves and sets ok only if all of them were counted. They skip when ok is false, and may start an
 * endless animation before timing. Each runs flat and 3D, still and animating.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include "kv2/client/board_scene.h"
#include "kv2/client/client_state.h"
#include "kv2/client/frame_loop.h"
#include "kv2/client/testing/client_session.h"
#include "kv2/client/testing/scene_driver.h"

namespace {

using kv2::testing::ClientSession;
using kv2::testing::SceneDriver;

// A hosted table in the middle of a game: ten moves played, a piece selected, names and
// faces in the panels; optionally a move that keeps animating.
struct Table {
  // Every early return leaves ok false, so callers must test it before touching scene or driver.
  explicit Table(bool view3D) {
    if (!session.skin.Ok()) return;
    // Written before Start(), and the temporary stream closes at the end of the statement, so the
    // session starts with a complete file.
    std::ofstream(session.skin.Root() / "Skin" / "Dravo" / "Setup.ini", std::ios::trunc)
        << "[GAMESETUP]\nENABLESOUND=0\nENABLEMUSIC=0\nENABLE3DBOARD=" << (view3D ? 1 : 0) << "\n";
    if (!session.Start() || (scene = GetBoardScene()) == nullptr) return;
    driver = std::make_unique<SceneDriver>(scene);
    driver->StartGame(SIDE_RED, SIDE_RED);
    driver->TimeRule();
    scene->SetSelfInfo("Player", "Grade", "share\\face\\3.bmp", "Score: 1350");
    scene->SetOpponentInfo("Opponent", "Grade", "share\\face\\7.bmp", "Score: 1200");
    const int moves[][4] = {{7, 7, 7, 4}, {0, 7, 2, 6}, {9, 7, 7, 6}, {0, 8, 0, 7}, {9, 8, 9, 7},
                            {3, 6, 4, 6}, {6, 6, 5, 6}, {0, 1, 2, 2}, {9, 1, 7, 2}, {0, 0, 0, 1}};
    for (const auto& m : moves) {
      driver->EchoAndRelease(m[0], m[1], m[2], m[3]);
      // Lets each move's animation finish before the next is played; the limit of 20 ticks keeps a
      // stuck animation from hanging the setup.
      for (int i = 0; i < 20 && scene->HasFlag(SCENE_MOVE_ANIMATING); ++i) session.Tick();
    }
    scene->m_PendingFrom = &scene->m_Board.m_Cells[9][0];
    ok = scene->m_Board.GetMoveCount() == 10;
  }
  // Needs a table that is ok. The huge move time is set before the move is sent, so its animation
  // outlasts the run. It moves the piece that the first of the ten moves put on 7, 4.
  void KeepAnimating() {
    scene->m_Layout.Chess_Move_Time = 1e9f;
    driver->MoveNotify(7, 4, 3, 4);
  }
  ClientSession session;
  CBoardScene* scene = nullptr;
  // Declared after session, so it is destroyed first.
  std::unique_ptr<SceneDriver> driver;
  bool ok = false;
};

void BM_TableFrame(benchmark::State& state) {
  Table table(state.range(0) != 0);
  if (!table.ok) return state.SkipWithError("no table");
  if (state.range(1) != 0) table.KeepAnimating();
  for (auto _ : state) table.session.Tick();
  state.SetLabel(std::string(state.range(0) ? "3D" : "flat") + (state.range(1) ? ", animating" : ""));
}
BENCHMARK(BM_TableFrame)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// The drawing alone: the render pass of the window stack.
void BM_TableRender(benchmark::State& state) {
  Table table(state.range(0) != 0);
  if (!table.ok) return state.SkipWithError("no table");
  if (state.range(1) != 0) table.KeepAnimating();
  // One untimed tick follows the setup; the loop then repeats the drawing with no further ticks.
  table.session.Tick();
  for (auto _ : state) RenderFrame();
  state.SetLabel(std::string(state.range(0) ? "3D" : "flat") + (state.range(1) ? ", animating" : ""));
}
BENCHMARK(BM_TableRender)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

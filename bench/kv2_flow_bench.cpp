// A master game through the hosted kv2 client: the own moves sent as the scene sends them,
// the other side's relayed by the scripted server, every message through the client's
// dispatch and handlers; with a frame after every message (each move animated to its commit)
// or all messages of the game in one tick; and the game's record written.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include "kv2/client/board_scene.h"
#include "kv2/client/client_logic.h"
#include "kv2/client/client_state.h"
#include "kv2/client/testing/client_session.h"
#include "kv2/client/testing/scripted_server.h"
#include "platform/files/path_map.h"
#include "testsupport/master_games.h"

namespace {

using kv2::testing::ClientSession;
using kv2::testing::ScriptedKv2Server;

const testsupport::MasterGame* FirstGame() {
  static const auto games = testsupport::LoadMasterGames(testsupport::MasterGamesPath());
  return games && !games->empty() ? &games->front() : nullptr;
}

// A hosted table playing red against the scripted server.
struct Table {
  Table() {
    if (!session.skin.Ok()) return;
    std::ofstream(session.skin.Root() / "Skin" / "Dravo" / "Setup.ini", std::ios::trunc)
        << "[GAMESETUP]\nENABLESOUND=0\nENABLEMUSIC=0\nENABLE3DBOARD=0\n";
    if (!session.Start() || (scene = GetBoardScene()) == nullptr) return;
    server = std::make_unique<ScriptedKv2Server>(session.services, SIDE_RED);
    session.Tick();
    ok = true;
  }
  // Plays the game; with `frames` one tick after every move and ticks until it committed.
  bool PlayGame(const testsupport::MasterGame& game, bool frames) {
    server->StartGame();
    session.Tick();
    for (size_t i = 0; i < game.moves.size(); ++i) {
      const auto& m = game.moves[i];
      if (i % 2 == 0) {
        const BoardCell from = server->Board().Cell(m.fromRow, m.fromCol);
        const BoardCell to = server->Board().Cell(m.toRow, m.toCol);
        CClientLogic::SendMove(&from, &to);
      } else if (!server->PlayOpponentMove(m.fromRow, m.fromCol, m.toRow, m.toCol)) {
        return false;
      }
      if (frames) {
        session.Tick();
        for (int t = 0; t < 50 && scene->HasFlag(SCENE_MOVE_ANIMATING); ++t) session.Tick();
      }
    }
    session.Tick();
    session.Tick(30);
    return scene->m_Board.GetMoveCount() == static_cast<int>(game.moves.size());
  }
  ClientSession session;
  CBoardScene* scene = nullptr;
  std::unique_ptr<ScriptedKv2Server> server;
  bool ok = false;
};

void BM_MasterGameThroughTheClient(benchmark::State& state) {
  const auto* game = FirstGame();
  if (game == nullptr) return state.SkipWithError("no master games");
  Table table;
  if (!table.ok) return state.SkipWithError("no table");
  const bool frames = state.range(0) != 0;
  for (auto _ : state) {
    if (!table.PlayGame(*game, frames)) return state.SkipWithError("the game did not go through");
  }
  state.counters["plies"] = static_cast<double>(game->moves.size());
  state.SetLabel(frames ? "a frame after every message" : "all messages in one tick");
}
BENCHMARK(BM_MasterGameThroughTheClient)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_WriteMasterGameRecord(benchmark::State& state) {
  const auto* game = FirstGame();
  if (game == nullptr) return state.SkipWithError("no master games");
  Table table;
  if (!table.ok || !table.PlayGame(*game, false)) return state.SkipWithError("no game");
  const std::string path =
      platform::files::ToWindowsName((table.session.skin.Root() / "bench.mxq").string());
  for (auto _ : state) {
    if (!table.scene->WriteGameRecord(path.c_str())) return state.SkipWithError("not written");
  }
  state.counters["plies"] = static_cast<double>(game->moves.size());
}
BENCHMARK(BM_WriteMasterGameRecord)->Unit(benchmark::kMillisecond);

}  // namespace

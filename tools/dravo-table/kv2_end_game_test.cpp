// Whole master games through the KerrowV2 end on the in-process queue, with two raw hosts and
// a watcher: every ply goes to all as 309 (its cells as the kv2 client's own board model has
// them, and a legal move by the client's rules) and then 307; after the last move the side
// to move resigns and everyone gets the game over and the stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "hosts/kerrowv2/server/testing/end_table.h"
#include "kv2/client/board_model.h"
#include "kv2/client/game_messages.h"
#include "kv2/client/game_msg_senders.h"
#include "kv2/client/testing/game_services_stub.h"
#include "testsupport/master_games.h"

namespace kerrowv2::server {
namespace {

using testing::EndTable;

// What one of the kv2 client's senders sends, passed on as its host would.
void FromClient(EndTable& t, std::size_t host, void (*sender)(IGameServices*)) {
  kv2::testing::GameServicesStub services;
  sender(&services);
  for (const kv2::testing::SentGameMessage& m : services.sent) t.Game(host, m.subType, m.payload);
}

std::string CellText(const BoardCell& c) {
  return "r" + std::to_string(c.row) + "c" + std::to_string(c.column) + ":" + std::to_string(c.side) + "/" +
         std::to_string(c.type);
}

// Plays `game` and answers a failure text, empty when every ply and the end were as expected.
std::string PlayThrough(const testsupport::MasterGame& game) {
  EndTable t;
  const std::size_t red = t.AddHost(0, 1001, "red");
  const std::size_t black = t.AddHost(1, 1002, "black");
  const std::size_t watcher = t.AddHost(-1, 1003, "watcher");
  t.StartGame(red, black);
  t.Lines(watcher);
  CBoardModel model;  // the client's board, kept by the client's rules
  model.NewGame(SIDE_RED, 1200, 60, 30);
  for (std::size_t ply = 0; ply < game.moves.size(); ++ply) {
    const testsupport::CoordMove& m = game.moves[ply];
    const int side = ply % 2 == 0 ? SIDE_RED : SIDE_BLACK;
    const std::string prefix = "306/309 side " + std::to_string(side) + " " +
                               CellText(model.Cell(m.fromRow, m.fromCol)) + " " + CellText(model.Cell(m.toRow, m.toCol));
    const int code = model.CheckMove(m.fromRow, m.fromCol, m.toRow, m.toCol);
    if (code < 0) return "ply " + std::to_string(ply + 1) + " refused by the client's rules: " + std::to_string(code);
    model.MovePiece(m.fromRow, m.fromCol, m.toRow, m.toCol);
    model.m_SideToMove = OpponentOf(side);
    t.Move(side == SIDE_RED ? red : black, game.moveTexts[ply].c_str());
    for (std::size_t host : {red, black, watcher}) {
      const std::vector<std::string> lines = t.Lines(host);
      if (lines.size() != 2 || lines[0].rfind(prefix + " clocks", 0) != 0 || lines[1].rfind("306/307 clocks", 0) != 0)
        return "ply " + std::to_string(ply + 1) + " " + game.moveTexts[ply] + ": host " + std::to_string(host) +
               " got " + (lines.empty() ? std::string("nothing") : lines[0]) + ", expected " + prefix;
    }
  }
  const bool redToMove = game.moves.size() % 2 == 0;
  FromClient(t, redToMove ? red : black, SendResign);
  const std::string over = redToMove ? "306/306 result 2 red -1 black 1" : "306/306 result 1 red 1 black -1";
  for (std::size_t host : {red, black, watcher}) {
    const std::vector<std::string> lines = t.Lines(host);
    if (lines.size() < 2 || lines[0] != over || lines[1] != "304 table 1")
      return "host " + std::to_string(host) + " at the end got " + (lines.empty() ? "nothing" : lines[0]);
  }
  return {};
}

std::string GamesPath() {
  const char* path = std::getenv("DRAVO_MASTER_GAMES");
  return path ? path : testsupport::MasterGamesPath();
}

TEST(KerrowV2EndGames, TheFirstAndTheLongestMasterGamePlayThrough) {
  const auto games = testsupport::LoadMasterGames(GamesPath());
  if (!games || games->empty()) GTEST_SKIP() << "no master games at " << GamesPath();
  const auto longest = std::max_element(games->begin(), games->end(), [](const auto& a, const auto& b) {
    return a.moves.size() < b.moves.size();
  });
  for (const testsupport::MasterGame* g : {&games->front(), &*longest}) {
    ASSERT_FALSE(g->moves.empty());
    EXPECT_EQ(PlayThrough(*g), "") << g->event << " (" << g->moves.size() << " plies)";
  }
}

}  // namespace
}  // namespace kerrowv2::server

// Every move of the master-game collection is a legal local move, and the history and clocks
// add up at the end of each game.
#include <gtest/gtest.h>

#include <cstring>

#include "kv2/client/board_model.h"
#include "kv2/client/testing/fake_tick.h"
#include "testsupport/master_games.h"

namespace {

// Plays each game through a fresh model under a fake clock, then compares the model's history,
// clocks and board with what the move list implies.
TEST(MasterGames, EveryMoveIsAcceptedAndTheGameAddsUp) {
  auto games = testsupport::LoadMasterGames(testsupport::MasterGamesPath());
  if (!games) GTEST_SKIP() << "master games not found at " << testsupport::MasterGamesPath();
  ASSERT_FALSE(games->empty());
  kv2::testing::FakeTick tick;
  size_t moves = 0;
  for (size_t g = 0; g < games->size(); ++g) {
    const auto& game = (*games)[g];
    CBoardModel model;
    model.NewGame(SIDE_RED, 3600, 120, 60);
    int perSide[3] = {0, 0, 0};
    for (size_t i = 0; i < game.moves.size(); ++i) {
      const auto& m = game.moves[i];
      // Read before the move, because an accepted move can pass the turn.
      int mover = model.m_SideToMove;
      tick.Advance(1000);  // every move takes one second
      int code = model.MakeMove(m.fromRow, m.fromCol, m.toRow, m.toCol);
      ASSERT_TRUE(code == 0 || code == 1)
          << "game " << g + 1 << " move " << i + 1 << " " << game.moveTexts[i] << " code " << code;
      ++perSide[mover];
    }
    moves += game.moves.size();
    const GameStateRecord& state = model.GetGameState();
    ASSERT_EQ(state.moves.size(), game.moves.size());
    EXPECT_EQ(model.m_ReplayPos, static_cast<int>(game.moves.size()));
    // The side to move is checked only while no result is set; red moves first, so an even number
    // of moves leaves red to move.
    if (model.m_Result[0] == 0) {
      EXPECT_EQ(model.m_SideToMove, game.moves.size() % 2 == 0 ? SIDE_RED : SIDE_BLACK);
    }
    // The size check above lets one index serve both lists.
    for (size_t i = 0; i < state.moves.size(); ++i) {
      const MoveRecord& r = state.moves[i];
      ASSERT_EQ(r.from.row, game.moves[i].fromRow);
      ASSERT_EQ(r.to.column, game.moves[i].toCol);
      ASSERT_EQ(r.from.side, i % 2 == 0 ? SIDE_RED : SIDE_BLACK);
      ASSERT_EQ(r.elapsedSeconds, 1u);
    }
    // Each move costs its mover one second: after five moves red has 3597 left and black 3598.
    EXPECT_EQ(state.clocks[CLOCK_GAME + SIDE_RED], 3600 - perSide[SIDE_RED]) << "game " << g + 1;
    EXPECT_EQ(state.clocks[CLOCK_GAME + SIDE_BLACK], 3600 - perSide[SIDE_BLACK]);
    EXPECT_EQ(state.clocks[CLOCK_STEP + SIDE_RED], 120);
    EXPECT_EQ(state.clocks[CLOCK_LIMIT + SIDE_BLACK], 60);
    // Replaying the history from the start gives the same board.
    CBoardModel replay;
    replay.CopyAll(model);
    // Going to the start first makes the copied board change, so the comparison tests the replay
    // and not just the copy.
    replay.GotoMove(0);
    replay.GotoMove(-1);
    ASSERT_EQ(std::memcmp(replay.m_Cells, model.m_Cells, sizeof model.m_Cells), 0);
  }
  // Guards against a collection that loads but holds too few moves to mean much.
  EXPECT_GT(moves, 50000u);
}

}  // namespace

// The master games played through the boards of both players: every move is legal, both
// boards name it alike, and the repetition rules (move-pattern counters, not repeated
// positions) refuse only the moves listed here. On every position of the games the move test
// agrees with the whole-board check test.
#include <gtest/gtest.h>

#include <sstream>

#include "testsupport/master_games.h"
#include "tolvic/board/piece_rules.h"
#include "tolvic/board/testing/board_setup.h"
#include "tolvic/board/testing/recorders.h"

namespace tolvic {
namespace {

using testing::RecordingOwner;
using testing::ScriptedPrompts;

// A move the player's own board would not let the player make.
struct Judgement {
  int game;  // 1-based, in file order
  int ply;   // 1-based
  std::string move;
  std::string verdict;  // the box (caption|text) or "question" for the draw question

  bool operator==(const Judgement&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Judgement& j) {
  return out << "{" << j.game << ", " << j.ply << ", \"" << j.move << "\", \"" << j.verdict
             << "\"}";
}

struct Seat {
  CBoardCore board;
  RecordingOwner owner;
  ScriptedPrompts prompts;
  explicit Seat(int own) {
    board.m_OwnSide = own;
    board.Reset();
    board.m_PlayMode = kModePlaying;
    board.SetOwner(&owner);
    board.SetPrompts(&prompts);
  }
  testing::ScreenMove Screen(const testsupport::CoordMove& m) const {
    auto from = testing::ToScreen(board, m.fromRow, m.fromCol);
    auto to = testing::ToScreen(board, m.toRow, m.toCol);
    return {from.file, from.rank, to.file, to.rank};
  }
};

// Plays every game; returns the judgements and adds a failure for any illegal move.
std::vector<Judgement> PlayAll(const std::vector<testsupport::MasterGame>& games) {
  std::vector<Judgement> out;
  for (size_t g = 0; g < games.size(); ++g) {
    Seat seats[2] = {Seat(0), Seat(1)};
    for (size_t ply = 0; ply < games[g].moves.size(); ++ply) {
      const auto& move = games[g].moves[ply];
      const int side = static_cast<int>(ply % 2);
      Seat& mover = seats[side];
      Seat& other = seats[1 - side];
      const auto m = mover.Screen(move);
      if (!mover.board.CheckMove(m.fromFile, m.fromRank, m.toFile, m.toRank, 0, 0)) {
        ADD_FAILURE() << "game " << g + 1 << " ply " << ply + 1 << " " << games[g].moveTexts[ply]
                      << " refused as illegal";
        break;
      }
      // Both players' boards name the move alike.
      const auto r = other.Screen(move);
      std::string moverText, otherText;
      mover.board.FormatMove(m.fromFile, m.fromRank, m.toFile, m.toRank, moverText);
      other.board.FormatMove(r.fromFile, r.fromRank, r.toFile, r.toRank, otherText);
      if (moverText != otherText) {
        ADD_FAILURE() << "game " << g + 1 << " ply " << ply + 1 << " named "
                      << testing::Utf8(moverText) << " and " << testing::Utf8(otherText);
      }
      const size_t boxes = mover.prompts.boxes.size();
      const size_t questions = mover.prompts.questions.size();
      mover.prompts.answers.push_back(testing::Answer::kAgree);
      if (!mover.board.MakeLocalMove(m.fromFile, m.fromRank, m.toFile, m.toRank)) {
        // Refused: record it and make the move anyway so that the game goes on.
        out.push_back({static_cast<int>(g + 1), static_cast<int>(ply + 1), games[g].moveTexts[ply],
                       mover.prompts.boxes.size() > boxes ? mover.prompts.boxes.back() : "?"});
        mover.board.CommitLocalMove(m.fromFile, m.fromRank, m.toFile, m.toRank);
      } else if (mover.prompts.questions.size() > questions) {
        out.push_back({static_cast<int>(g + 1), static_cast<int>(ply + 1), games[g].moveTexts[ply],
                       "question"});
      }
      mover.prompts.answers.clear();
      if (!other.board.ApplyRemoteMove(other.board.At(r.fromFile, r.fromRank), r.fromFile,
                                       r.fromRank, r.toFile, r.toRank, 0)) {
        ADD_FAILURE() << "game " << g + 1 << " ply " << ply + 1 << " " << games[g].moveTexts[ply]
                      << " refused on the opponent's board";
        break;
      }
    }
  }
  return out;
}

TEST(MasterGames, EveryMoveIsLegalAndTheRepetitionRulesRefuseOnlyThese) {
  auto games = testsupport::LoadMasterGames(testsupport::MasterGamesPath());
  if (!games) GTEST_SKIP() << "master games not found at " << testsupport::MasterGamesPath();
  ASSERT_EQ(games->size(), 1125u);
  const char kCheckChase[] = "错误|不允许走这步----一将一捉违例!";
  // Shuttles of both sides (the player is asked whether to draw; the answer was "agree"),
  // and two checks alternating with attacks, which the one-check-one-chase counter refuses.
  const std::vector<Judgement> expected = {
      {198, 58, "h8g8", "question"},   {553, 117, "c9c8", kCheckChase},
      {700, 162, "g0g1", kCheckChase}, {1073, 45, "d3b3", "question"},
      {1073, 46, "c7b5", "question"},  {1073, 47, "b3d3", "question"},
      {1073, 48, "b5c7", "question"},  {1073, 49, "d3b3", "question"},
      {1073, 50, "c7b5", "question"},  {1073, 51, "b3d3", "question"},
      {1073, 52, "b5c7", "question"},  {1073, 53, "d3b3", "question"},
  };
  EXPECT_EQ(PlayAll(*games), expected);
}

// The move test skips the whole-board check test where the move cannot have changed it; on
// every position of the games, for every move a piece's rule allows, its answer must be that
// of the whole-board test.
TEST(MasterGames, MoveTestAgreesWithTheWholeBoardCheckTest) {
  auto games = testsupport::LoadMasterGames(testsupport::MasterGamesPath());
  if (!games) GTEST_SKIP() << "master games not found at " << testsupport::MasterGamesPath();
  size_t judged = 0;
  for (int own = 0; own < 2; ++own) {
    for (size_t g = 0; g < games->size(); ++g) {
      CBoardCore board;
      board.m_OwnSide = own;
      board.Reset();
      for (const auto& move : (*games)[g].moves) {
        for (int from = 0; from < kSquares; ++from) {
          const uint8_t piece = board.m_Board[from];
          if (!IsPiece(piece) || ColourOf(piece) != board.m_SideToMove) continue;
          for (int to = 0; to < kSquares; ++to) {
            const int f = from / 10, r = from % 10, tf = to / 10, tr = to % 10;
            const uint8_t target = board.m_Board[to];
            if (IsPiece(target) && ColourOf(target) == ColourOf(piece)) continue;
            if (!CheckKindRule(KindOf(piece), board.m_Board, own, piece, f, r, tf, tr)) continue;
            BoardSquares after = board.m_Board;
            after[to] = piece;
            after[from] = kEmpty;
            const int expected = IsInCheck(after, own, 1 - ColourOf(piece)) ? 0 : 1;
            ASSERT_EQ(board.CheckMove(f, r, tf, tr, 0, 0), expected)
                << "game " << g + 1 << " own " << own << " " << f << r << "-" << tf << tr;
            ++judged;
          }
        }
        const auto from = testing::ToScreen(board, move.fromRow, move.fromCol);
        const auto to = testing::ToScreen(board, move.toRow, move.toCol);
        board.MovePiece(from.file, from.rank, to.file, to.rank);
        board.ToggleSide();
      }
    }
  }
  EXPECT_GT(judged, 1000000u);
}

}  // namespace
}  // namespace tolvic

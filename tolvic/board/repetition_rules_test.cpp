// The repetition rules on scripted games: each rule just below and at its threshold.
#include <gtest/gtest.h>

#include "tolvic/board/testing/board_game.h"

namespace tolvic {
namespace {

using testing::Answer;
using testing::BoardGame;
using testing::ToScreen;

const char kLongCheck[] = "错误|不允许走这步----长将违例!";
const char kLongChase[] = "错误|不允许走这步----长捉违例!";
const char kUnchanging[] = "错误|不能这样走----长不变违例!";
const char kUnchangingChecks[] = "错误|不允许走这步----违例!";
const char kCheckChase[] = "错误|不允许走这步----一将一捉违例!";
const char kDrawQuestion[] = "如果走这步则双方长不变判和，真的要这样走吗？";

std::vector<std::string> Repeat(const std::vector<std::string>& cycle, size_t count,
                                const std::vector<std::string>& prefix = {}) {
  std::vector<std::string> out = prefix;
  for (size_t i = 0; out.size() < count; ++i) out.push_back(cycle[i % cycle.size()]);
  return out;
}

TEST(LongCheck, OnePieceIsRefusedAtItsSeventhCheck) {
  BoardGame f("3k5/9/9/9/9/9/9/9/R8/5K3 w", 0, kModeFree);
  // The rook checks along the d and e files while the king steps between them.
  auto moves = Repeat({"d1e1", "e9d9", "e1d1", "d9e9"}, 13, {"a1d1", "d9e9"});
  EXPECT_EQ(f.Play(moves), 12);  // the sixth check passes
  EXPECT_EQ(f.board.m_History.size(), 12u);
  ASSERT_EQ(f.prompts.boxes.size(), 1u);
  EXPECT_EQ(f.prompts.boxes[0], kLongCheck);
  EXPECT_EQ(f.prompts.icons[0], kIconStop);
  EXPECT_EQ(f.board.m_SideToMove, 0);
}

TEST(LongCheck, PawnIsExemptButItsShuttleWithChecksIsNot) {
  BoardGame f("3k5/2P6/9/9/9/9/9/9/9/5K3 w", 0, kModeFree);
  auto moves = Repeat({"d8e8", "e9d9", "e8d8", "d9e9"}, 17, {"c8d8", "d9e9"});
  // The seventh and eighth pawn checks pass; the ninth repeats a shuttle with checks.
  EXPECT_EQ(f.Play(moves), 16);
  ASSERT_EQ(f.prompts.boxes.size(), 1u);
  EXPECT_EQ(f.prompts.boxes[0], kUnchangingChecks);
}

TEST(Unchanging, FreePlayRefusesTheShuttleFromSixteenPlies) {
  BoardGame f("3k5/9/r8/9/9/9/9/9/8R/5K3 w", 0, kModeFree);
  auto moves = Repeat({"i1h1", "a7b7", "h1i1", "b7a7"}, 16);
  EXPECT_EQ(f.Play(moves), 15);
  ASSERT_EQ(f.prompts.boxes.size(), 1u);
  EXPECT_EQ(f.prompts.boxes[0], kUnchanging);
  EXPECT_TRUE(f.prompts.questions.empty());
}

TEST(Unchanging, PlayerIsAskedAndOnlyAgreementMakesTheMoveAndClaimsTheDraw) {
  struct Case {
    std::vector<Answer> answers;
    int made;
  };
  const Case cases[] = {{{Answer::kAgree}, 1}, {{Answer::kRefuse}, 0}, {{Answer::kTimeout}, 0}};
  for (const auto& c : cases) {
    BoardGame f("3k5/9/r8/9/9/9/9/9/8R/5K3 w", 0, kModePlaying);
    f.prompts.answers.assign(c.answers.begin(), c.answers.end());
    auto moves = Repeat({"i1h1", "a7b7", "h1i1", "b7a7"}, 16);
    ASSERT_EQ(f.Play(moves), 16);  // red's eighth shuttle move is not asked yet
    EXPECT_TRUE(f.prompts.questions.empty());
    const size_t claimsBefore = f.owner.Site(6).size();
    auto m = ToScreen(f.board, "i1h1");
    EXPECT_EQ(f.board.MakeLocalMove(m.fromFile, m.fromRank, m.toFile, m.toRank), c.made);
    ASSERT_EQ(f.prompts.questions.size(), 1u);
    EXPECT_EQ(f.prompts.questions[0], kDrawQuestion);
    EXPECT_EQ(f.board.m_History.size(), 16u + c.made);
    EXPECT_EQ(f.owner.Site(6).size(), claimsBefore + c.made);
    EXPECT_TRUE(f.prompts.boxes.empty());
  }
}

TEST(Unchanging, OpponentShuttleWithChecksOffersNoDraw) {
  // Black's rook checks on every move; red's king steps aside each time. Black's checks are
  // recorded in the history, so red's repeating reply is no mutual repetition.
  BoardGame f("5k3/9/9/9/r8/9/9/9/9/3K5 w", 0, kModePlaying);
  auto moves = Repeat({"e0d0", "e5d5", "d0e0", "d5e5"}, 18, {"d0e0", "a5e5"});
  ASSERT_EQ(f.Play(moves), 18);
  auto m = ToScreen(f.board, "e0d0");
  EXPECT_EQ(f.board.MakeLocalMove(m.fromFile, m.fromRank, m.toFile, m.toRank), 1);
  EXPECT_TRUE(f.prompts.questions.empty());
  EXPECT_EQ(f.board.CheckUnchanging(), 0);
}

TEST(LongChase, SeventhChaseOfTheSamePieceIsRefused) {
  BoardGame f("3k5/9/c8/9/9/9/2R6/9/9/5K3 w", 0, kModePlaying);
  auto moves = Repeat({"a7b7", "a3b3", "b7a7", "b3a3"}, 15, {"c3a3"});
  EXPECT_EQ(f.Play(moves), 14);  // the sixth chase passes
  EXPECT_EQ(f.board.m_ChaseCount, 6);
  ASSERT_EQ(f.prompts.boxes.size(), 1u);
  EXPECT_EQ(f.prompts.boxes[0], kLongChase);
  // The counters show the chase once it reaches four.
  ASSERT_FALSE(f.owner.counters.empty());
  EXPECT_EQ(f.owner.counters.back().kind, 2);
  EXPECT_EQ(f.owner.counters.back().value, 6);
}

TEST(LongChase, ChaseCountEndsWhenTheOpponentMovesAnotherPiece) {
  BoardGame f("3k3n1/9/c8/9/9/9/2R6/9/9/5K3 w", 0, kModePlaying);
  auto moves = Repeat({"a7b7", "a3b3", "b7a7", "b3a3"}, 9, {"c3a3"});
  ASSERT_EQ(f.Play(moves), 9);
  EXPECT_EQ(f.board.m_ChaseCount, 4);
  // The rook attacks the horse that moved instead of the cannon: no chase of one piece.
  ASSERT_EQ(f.Play({"h9g7", "a3g3"}), 2);
  EXPECT_EQ(f.board.m_ChaseCount, 0);
}

// --- Synthetic histories -------------------------------------------------------------------
// The tests read only the history, so patterns are written as entries; the candidate is a
// real move of the board: the red rook a1-d1 giving check to the king on d9.

const char kCheckFen[] = "3k5/9/9/9/9/9/9/9/R8/5K3 w";

HistoryMove Entry(uint8_t piece, int ff, int fr, int tf, int tr, int check) {
  return {piece,
          kEmpty,
          static_cast<uint8_t>(ff),
          static_cast<uint8_t>(tf),
          static_cast<uint8_t>(fr),
          static_cast<uint8_t>(tr),
          static_cast<uint8_t>(check)};
}

struct Shuttle {
  uint8_t piece;
  int af, ar, bf, br;
};

// `count` moves of shuttling pieces (oldest first), ending so that the next move of the first
// piece goes from its a-square to its b-square. Pieces take turns backwards from that move.
std::vector<HistoryMove> Shuttles(const std::vector<Shuttle>& pieces, int count, int check) {
  std::vector<HistoryMove> out;
  const int k = static_cast<int>(pieces.size());
  for (int d = count; d >= 1; --d) {
    const Shuttle& s = pieces[d % k];
    const bool aToB = (d / k) % 2 == 0;
    out.push_back(aToB ? Entry(s.piece, s.af, s.ar, s.bf, s.br, check)
                       : Entry(s.piece, s.bf, s.br, s.af, s.ar, check));
  }
  return out;
}

std::vector<HistoryMove> Interleave(const std::vector<HistoryMove>& mover,
                                    const std::vector<HistoryMove>& opponent) {
  std::vector<HistoryMove> out;
  for (size_t i = 0; i < mover.size(); ++i) {
    out.push_back(mover[i]);
    out.push_back(opponent[i]);
  }
  return out;
}

const Shuttle kRookA1D1{0, 0, 8, 3, 8};
const Shuttle kHorse{1, 7, 5, 6, 7};
const Shuttle kCannon{2, 1, 7, 1, 5};
const Shuttle kBlackKing{10, 3, 0, 4, 0};

TEST(LongCheck, WindowsByNumberOfCheckingPieces) {
  struct Case {
    const char* what;
    std::vector<Shuttle> pieces;
    int n;  // history length with the candidate
    bool captureInWindow;
    const char* box;
  };
  const Case cases[] = {
      {"one piece, seven checks", {kRookA1D1}, 13, false, kLongCheck},
      {"one piece, six checks", {kRookA1D1}, 11, false, nullptr},
      {"two pieces, thirteen checks", {kRookA1D1, kHorse}, 25, false, kLongCheck},
      {"two pieces, twelve checks", {kRookA1D1, kHorse}, 23, false, nullptr},
      {"two pieces, a capture among the checks", {kRookA1D1, kHorse}, 25, true, nullptr},
      {"three pieces, thirteen checks", {kRookA1D1, kHorse, kCannon}, 25, false, nullptr},
      {"three pieces, nineteen checks", {kRookA1D1, kHorse, kCannon}, 37, false, kLongCheck},
      {"three pieces, eighteen checks", {kRookA1D1, kHorse, kCannon}, 35, false, nullptr},
  };
  for (const auto& c : cases) {
    BoardGame f(kCheckFen, 0, kModeFree);
    const int before = (c.n - 1) / 2;
    auto mover = Shuttles(c.pieces, before, 1);
    if (c.captureInWindow) mover[before - 4].captured = 13;
    f.board.m_History = Interleave(mover, Shuttles({kBlackKing}, before, 0));
    auto m = ToScreen(f.board, "a1d1");
    EXPECT_EQ(f.board.CheckMove(m.fromFile, m.fromRank, m.toFile, m.toRank, 0, 1), c.box ? 0 : 1)
        << c.what;
    EXPECT_EQ(f.prompts.boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{})
        << c.what;
    EXPECT_EQ(f.board.m_History.size(), static_cast<size_t>(c.n - 1)) << c.what;
  }
}

// One check, one chase: the mover's moves alternate checks and attacks on the piece the
// opponent then moves away (a black horse shuttling b9/a7); the opponent answers checks with
// the king (and, with `thirdPiece`, also with a rook).
std::vector<HistoryMove> CheckChaseHistory(int n, bool thirdPiece) {
  std::vector<HistoryMove> e;
  bool horseHome = true, kingHome = true, rookHome = true;
  int checkReplies = 0;
  for (int k = 0; k < n - 1; ++k) {
    const int toCandidate = n - 1 - k;
    if (toCandidate % 2 == 0) {  // mover
      const int d = toCandidate / 2;
      if (d % 2 == 0) {
        e.push_back(Entry(0, 0, 8, 3, 8, 1));
      } else {
        // Attacks the horse's square from rank 5 of its file.
        const int horseFile = horseHome ? 1 : 0;
        e.push_back(Entry(0, 0, 8, horseFile, 5, 0));
      }
      continue;
    }
    const bool afterChase = k > 0 && ((n - k) / 2) % 2 == 1;
    if (afterChase) {
      e.push_back(horseHome ? Entry(8, 1, 0, 0, 2, 0) : Entry(8, 0, 2, 1, 0, 0));
      horseHome = !horseHome;
    } else if (thirdPiece && checkReplies++ % 2 == 1) {
      e.push_back(rookHome ? Entry(7, 8, 0, 8, 1, 0) : Entry(7, 8, 1, 8, 0, 0));
      rookHome = !rookHome;
    } else {
      e.push_back(kingHome ? Entry(10, 3, 0, 4, 0, 0) : Entry(10, 4, 0, 3, 0, 0));
      kingHome = !kingHome;
    }
  }
  return e;
}

TEST(CheckChase, ShortAndLongWindows) {
  struct Case {
    const char* what;
    int n;
    bool thirdPiece;
    int shortTest, longTest;
    bool refused;
  };
  const Case cases[] = {
      {"short window at fourteen plies", 14, false, 1, 0, true},
      {"short window at thirteen plies", 13, false, 0, 0, false},
      {"three opposing pieces, short window", 14, true, 0, 0, false},
      {"three opposing pieces, long window at twenty-six", 26, true, 0, 1, true},
      {"three opposing pieces, twenty-five plies", 25, true, 0, 0, false},
  };
  for (const auto& c : cases) {
    BoardGame f(kCheckFen, 0, kModeFree);
    f.board.m_History = CheckChaseHistory(c.n, c.thirdPiece);
    auto m = ToScreen(f.board, "a1d1");
    // The rules read the candidate as the last entry.
    f.board.m_History.push_back(Entry(0, m.fromFile, m.fromRank, m.toFile, m.toRank, 1));
    EXPECT_EQ(f.board.IsCheckChase(), c.shortTest) << c.what;
    EXPECT_EQ(f.board.IsCheckChaseLong(), c.longTest) << c.what;
    f.board.m_History.pop_back();
    EXPECT_EQ(f.board.CheckMove(m.fromFile, m.fromRank, m.toFile, m.toRank, 0, 1),
              c.refused ? 0 : 1)
        << c.what;
    EXPECT_EQ(f.prompts.boxes,
              c.refused ? std::vector<std::string>{kCheckChase} : std::vector<std::string>{})
        << c.what;
  }
}

}  // namespace
}  // namespace tolvic

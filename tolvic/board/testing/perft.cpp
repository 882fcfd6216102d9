/*
 * Lists the moves CheckMove accepts on a board and counts the leaves of the tree they span. Piece
 * geometry proposes target squares, CheckMove decides on each, and the recursion plays a move,
 * flips the side, counts below it and takes both back. The scan bypasses the geometry, so a
 * difference between the two lists points to a target the geometry misses.
 */
#include "tolvic/board/testing/perft.h"

#include "tolvic/board/piece_rules.h"

namespace tolvic::testing {
namespace {

struct Targets {
  int count = 0;
  // On nine files by ten ranks an open rook reaches 8 + 9 = 17 squares, the largest set proposed
  // here; Add relies on 20 entries being enough.
  uint8_t file[20], rank[20];
  void Add(int f, int r) {
    if (!OnBoard(f, r)) return;
    file[count] = static_cast<uint8_t>(f);
    rank[count] = static_cast<uint8_t>(r);
    ++count;
  }
};

// Along one line from (f, r): a rook's squares up to and including the first piece; a
// cannon's empty squares before its screen and the first piece after it; a king's first
// square (its step) and the first piece on its file (the other king it may meet).
void AddLine(const CBoardCore& board, int kind, int f, int r, int df, int dr, Targets& t) {
  bool screened = false;
  for (int x = f + df, y = r + dr; OnBoard(x, y); x += df, y += dr) {
    const bool empty = !IsPiece(board.At(x, y));
    const bool first = x == f + df && y == r + dr;
    switch (kind) {
      case kRook:
        t.Add(x, y);
        if (!empty) return;
        break;
      case kCannon:
        // With pieces at distances 3 and 7, squares 1 and 2 are added, 3 becomes the screen, 4 to
        // 6 are skipped, and 7 is added and ends the walk.
        if (screened ? !empty : empty) t.Add(x, y);
        if (!empty) {
          if (screened) return;
          screened = true;
        }
        break;
      default:  // the king
        if (first || (df == 0 && !empty)) t.Add(x, y);
        if (df != 0 || !empty) return;
        break;
    }
  }
}

// Every square the piece's rule could accept from (f, r) on this board: its lines, or its
// few offsets.
void CandidateTargets(const CBoardCore& board, int kind, int f, int r, Targets& t) {
  static const int kJumps[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                   {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
  static const int kDiagonals[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  static const int kSteps[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  switch (kind) {
    case kRook:
    case kCannon:
    case kKing:
      for (const auto& d : kSteps) AddLine(board, kind, f, r, d[0], d[1], t);
      break;
    // No blocking square is looked at for horse or elephant, and a pawn gets all four steps;
    // narrowing these down is left to CheckMove.
    case kHorse:
      for (const auto& d : kJumps) t.Add(f + d[0], r + d[1]);
      break;
    case kElephant:
      for (const auto& d : kDiagonals) t.Add(f + 2 * d[0], r + 2 * d[1]);
      break;
    case kAdvisor:
      for (const auto& d : kDiagonals) t.Add(f + d[0], r + d[1]);
      break;
    case kPawn:
      for (const auto& d : kSteps) t.Add(f + d[0], r + d[1]);
      break;
    default:
      break;
  }
}

}  // namespace

void GenerateMoves(CBoardCore& board, std::vector<Move>& moves) {
  moves.clear();
  for (int f = 0; f < kFiles; ++f) {
    for (int r = 0; r < kRanks; ++r) {
      const uint8_t piece = board.At(f, r);
      if (!IsPiece(piece) || ColourOf(piece) != board.m_SideToMove) continue;
      Targets targets;
      CandidateTargets(board, KindOf(piece), f, r, targets);
      for (int i = 0; i < targets.count; ++i) {
        const int tf = targets.file[i], tr = targets.rank[i];
        // Targets may hold a piece of the mover's own colour, so they only have to miss nothing;
        // CheckMove has the last word.
        if (board.CheckMove(f, r, tf, tr, 0, 0)) moves.push_back(Move{f, r, tf, tr});
      }
    }
  }
}

void GenerateMovesByScan(CBoardCore& board, std::vector<Move>& moves) {
  moves.clear();
  for (int from = 0; from < kSquares; ++from) {
    for (int to = 0; to < kSquares; ++to) {
      // A square number is file * 10 + rank: 47 is file 4, rank 7.
      const int f = from / 10, r = from % 10, tf = to / 10, tr = to % 10;
      if (board.CheckMove(f, r, tf, tr, 0, 0)) moves.push_back(Move{f, r, tf, tr});
    }
  }
}

namespace {

uint64_t PerftInner(CBoardCore& board, int depth, std::vector<std::vector<Move>>& lists) {
  // Each depth has its own list, because the loop below still walks this one while deeper calls
  // refill theirs. The outer vector must not grow during the recursion, or this reference would
  // dangle.
  std::vector<Move>& moves = lists[static_cast<size_t>(depth)];
  GenerateMoves(board, moves);
  // The last ply is counted from the list's length, without playing its moves.
  if (depth == 1) return moves.size();
  uint64_t total = 0;
  for (const Move& m : moves) {
    const uint8_t piece = board.At(m.fromFile, m.fromRank);
    const uint8_t captured = board.At(m.toFile, m.toRank);
    board.MovePiece(m.fromFile, m.fromRank, m.toFile, m.toRank);
    board.ToggleSide();
    total += PerftInner(board, depth - 1, lists);
    board.ToggleSide();
    // The undo writes back both squares as read before MovePiece, which also brings back a
    // captured piece.
    board.m_Board[SquareIndex(m.fromFile, m.fromRank)] = piece;
    board.m_Board[SquareIndex(m.toFile, m.toRank)] = captured;
  }
  return total;
}

}  // namespace

uint64_t Perft(CBoardCore& board, int depth) {
  if (depth <= 0) return 1;
  // One extra slot lets depth serve as the index: depth 3 uses slots 3, 2 and 1.
  std::vector<std::vector<Move>> lists(static_cast<size_t>(depth) + 1);
  return PerftInner(board, depth, lists);
}

}  // namespace tolvic::testing

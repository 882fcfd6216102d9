#include "tolvic/board/testing/perft.h"

#include "tolvic/board/piece_rules.h"

namespace tolvic::testing {
namespace {

struct Targets {
  int count = 0;
  uint8_t file[20], rank[20];
  void Add(int f, int r) {
    if (!OnBoard(f, r)) return;
    file[count] = static_cast<uint8_t>(f);
    rank[count] = static_cast<uint8_t>(r);
    ++count;
  }
};

// Every square the piece's rule could accept from (f, r): its lines, or its few offsets.
void CandidateTargets(int kind, int f, int r, Targets& t) {
  static const int kJumps[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                   {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
  static const int kDiagonals[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  static const int kSteps[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  switch (kind) {
    case kRook:
    case kCannon:
      for (int x = 0; x < kFiles; ++x) {
        if (x != f) t.Add(x, r);
      }
      for (int y = 0; y < kRanks; ++y) {
        if (y != r) t.Add(f, y);
      }
      break;
    case kKing:
      // Steps, and the file for meeting the other king.
      for (const auto& d : kSteps) {
        if (d[0] != 0) t.Add(f + d[0], r);
      }
      for (int y = 0; y < kRanks; ++y) {
        if (y != r) t.Add(f, y);
      }
      break;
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

uint64_t Perft(CBoardCore& board, int depth) {
  if (depth <= 0) return 1;
  uint64_t total = 0;
  for (int f = 0; f < kFiles; ++f) {
    for (int r = 0; r < kRanks; ++r) {
      const uint8_t piece = board.At(f, r);
      if (!IsPiece(piece) || ColourOf(piece) != board.m_SideToMove) continue;
      Targets targets;
      CandidateTargets(KindOf(piece), f, r, targets);
      for (int i = 0; i < targets.count; ++i) {
        const int tf = targets.file[i], tr = targets.rank[i];
        if (!board.CheckMove(f, r, tf, tr, 0, 0)) continue;
        if (depth == 1) {
          ++total;
          continue;
        }
        const uint8_t captured = board.At(tf, tr);
        board.MovePiece(f, r, tf, tr);
        board.ToggleSide();
        total += Perft(board, depth - 1);
        board.ToggleSide();
        board.m_Board[SquareIndex(f, r)] = piece;
        board.m_Board[SquareIndex(tf, tr)] = captured;
      }
    }
  }
  return total;
}

}  // namespace tolvic::testing

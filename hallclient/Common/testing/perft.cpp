/*
 * Counts leaf positions by a depth-first walk that edits one rules state in place. Each level
 * lists the moves of the side to move, plays one on the board and the position tables, recurses,
 * and restores everything before the next. The generator proposes squares by piece geometry and
 * leaves the verdict to IsValidMove; a slower one asks about every square and serves as a
 * cross-check. Nothing else may use the state while a count runs.
 */
#include "hallclient/Common/testing/perft.h"

namespace hallclient::testing {
namespace {

using namespace dravo_piece;

void TryMove(const Dravo_Logic& logic, int fx, int fy, int tx, int ty, std::vector<Move>& moves) {
  if (OnBoard(tx, ty) && logic.IsValidMove(fx, fy, tx, ty)) moves.push_back(Move{fx, fy, tx, ty});
}

// Along one line: a rook's squares up to and including the first piece; a cannon's empty
// squares before its screen and the first piece after it.
void TryLine(const Dravo_Logic& logic, int fx, int fy, int dx, int dy, bool cannon,
             std::vector<Move>& moves) {
  // With pieces 3 and 5 squares away, a rook tries 1, 2 and 3. A cannon tries 1 and 2, takes the
  // piece at 3 as its screen, skips the empty 4 and tries 5.
  bool screened = false;
  for (int x = fx + dx, y = fy + dy; OnBoard(x, y); x += dx, y += dy) {
    const bool empty = logic.m_Board[x + 9 * y] == 0;
    const bool candidate = screened ? !empty : (empty || !cannon);
    if (candidate) TryMove(logic, fx, fy, x, y, moves);
    if (empty) continue;
    if (!cannon || screened) break;
    screened = true;
  }
}

// Every square a piece of this kind could reach from (x, y) (a superset of its moves).
void Candidates(const Dravo_Logic& logic, int kind, int x, int y, std::vector<Move>& moves) {
  // Blocked legs and eyes, palaces and the river are not considered here; IsValidMove rejects
  // those squares. A missing offset, however, would lose moves silently.
  static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  static constexpr int kDiagonals[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  static constexpr int kJumps[8][2] = {{1, 2},  {2, 1},  {-1, 2},  {-2, 1},
                                       {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};
  switch (kind) {
    case kRook:
    case kCannon:
      for (const auto& d : kSteps) TryLine(logic, x, y, d[0], d[1], kind == kCannon, moves);
      break;
    case kKnight:
      for (const auto& d : kJumps) TryMove(logic, x, y, x + d[0], y + d[1], moves);
      break;
    case kElephant:
      for (const auto& d : kDiagonals) TryMove(logic, x, y, x + 2 * d[0], y + 2 * d[1], moves);
      break;
    case kAdvisor:
      for (const auto& d : kDiagonals) TryMove(logic, x, y, x + d[0], y + d[1], moves);
      break;
    case kKing:  // the king never captures along an open file: steps only
    case kPawn:
      for (const auto& d : kSteps) TryMove(logic, x, y, x + d[0], y + d[1], moves);
      break;
    default:
      break;
  }
}

// Red's pieces fill table entries 0 to 15 and black's 16 to 31, so the same king index works for
// both after adding the side's offset.
bool SideKingCaptured(const Dravo_Logic& logic) {
  return logic.m_PosX[(logic.IsRedToMove() ? 0 : 16) + kKingIndex] == kCaptured;
}

}  // namespace

void GenerateMoves(const Dravo_Logic& logic, std::vector<Move>& moves) {
  moves.clear();
  if (SideKingCaptured(logic)) return;
  const int first = logic.IsRedToMove() ? 0 : 16;
  for (int i = first; i < first + 16; ++i) {
    const int x = logic.m_PosX[i], y = logic.m_PosY[i];
    // Captured pieces hold kCaptured instead of a square and are skipped here.
    if (!OnBoard(x, y)) continue;
    // Masking with 15 removes the colour offset, so entry 20 has the same kind as entry 4.
    Candidates(logic, KindOfIndex(i & 15), x, y, moves);
  }
}

void GenerateMovesByScan(const Dravo_Logic& logic, std::vector<Move>& moves) {
  moves.clear();
  if (SideKingCaptured(logic)) return;
  const bool red = logic.IsRedToMove();
  for (int from = 0; from < 90; ++from) {
    const int fx = from % 9, fy = from / 9;
    const int type = logic.GetPieceType(fx, fy);
    // The sign of the type carries the colour: positive is red, 0 is an empty square.
    if (type == 0 || (type > 0) != red) continue;
    for (int to = 0; to < 90; ++to) TryMove(logic, fx, fy, to % 9, to / 9, moves);
  }
}

namespace {

// Needs a depth of at least 1. Each depth has its own list, so the recursion cannot overwrite the
// one being iterated, and the outer vector is never resized, which keeps the reference valid.
uint64_t PerftInner(Dravo_Logic& logic, int depth, std::vector<std::vector<Move>>& lists) {
  std::vector<Move>& moves = lists[static_cast<size_t>(depth)];
  GenerateMoves(logic, moves);
  // The last ply is counted from the list's size without playing its moves.
  if (depth == 1) return moves.size();
  uint64_t nodes = 0;
  const uint8_t side = logic.m_Side;
  const bool red = logic.IsRedToMove();
  for (const Move& m : moves) {
    const int from = m.fromX + 9 * m.fromY, to = m.toX + 9 * m.toY;
    const uint8_t code = logic.m_Board[from], captured = logic.m_Board[to];
    // An empty target gives a negative index, so the table entries of a captured piece are changed
    // and restored only when there is one.
    const int moved = TableIndex(code), taken = TableIndex(captured);
    logic.m_Board[to] = code;
    logic.m_Board[from] = 0;
    logic.m_PosX[moved] = static_cast<uint8_t>(m.toX);
    logic.m_PosY[moved] = static_cast<uint8_t>(m.toY);
    if (taken >= 0) logic.m_PosX[taken] = logic.m_PosY[taken] = kCaptured;
    logic.SetRedToMove(!red);

    nodes += PerftInner(logic, depth - 1, lists);

    logic.m_Side = side;
    logic.m_Board[from] = code;
    logic.m_Board[to] = captured;
    logic.m_PosX[moved] = static_cast<uint8_t>(m.fromX);
    logic.m_PosY[moved] = static_cast<uint8_t>(m.fromY);
    // The captured piece stood on the target square, so its coordinates come from the move and
    // need no saved copy.
    if (taken >= 0) {
      logic.m_PosX[taken] = static_cast<uint8_t>(m.toX);
      logic.m_PosY[taken] = static_cast<uint8_t>(m.toY);
    }
  }
  return nodes;
}

}  // namespace

uint64_t Perft(Dravo_Logic& logic, int depth) {
  if (depth <= 0) return 1;
  // One extra slot lets the depth serve as the index directly; slot 0 stays unused.
  std::vector<std::vector<Move>> lists(static_cast<size_t>(depth) + 1);
  return PerftInner(logic, depth, lists);
}

}  // namespace hallclient::testing

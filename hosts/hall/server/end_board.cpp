/*
 * Keeps a piece grid and a history of plies, and answers whether a king is attacked. Reset sets
 * the opening position, Apply pushes a record for each on-board move, and TakeBack pops those
 * records to undo them. InCheck finds the king and then tries every enemy piece through Attacks,
 * which uses Between for pieces that need a line. Row 0 is Black's back row and row 9 is Red's.
 */
#include "hosts/hall/server/end_board.h"

#include <cstdlib>

namespace kerrow25::server {

void EndBoard::Reset() {
  for (auto& row : m_Squares) {
    for (Piece& p : row) p = Piece{};
  }
  m_Done.clear();
  const Kind back[9] = {kRook, kHorse, kElephant, kAdvisor, kKing, kAdvisor, kElephant, kHorse, kRook};
  for (int c = 0; c < 9; ++c) {
    m_Squares[0][c] = {table::Side::Black, back[c]};
    m_Squares[9][c] = {table::Side::Red, back[c]};
  }
  for (int c : {1, 7}) {
    m_Squares[2][c] = {table::Side::Black, kCannon};
    m_Squares[7][c] = {table::Side::Red, kCannon};
  }
  for (int c = 0; c < 9; c += 2) {
    m_Squares[3][c] = {table::Side::Black, kPawn};
    m_Squares[6][c] = {table::Side::Red, kPawn};
  }
}

void EndBoard::Apply(const table::Move& m) {
  if (!m.OnBoard()) return;
  Piece& from = m_Squares[m.fromRow][m.fromCol];
  Piece& to = m_Squares[m.toRow][m.toCol];
  // The record must be taken before the squares change, because it keeps the captured piece. A
  // move from an empty square is recorded too, so that TakeBack counts it as a ply.
  m_Done.push_back({m, to, from.kind != kNone});
  if (from.kind == kNone) return;
  to = from;
  from = Piece{};
}

bool EndBoard::TakeBack(int plies) {
  // Checked before anything is undone: a count that is too large leaves the board untouched.
  if (plies < 0 || static_cast<size_t>(plies) > m_Done.size()) return false;
  for (int i = 0; i < plies; ++i) {
    const Done d = m_Done.back();
    m_Done.pop_back();
    Piece& from = m_Squares[d.move.fromRow][d.move.fromCol];
    Piece& to = m_Squares[d.move.toRow][d.move.toCol];
    if (d.moved) {
      from = to;
      to = d.captured;
    }
  }
  return true;
}

// Counts the pieces strictly between two squares. They must share a row or column, or the walk
// could miss its end; Attacks tests that first.
int EndBoard::Between(int c1, int r1, int c2, int r2) const {
  int n = 0;
  const int dc = (c2 > c1) - (c2 < c1), dr = (r2 > r1) - (r2 < r1);
  for (int c = c1 + dc, r = r1 + dr; c != c2 || r != r2; c += dc, r += dr) n += m_Squares[r][c].kind != kNone ? 1 : 0;
  return n;
}

bool EndBoard::Attacks(int c, int r, int kc, int kr) const {
  const Piece& p = m_Squares[r][c];
  const int dc = kc - c, dr = kr - r;
  switch (p.kind) {
    case kRook: return (dc == 0 || dr == 0) && Between(c, r, kc, kr) == 0;
    // A cannon captures over exactly one piece, whichever side owns it.
    case kCannon: return (dc == 0 || dr == 0) && Between(c, r, kc, kr) == 1;
    case kHorse: {
      if (!((std::abs(dc) == 1 && std::abs(dr) == 2) || (std::abs(dc) == 2 && std::abs(dr) == 1))) return false;
      // The leg is the square next to the horse along its longer step. From column 3, row 2 to a
      // king at column 4, row 0, dr is -2, so the leg is column 3, row 1.
      const int legC = std::abs(dc) == 2 ? c + dc / 2 : c, legR = std::abs(dr) == 2 ? r + dr / 2 : r;
      return m_Squares[legR][legC].kind == kNone;
    }
    case kPawn: {
      const int forward = p.side == table::Side::Red ? -1 : 1;
      // Red advances towards row 0, so it has crossed the river at row 4 or less, and Black at row
      // 5 or more. Only then does a pawn attack sideways.
      const bool crossed = p.side == table::Side::Red ? r <= 4 : r >= 5;
      return (dc == 0 && dr == forward) || (crossed && dr == 0 && std::abs(dc) == 1);
    }
    default: return false;
  }
}

bool EndBoard::InCheck(table::Side side) const {
  int kc = -1, kr = -1;
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 9; ++c) {
      if (m_Squares[r][c].kind == kKing && m_Squares[r][c].side == side) kc = c, kr = r;
    }
  }
  // With no king of this side on the board, there is no check to report.
  if (kc < 0) return false;
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 9; ++c) {
      const Piece& p = m_Squares[r][c];
      if (p.kind != kNone && p.side != side && Attacks(c, r, kc, kr)) return true;
    }
  }
  return false;
}

}  // namespace kerrow25::server

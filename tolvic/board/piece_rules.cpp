#include "tolvic/board/piece_rules.h"

#include <cstdlib>
#include <cstring>

namespace tolvic {
namespace {

bool Occupied(const BoardSquares& board, int file, int rank) {
  return IsPiece(board[SquareIndex(file, rank)]);
}

// The common refusals of every rule.
bool Admissible(uint8_t piece, int fromFile, int fromRank, int toFile, int toRank) {
  return IsPiece(piece) && OnBoard(fromFile, fromRank) && OnBoard(toFile, toRank) &&
         !SameSquare(fromFile, fromRank, toFile, toRank);
}

// Pieces strictly between two squares of one file or rank; -1 when not on a line.
int PiecesBetween(const BoardSquares& board, int fromFile, int fromRank, int toFile, int toRank) {
  int count = 0;
  if (fromFile == toFile) {
    int step = toRank > fromRank ? 1 : -1;
    for (int r = fromRank + step; r != toRank; r += step) count += Occupied(board, fromFile, r);
    return count;
  }
  if (fromRank == toRank) {
    int step = toFile > fromFile ? 1 : -1;
    for (int f = fromFile + step; f != toFile; f += step) count += Occupied(board, f, fromRank);
    return count;
  }
  return -1;
}

bool IsBottom(uint8_t piece, int ownSide) { return ColourOf(piece) == ownSide; }

bool InPalace(uint8_t piece, int ownSide, int file, int rank) {
  if (file < 3 || file > 5) return false;
  return IsBottom(piece, ownSide) ? rank >= 7 : rank <= 2;
}

}  // namespace

int CheckRook(const BoardSquares& board, int, uint8_t piece, int fromFile, int fromRank, int toFile,
              int toRank) {
  if (!Admissible(piece, fromFile, fromRank, toFile, toRank)) return 0;
  return PiecesBetween(board, fromFile, fromRank, toFile, toRank) == 0 ? 1 : 0;
}

int CheckCannon(const BoardSquares& board, int, uint8_t piece, int fromFile, int fromRank,
                int toFile, int toRank) {
  if (!Admissible(piece, fromFile, fromRank, toFile, toRank)) return 0;
  int between = PiecesBetween(board, fromFile, fromRank, toFile, toRank);
  bool target = Occupied(board, toFile, toRank);
  if (between == 0) return target ? 0 : 1;
  if (between == 1) return target ? 1 : 0;
  return 0;
}

int CheckHorse(const BoardSquares& board, int, uint8_t piece, int fromFile, int fromRank,
               int toFile, int toRank) {
  if (!Admissible(piece, fromFile, fromRank, toFile, toRank)) return 0;
  int df = toFile - fromFile, dr = toRank - fromRank;
  int adf = std::abs(df), adr = std::abs(dr);
  if (adf == 1 && adr == 2) return Occupied(board, fromFile, fromRank + dr / 2) ? 0 : 1;
  if (adf == 2 && adr == 1) return Occupied(board, fromFile + df / 2, fromRank) ? 0 : 1;
  return 0;
}

int CheckElephant(const BoardSquares& board, int ownSide, uint8_t piece, int fromFile, int fromRank,
                  int toFile, int toRank) {
  if (!Admissible(piece, fromFile, fromRank, toFile, toRank)) return 0;
  int df = toFile - fromFile, dr = toRank - fromRank;
  if (std::abs(df) != 2 || std::abs(dr) != 2) return 0;
  if (Occupied(board, fromFile + df / 2, fromRank + dr / 2)) return 0;
  return (IsBottom(piece, ownSide) ? toRank >= 5 : toRank <= 4) ? 1 : 0;
}

int CheckAdvisor(const BoardSquares&, int ownSide, uint8_t piece, int fromFile, int fromRank,
                 int toFile, int toRank) {
  if (!Admissible(piece, fromFile, fromRank, toFile, toRank)) return 0;
  if (std::abs(toFile - fromFile) != 1 || std::abs(toRank - fromRank) != 1) return 0;
  return InPalace(piece, ownSide, toFile, toRank) ? 1 : 0;
}

int CheckKing(const BoardSquares& board, int ownSide, uint8_t piece, int fromFile, int fromRank,
              int toFile, int toRank) {
  if (!Admissible(piece, fromFile, fromRank, toFile, toRank)) return 0;
  if (std::abs(toFile - fromFile) + std::abs(toRank - fromRank) == 1) {
    return InPalace(piece, ownSide, toFile, toRank) ? 1 : 0;
  }
  // Kings facing each other on an open file: the king may take the other king.
  const uint8_t otherKing = ColourOf(piece) == 0 ? kBlackKing : kRedKing;
  if (fromFile == toFile && board[SquareIndex(toFile, toRank)] == otherKing &&
      PiecesBetween(board, fromFile, fromRank, toFile, toRank) == 0) {
    return 1;
  }
  return 0;
}

int CheckPawn(const BoardSquares&, int ownSide, uint8_t piece, int fromFile, int fromRank,
              int toFile, int toRank) {
  if (!Admissible(piece, fromFile, fromRank, toFile, toRank)) return 0;
  const bool bottom = IsBottom(piece, ownSide);
  const int forward = bottom ? -1 : 1;
  if (toFile == fromFile && toRank == fromRank + forward) return 1;
  const bool crossed = bottom ? fromRank <= 4 : fromRank >= 5;
  if (crossed && toRank == fromRank && std::abs(toFile - fromFile) == 1) return 1;
  return 0;
}

int CheckKindRule(int kind, const BoardSquares& board, int ownSide, uint8_t piece, int fromFile,
                  int fromRank, int toFile, int toRank) {
  switch (kind) {
    case kRook:
      return CheckRook(board, ownSide, piece, fromFile, fromRank, toFile, toRank);
    case kHorse:
      return CheckHorse(board, ownSide, piece, fromFile, fromRank, toFile, toRank);
    case kCannon:
      return CheckCannon(board, ownSide, piece, fromFile, fromRank, toFile, toRank);
    case kKing:
      return CheckKing(board, ownSide, piece, fromFile, fromRank, toFile, toRank);
    case kAdvisor:
      return CheckAdvisor(board, ownSide, piece, fromFile, fromRank, toFile, toRank);
    case kElephant:
      return CheckElephant(board, ownSide, piece, fromFile, fromRank, toFile, toRank);
    case kPawn:
      return CheckPawn(board, ownSide, piece, fromFile, fromRank, toFile, toRank);
    default:
      return 0;
  }
}

int FindKing(const BoardSquares& board, int colour) {
  // The first such king in file-then-rank order, which is the order of the squares.
  const void* found = std::memchr(board.data(), colour == 0 ? kRedKing : kBlackKing, board.size());
  if (!found) return -1;
  return static_cast<int>(static_cast<const uint8_t*>(found) - board.data());
}

int IsInCheck(const BoardSquares& board, int ownSide, int attacker) {
  return IsKingAttacked(board, ownSide, attacker, FindKing(board, 1 - attacker));
}

namespace {

// The pieces of `attacker` that could take the king on (kingFile, kingRank). Only pieces that
// stand where their kind's move could end on the king are tried: the king's file and rank,
// and the few squares of the short-range kinds.
struct KingTarget {
  const BoardSquares& board;
  int ownSide, attacker, kingFile, kingRank;

  bool Attacks(int f, int r, unsigned kinds) const {
    if (!OnBoard(f, r)) return false;
    const uint8_t piece = board[SquareIndex(f, r)];
    if (!IsPiece(piece) || ColourOf(piece) != attacker) return false;
    const int kind = KindOf(piece);
    if (((kinds >> kind) & 1u) == 0) return false;
    return CheckKindRule(kind, board, ownSide, piece, f, r, kingFile, kingRank) != 0;
  }
  // Along the file or the rank only the first two pieces from the king can reach it: the
  // rules of the line kinds allow at most one piece between.
  bool AlongLine(int df, int dr) const {
    constexpr unsigned kOnLine = 1u << kRook | 1u << kCannon | 1u << kKing;
    constexpr unsigned kNextTo = kOnLine | 1u << kPawn;
    int seen = 0;
    for (int f = kingFile + df, r = kingRank + dr; OnBoard(f, r) && seen < 2; f += df, r += dr) {
      if (!IsPiece(board[SquareIndex(f, r)])) continue;
      const bool nextTo = f - kingFile + r - kingRank == 1 || f - kingFile + r - kingRank == -1;
      if (Attacks(f, r, nextTo ? kNextTo : kOnLine)) return true;
      ++seen;
    }
    return false;
  }
  // The horses whose leg and the elephant whose eye is the diagonal neighbour (+a, +b).
  bool ThroughDiagonal(int a, int b) const {
    return Attacks(kingFile + 2 * a, kingRank + b, 1u << kHorse) ||
           Attacks(kingFile + a, kingRank + 2 * b, 1u << kHorse) ||
           Attacks(kingFile + 2 * a, kingRank + 2 * b, 1u << kElephant);
  }
};

constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr int kDiagonals[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

}  // namespace

int IsKingAttacked(const BoardSquares& board, int ownSide, int attacker, int kingSquare) {
  if (kingSquare < 0) return 0;
  const KingTarget t{board, ownSide, attacker, kingSquare / 10, kingSquare % 10};
  for (const auto& d : kSteps) {
    if (t.AlongLine(d[0], d[1])) return 1;
  }
  for (const auto& d : kDiagonals) {
    if (t.ThroughDiagonal(d[0], d[1])) return 1;
    if (t.Attacks(t.kingFile + d[0], t.kingRank + d[1], 1u << kAdvisor)) return 1;
  }
  return 0;
}

int IsKingAttackedThrough(const BoardSquares& board, int ownSide, int attacker, int kingSquare,
                          int file, int rank) {
  if (kingSquare < 0) return 0;
  const KingTarget t{board, ownSide, attacker, kingSquare / 10, kingSquare % 10};
  const int df = file - t.kingFile, dr = rank - t.kingRank;
  if (df == 0 && dr != 0) return t.AlongLine(0, dr > 0 ? 1 : -1);
  if (dr == 0 && df != 0) return t.AlongLine(df > 0 ? 1 : -1, 0);
  if ((df == 1 || df == -1) && (dr == 1 || dr == -1)) return t.ThroughDiagonal(df, dr);
  return 0;
}

}  // namespace tolvic

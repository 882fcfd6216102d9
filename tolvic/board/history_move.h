// The board encoding of the tolvic board and the element of its move history.
// Squares are 90 bytes indexed file * 10 + rank in screen orientation (file 0..8 left to
// right, rank 0..9 top to bottom); the own side always stands at the bottom.
#pragma once

#include <array>
#include <cstdint>

namespace tolvic {

// Piece code = side * 7 + kind (side 0 red, 1 black).
enum PieceKind : uint8_t {
  kRook = 0,
  kHorse = 1,
  kCannon = 2,
  kKing = 3,
  kAdvisor = 4,
  kElephant = 5,
  kPawn = 6,
};

constexpr uint8_t kEmpty = 0xFF;
constexpr uint8_t kRedKing = 3;
constexpr uint8_t kBlackKing = 10;
constexpr int kFiles = 9;
constexpr int kRanks = 10;
constexpr int kSquares = 90;

using BoardSquares = std::array<uint8_t, kSquares>;

// Any value of 14 or more counts as an empty square.
constexpr bool IsPiece(uint8_t code) { return code < 14; }
constexpr int ColourOf(uint8_t code) { return code / 7; }
constexpr int KindOf(uint8_t code) { return code % 7; }
constexpr bool OnBoard(int file, int rank) {
  return file >= 0 && file < kFiles && rank >= 0 && rank < kRanks;
}
constexpr int SquareIndex(int file, int rank) { return file * 10 + rank; }

#pragma pack(push, 1)
// One move of the history and of the record file (7 bytes: both files, then both ranks).
struct HistoryMove {
  uint8_t piece;     // code of the moving piece
  uint8_t captured;  // code that stood on the target, kEmpty when none
  uint8_t fromFile;
  uint8_t toFile;
  uint8_t fromRank;
  uint8_t toRank;
  uint8_t check;  // 1 when the move gave check
};
#pragma pack(pop)
static_assert(sizeof(HistoryMove) == 7);

constexpr bool SameSquare(int fileA, int rankA, int fileB, int rankB) {
  return fileA == fileB && rankA == rankB;
}

}  // namespace tolvic

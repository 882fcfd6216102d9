// The records shared by the board model, the game messages, the move list and the record
// file: one board cell, one move of the history, and the game state handed out as one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Side codes.
constexpr int SIDE_NONE = 0;
constexpr int SIDE_RED = 1;
constexpr int SIDE_BLACK = 2;

// Piece types.
enum : int {
  PIECE_NONE = 0,
  PIECE_GENERAL = 1,
  PIECE_CHARIOT = 2,
  PIECE_HORSE = 3,
  PIECE_ELEPHANT = 4,
  PIECE_ADVISOR = 5,
  PIECE_CANNON = 6,
  PIECE_SOLDIER = 7,
};

// Move codes of the rules and of CBoardModel::CheckMove.
enum : int {
  MOVE_CAPTURE = 1,
  MOVE_QUIET = 0,
  MOVE_REFUSED = -1,
  MOVE_ILLEGAL = -2,
  MOVE_GENERALS_FACING = -3,
};

constexpr int kBoardRows = 10;
constexpr int kBoardColumns = 9;

constexpr bool IsOnBoard(int row, int column) {
  return row >= 0 && row < kBoardRows && column >= 0 && column < kBoardColumns;
}
constexpr bool IsPlayingSide(int side) { return side == SIDE_RED || side == SIDE_BLACK; }
constexpr int OpponentOf(int side) { return side == SIDE_RED ? SIDE_BLACK : SIDE_RED; }

// One square of the board; it travels as these four bytes in the game messages.
struct BoardCell {
  int8_t row;
  int8_t column;
  uint8_t side;
  uint8_t type;
  bool operator==(const BoardCell&) const = default;
};
static_assert(sizeof(BoardCell) == 4);
static_assert(offsetof(BoardCell, row) == 0 && offsetof(BoardCell, column) == 1 &&
              offsetof(BoardCell, side) == 2 && offsetof(BoardCell, type) == 3);

// A cell whose bytes are all in range: row 0-9, column 0-8, side 0-2, type 0-7.
constexpr bool IsValidCell(const BoardCell& cell) {
  return IsOnBoard(cell.row, cell.column) && cell.side <= SIDE_BLACK && cell.type <= PIECE_SOLDIER;
}

// One move of the history: the moving piece on its square, the target square as it was
// before the move (so it names the captured piece), the seconds the move took.
struct MoveRecord {
  BoardCell from;
  BoardCell to;
  uint32_t elapsedSeconds;
  uint8_t givesCheck;
  uint8_t spare[3];
  bool operator==(const MoveRecord&) const = default;
};
static_assert(sizeof(MoveRecord) == 16);
static_assert(offsetof(MoveRecord, to) == 4 && offsetof(MoveRecord, elapsedSeconds) == 8 &&
              offsetof(MoveRecord, givesCheck) == 12);

// Indices into the nine clock values: game, step and limit time, each as (rule, red, black).
constexpr int CLOCK_GAME = 0;
constexpr int CLOCK_STEP = 3;
constexpr int CLOCK_LIMIT = 6;
constexpr int CLOCK_COUNT = 9;

struct GameStateRecord {
  int firstSide = SIDE_NONE;
  std::vector<MoveRecord> moves;
  float clocks[CLOCK_COUNT] = {};
  bool operator==(const GameStateRecord&) const = default;
};

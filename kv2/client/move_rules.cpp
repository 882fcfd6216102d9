/*
 * Judges a move by the piece's pattern and the squares it depends on, without changing the model.
 * RuleFor picks the function by piece type. Chariot, cannon and the general's long capture count
 * the pieces in between with CountBetween; horse and elephant look at a single blocking square and
 * answer MOVE_REFUSED when it is taken. Whether a move leaves the generals facing each other is
 * not tested here.
 */
#include "kv2/client/move_rules.h"

#include <cstdlib>

#include "kv2/client/board_model.h"

namespace {

bool Occupied(const CBoardModel& model, int row, int col) {
  return model.m_Cells[row][col].side != SIDE_NONE;
}

// Occupied squares strictly between two squares of one row or column.
int CountBetween(const CBoardModel& model, const BoardCell& from, const BoardCell& to, int stopAt) {
  // Each step is -1, 0 or 1. The squares must share a row or column, because the loop ends only on
  // reaching the target exactly; callers test this first. From (9,0) to (5,0) it visits rows 8, 7
  // and 6.
  int dr = (to.row > from.row) - (to.row < from.row);
  int dc = (to.column > from.column) - (to.column < from.column);
  int count = 0;
  for (int r = from.row + dr, c = from.column + dc; r != to.row || c != to.column;
       r += dr, c += dc) {
    if (Occupied(model, r, c) && ++count >= stopAt) break;
  }
  return count;
}

// Accepts either palace without asking for the side. One-step moves cannot get from one to the
// other, as rows 2 and 7 are five apart.
bool InPalace(int row, int col) { return col >= 3 && col <= 5 && (row <= 2 || row >= 7); }

bool OnOwnHalf(int side, int row) { return side == SIDE_RED ? row >= 5 : row <= 4; }

// How far a row lies from the river: rows 4 and 5 give 0, rows 0 and 9 give 4.
int RiverDistance(int row) { return row >= 5 ? row - 5 : 4 - row; }

// Does not compare sides: it relies on the caller having ruled out an own piece on the target.
int ByTarget(const BoardCell& to) { return to.side != SIDE_NONE ? MOVE_CAPTURE : MOVE_QUIET; }

}  // namespace

int CheckChariotMove(const CBoardModel& model, const BoardCell& from, const BoardCell& to, int) {
  if (from.row != to.row && from.column != to.column) return MOVE_ILLEGAL;
  if (CountBetween(model, from, to, 1) > 0) return MOVE_ILLEGAL;
  return ByTarget(to);
}

int CheckHorseMove(const CBoardModel& model, const BoardCell& from, const BoardCell& to, int) {
  int adr = std::abs(to.row - from.row), adc = std::abs(to.column - from.column);
  // A sum of 3 with one part equal to 1 leaves only 1 and 2; 3 and 0 is turned away.
  if (adr + adc != 3 || (adr != 1 && adc != 1)) return MOVE_ILLEGAL;
  int legRow = from.row, legCol = from.column;
  if (adc == 2) {
    // The leg is the neighbour along the longer axis: (9,1) to (8,3) tests (9,2), and (9,1) to
    // (7,2) tests (8,1).
    legCol = (from.column + to.column) / 2;
  } else {
    legRow = (from.row + to.row) / 2;
  }
  if (Occupied(model, legRow, legCol)) return MOVE_REFUSED;
  return ByTarget(to);
}

int CheckElephantMove(const CBoardModel& model, const BoardCell& from, const BoardCell& to,
                      int side) {
  if (!IsPlayingSide(side) || !OnOwnHalf(side, to.row)) return MOVE_ILLEGAL;
  if (std::abs(to.row - from.row) != 2 || std::abs(to.column - from.column) != 2) {
    return MOVE_ILLEGAL;
  }
  if (Occupied(model, (from.row + to.row) / 2, (from.column + to.column) / 2)) return MOVE_REFUSED;
  return ByTarget(to);
}

int CheckAdvisorMove(const CBoardModel&, const BoardCell& from, const BoardCell& to, int) {
  if (!InPalace(to.row, to.column)) return MOVE_ILLEGAL;
  if (std::abs(to.row - from.row) != 1 || std::abs(to.column - from.column) != 1) {
    return MOVE_ILLEGAL;
  }
  return ByTarget(to);
}

int CheckGeneralMove(const CBoardModel& model, const BoardCell& from, const BoardCell& to, int) {
  // With own pieces excluded, an equal type can only be the enemy general, so the palace and
  // one-step limits are skipped.
  if (to.type == from.type && to.column == from.column) {
    // The flying capture along an open file.
    return CountBetween(model, from, to, 1) > 0 ? MOVE_ILLEGAL : MOVE_CAPTURE;
  }
  if (!InPalace(to.row, to.column)) return MOVE_ILLEGAL;
  if (std::abs(to.row - from.row) + std::abs(to.column - from.column) != 1) return MOVE_ILLEGAL;
  return ByTarget(to);
}

int CheckCannonMove(const CBoardModel& model, const BoardCell& from, const BoardCell& to,
                    int side) {
  if (from.row != to.row && from.column != to.column) return MOVE_ILLEGAL;
  // Counting stops at 2, since a second screen already rules out every cannon move.
  int screens = CountBetween(model, from, to, 2);
  if (screens >= 2) return MOVE_ILLEGAL;
  if (screens == 0) return to.side == SIDE_NONE ? MOVE_QUIET : MOVE_ILLEGAL;
  if (to.side == SIDE_NONE || to.side == side) return MOVE_ILLEGAL;
  return MOVE_CAPTURE;
}

int CheckSoldierMove(const CBoardModel&, const BoardCell& from, const BoardCell& to, int side) {
  if (!IsPlayingSide(side)) return MOVE_ILLEGAL;
  int ds = RiverDistance(from.row), dt = RiverDistance(to.row);
  bool accepted = false;
  if (OnOwnHalf(side, from.row)) {
    if (to.column == from.column) {
      // At home a step forward brings the soldier one nearer the river: red 6 to 5 is 1 to 0.
      // Crossing from row 5 to 4 keeps both distances at 0.
      accepted = OnOwnHalf(side, to.row) ? ds - 1 == dt : ds == 0 && dt == 0;
    }
  } else if (!OnOwnHalf(side, to.row)) {
    // Across the river, forward adds one to the distance and sideways adds none. The sum must be
    // 1, so a diagonal step, 1 + 1, fails, and a smaller distance is a step back.
    accepted = (dt == ds || dt == ds + 1) && std::abs(to.column - from.column) + (dt - ds) == 1;
  }
  return accepted ? ByTarget(to) : MOVE_ILLEGAL;
}

// The order must follow the piece type values, because RuleFor indexes with the type directly.
const MoveRule MoveRuleTable[8] = {
    nullptr,           &CheckGeneralMove, &CheckChariotMove, &CheckHorseMove, &CheckElephantMove,
    &CheckAdvisorMove, &CheckCannonMove,  &CheckSoldierMove,
};

MoveRule RuleFor(int type) { return type >= 0 && type < 8 ? MoveRuleTable[type] : nullptr; }

// The piece rules of the kv2 board, one per piece type. A rule takes the model, the source and
// target cells and the moving side, and answers a move code (0 or 1 when the geometry allows
// the move, negative when it does not). The caller has already checked bounds, the source
// piece and that the target does not hold an own piece.
#pragma once

#include "kv2/client/board_types.h"

class CBoardModel;

using MoveRule = int (*)(const CBoardModel& model, const BoardCell& from, const BoardCell& to,
                         int side);

int CheckGeneralMove(const CBoardModel& model, const BoardCell& from, const BoardCell& to,
                     int side);
int CheckChariotMove(const CBoardModel& model, const BoardCell& from, const BoardCell& to,
                     int side);
int CheckHorseMove(const CBoardModel& model, const BoardCell& from, const BoardCell& to, int side);
int CheckElephantMove(const CBoardModel& model, const BoardCell& from, const BoardCell& to,
                      int side);
int CheckAdvisorMove(const CBoardModel& model, const BoardCell& from, const BoardCell& to,
                     int side);
int CheckCannonMove(const CBoardModel& model, const BoardCell& from, const BoardCell& to, int side);
int CheckSoldierMove(const CBoardModel& model, const BoardCell& from, const BoardCell& to,
                     int side);

// Indexed by piece type; entry 0 is empty.
extern const MoveRule MoveRuleTable[8];

// The rule of the cell's piece, or nullptr for an empty cell or an unknown type.
MoveRule RuleFor(int type);

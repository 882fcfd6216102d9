/*
 * Plays one xiangqi game as a record list plus a board derived from it: a move is judged,
 * recorded, applied to the cells and then followed by check marks, the turn change and fresh turn
 * clocks. The history is the master copy, so browsing and loading rebuild the board by replaying
 * records from the initial position. Judging a move needs the latest position and an up-to-date
 * clock, which is why making a move first leaves replay and charges the elapsed time. A nonzero
 * m_Result[0] means the game is over and stops both moves and clocks, while SIDE_NONE in
 * m_SideToMove means no game is running.
 */
#include "kv2/client/board_model.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "kv2/client/move_rules.h"
#include "kv2/client/tick_source.h"

namespace {

struct InitialPiece {
  int row, column, type;
};

// Given for black; red's piece of each row stands at (9 - row, same column).
constexpr InitialPiece InitialPositionTable[16] = {
    {0, 0, PIECE_CHARIOT}, {0, 1, PIECE_HORSE},   {0, 2, PIECE_ELEPHANT}, {0, 3, PIECE_ADVISOR},
    {0, 4, PIECE_GENERAL}, {0, 5, PIECE_ADVISOR}, {0, 6, PIECE_ELEPHANT}, {0, 7, PIECE_HORSE},
    {0, 8, PIECE_CHARIOT}, {2, 1, PIECE_CANNON},  {2, 7, PIECE_CANNON},   {3, 0, PIECE_SOLDIER},
    {3, 2, PIECE_SOLDIER}, {3, 4, PIECE_SOLDIER}, {3, 6, PIECE_SOLDIER},  {3, 8, PIECE_SOLDIER},
};

using Cells = BoardCell[kBoardRows][kBoardColumns];

// Each cell also stores its own coordinates, because move records copy whole cells and replay
// later reads the squares back from those copies.
void PlaceInitialPosition(Cells& cells) {
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardColumns; ++c) {
      cells[r][c] = BoardCell{static_cast<int8_t>(r), static_cast<int8_t>(c), 0, 0};
    }
  }
  for (const auto& p : InitialPositionTable) {
    cells[p.row][p.column].side = SIDE_BLACK;
    cells[p.row][p.column].type = static_cast<uint8_t>(p.type);
    cells[9 - p.row][p.column].side = SIDE_RED;
    cells[9 - p.row][p.column].type = static_cast<uint8_t>(p.type);
  }
}

// Moves the side and type bytes only.
void ShiftPiece(Cells& cells, int fromRow, int fromCol, int toRow, int toCol) {
  // The coordinates stay put because they name the square, not the piece. The two squares must
  // differ: the source is cleared last, so a shift onto itself would erase the piece.
  cells[toRow][toCol].side = cells[fromRow][fromCol].side;
  cells[toRow][toCol].type = cells[fromRow][fromCol].type;
  cells[fromRow][fromCol].side = SIDE_NONE;
  cells[fromRow][fromCol].type = PIECE_NONE;
}

}  // namespace

// Reset leaves both ticks alone, so they get their first values here.
CBoardModel::CBoardModel() : m_LastClockTick(0), m_TurnStartTick(0) { Reset(); }

void CBoardModel::Reset() {
  m_GameState = GameStateRecord{};
  std::memset(m_Cells, 0, sizeof m_Cells);
  m_ReplayPos = 0;
  m_SideToMove = SIDE_NONE;
  for (auto& mark : m_DrawMarks) mark = false;
  for (auto& r : m_Result) r = 0;
  for (auto& g : m_GeneralSquare) g = GeneralSquare{};
}

// The clocks form three groups of three. Entry 0 of a group keeps the rule value that
// ResetTurnClocks refills from; entries 1 and 2 are red's and black's running values.
void CBoardModel::NewGame(int firstSide, float gameTime, float stepTime, float limitTime) {
  Reset();
  // Only red or black can start; anything else leaves no side to move, so no clock or
  // per-side entry is ever indexed with it.
  if (!IsPlayingSide(firstSide)) firstSide = SIDE_NONE;
  m_SideToMove = firstSide;
  m_GameState.firstSide = firstSide;
  float* clocks = m_GameState.clocks;
  for (int i = 0; i < 3; ++i) {
    clocks[CLOCK_GAME + i] = gameTime;
    clocks[CLOCK_STEP + i] = stepTime;
    clocks[CLOCK_LIMIT + i] = limitTime;
  }
  PlaceInitialPosition(m_Cells);
  m_GeneralSquare[SIDE_BLACK] = GeneralSquare{0, 4};
  m_GeneralSquare[SIDE_RED] = GeneralSquare{9, 4};
  m_LastClockTick = m_TurnStartTick = kv2::ModelTickCount();
  // With a game time of 0 this also zeroes both sides' step time, so such a game runs on limit
  // time from its first turn.
  ResetTurnClocks();
}

bool CBoardModel::IsSideToMovePiece(int row, int col) const {
  if (!IsOnBoard(row, col)) return false;
  return m_Cells[row][col].side == (m_SideToMove == SIDE_RED ? SIDE_RED : SIDE_BLACK);
}

// Judges the position after the move without touching the board, using copies of the general
// squares and treating the source as empty and the target as filled. With generals at (9, 4) and
// (0, 4) and only a chariot at (8, 4) between them, moving it to (8, 0) leaves rows 1 to 8 open
// and gives true. Both squares must be on the board.
bool CBoardModel::AreGeneralsFacingAfter(int fromRow, int fromCol, int toRow, int toCol) const {
  const BoardCell& from = m_Cells[fromRow][fromCol];
  const BoardCell& to = m_Cells[toRow][toCol];
  if (to.type == PIECE_GENERAL) return false;  // a general is taken: only one is left
  GeneralSquare red = m_GeneralSquare[SIDE_RED], black = m_GeneralSquare[SIDE_BLACK];
  if (from.type == PIECE_GENERAL) {
    GeneralSquare& moved = from.side == SIDE_RED ? red : black;
    moved = GeneralSquare{toRow, toCol};
  }
  if (!red.Exists() || !black.Exists() || red.column != black.column) return false;
  int col = red.column;
  int lo = red.row < black.row ? red.row : black.row;
  int hi = red.row < black.row ? black.row : red.row;
  for (int r = lo + 1; r < hi; ++r) {
    bool occupied;
    if (r == fromRow && col == fromCol) {
      occupied = false;
    } else if (r == toRow && col == toCol) {
      occupied = true;
    } else {
      occupied = m_Cells[r][col].side != SIDE_NONE;
    }
    if (occupied) return false;
  }
  return true;
}

// MOVE_ILLEGAL means there is nothing to judge: a square off the board, an empty source or a
// finished game. Other failures return MOVE_REFUSED, the rule's own negative code or
// MOVE_GENERALS_FACING. Bounds come first because the cells are read right after.
int CBoardModel::CheckMove(int fromRow, int fromCol, int toRow, int toCol) const {
  if (!IsOnBoard(fromRow, fromCol) || !IsOnBoard(toRow, toCol)) return MOVE_ILLEGAL;
  const BoardCell& from = m_Cells[fromRow][fromCol];
  const BoardCell& to = m_Cells[toRow][toCol];
  if (from.side == SIDE_NONE || m_Result[0] != 0) return MOVE_ILLEGAL;
  if (!IsSideToMovePiece(fromRow, fromCol)) return MOVE_REFUSED;
  // This also catches a move onto its own square, which ShiftPiece would turn into a lost piece.
  if (to.side == from.side) return MOVE_REFUSED;
  MoveRule rule = RuleFor(from.type);
  if (!rule) return MOVE_REFUSED;
  int code = rule(*this, from, to, m_SideToMove);
  if (code < 0) return code;
  if (AreGeneralsFacingAfter(fromRow, fromCol, toRow, toCol)) return MOVE_GENERALS_FACING;
  return code;
}

// Applies a move without judging or recording it and without passing the turn; MakeMove does that
// around it.
void CBoardModel::MovePiece(int fromRow, int fromCol, int toRow, int toCol) {
  if (!IsOnBoard(fromRow, fromCol) || !IsOnBoard(toRow, toCol)) return;
  BoardCell& to = m_Cells[toRow][toCol];
  // Has to happen before the shift, since `to` is a reference and afterwards describes the piece
  // that moved in.
  if (to.type == PIECE_GENERAL && IsPlayingSide(to.side))
    m_GeneralSquare[to.side] = GeneralSquare{};
  ShiftPiece(m_Cells, fromRow, fromCol, toRow, toCol);
  if (to.type == PIECE_GENERAL && IsPlayingSide(to.side)) {
    m_GeneralSquare[to.side] = GeneralSquare{toRow, toCol};
  }
  m_TurnStartTick = kv2::ModelTickCount();
}

int CBoardModel::MakeMove(int fromRow, int fromCol, int toRow, int toCol) {
  GotoMove(-1);
  // Time can run out here. The game is then over, CheckMove returns MOVE_ILLEGAL and the move is
  // not recorded.
  UpdateClock();
  int code = CheckMove(fromRow, fromCol, toRow, toCol);
  if (code != MOVE_QUIET && code != MOVE_CAPTURE) return code;

  MoveRecord record{};
  // Both cells are copied before the piece moves, so record.to keeps what stood on the target,
  // including a captured piece.
  record.from = m_Cells[fromRow][fromCol];
  record.to = m_Cells[toRow][toCol];
  // Read before MovePiece restarts the turn tick. The fraction is dropped: 12.5 seconds are stored
  // as 12.
  record.elapsedSeconds = static_cast<uint32_t>(GetTurnSeconds());
  m_GameState.moves.push_back(record);
  m_ReplayPos = GetMoveCount();

  int mover = m_SideToMove;
  int opponent = mover == SIDE_RED ? SIDE_BLACK : SIDE_RED;
  const BoardCell& target = m_Cells[toRow][toCol];
  bool takesGeneral = target.type == PIECE_GENERAL && target.side == opponent;
  MovePiece(fromRow, fromCol, toRow, toCol);

  // m_Result[0] takes the winner, entries 1 and 2 the codes for red and black. The early return
  // leaves the capturer to move and its clocks as they are.
  if (takesGeneral) {
    m_GeneralSquare[opponent] = GeneralSquare{};
    if (opponent == SIDE_RED) {
      m_Result[0] = SIDE_BLACK, m_Result[1] = RESULT_LOST, m_Result[2] = RESULT_WON;
    } else {
      m_Result[0] = SIDE_RED, m_Result[1] = RESULT_WON, m_Result[2] = RESULT_LOST;
    }
    return code;
  }
  // Must run before the turn changes: CheckMove accepts only pieces of the side to move, so
  // afterwards the opponent would never appear in check.
  bool check = IsInCheck(opponent);
  m_GameState.moves.back().givesCheck = check ? 1 : 0;
  m_Result[opponent] = check ? RESULT_IN_CHECK : 0;
  // The mover's own mark is refreshed too, so a check it has left behind is not kept.
  if (IsPlayingSide(mover)) m_Result[mover] = IsGeneralAttacked(mover) ? RESULT_IN_CHECK : 0;
  m_SideToMove = opponent;
  ResetTurnClocks();
  return code;
}

bool CBoardModel::IsInCheck(int side) const {
  if (m_Result[0] != 0 || m_SideToMove == SIDE_NONE || !IsPlayingSide(side)) return false;
  const GeneralSquare& g = m_GeneralSquare[side];
  if (!g.Exists()) return false;
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardColumns; ++c) {
      const BoardCell& cell = m_Cells[r][c];
      if (cell.side == SIDE_NONE || cell.side == side) continue;
      // The facing test cannot reject this move, because its target is a general. A piece that
      // shields its own general therefore still gives check.
      int code = CheckMove(r, c, g.row, g.column);
      if (code == MOVE_QUIET || code == MOVE_CAPTURE) return true;
    }
  }
  return false;
}

// Calls the rules directly, with the attacker passed as the moving side, and so avoids CheckMove's
// turn and game-over tests. MakeMove relies on this to mark the mover while it is still to move.
bool CBoardModel::IsGeneralAttacked(int side) const {
  if (!IsPlayingSide(side)) return false;
  const GeneralSquare& g = m_GeneralSquare[side];
  if (!g.Exists()) return false;
  const BoardCell& target = m_Cells[g.row][g.column];
  int attacker = OpponentOf(side);
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardColumns; ++c) {
      const BoardCell& cell = m_Cells[r][c];
      if (cell.side != attacker) continue;
      MoveRule rule = RuleFor(cell.type);
      if (rule && rule(*this, cell, target, attacker) >= 0) return true;
    }
  }
  return false;
}

// Here n counts applied moves: 0 is the initial position, and a negative or too large n means the
// latest. Only the board and m_ReplayPos follow the browsing; side to move, clocks and results
// stay those of the live game.
void CBoardModel::GotoMove(int n) {
  if (m_SideToMove == SIDE_NONE) return;
  int count = GetMoveCount();
  if (n < 0 || n > count) n = count;
  // A rebuild starts from the initial position, so a board set up differently survives only while
  // n equals m_ReplayPos.
  if (n != m_ReplayPos) {
    m_ReplayPos = n;
    Cells cells;
    PlaceInitialPosition(cells);
    for (int i = 0; i < n; ++i) {
      const MoveRecord& m = m_GameState.moves[static_cast<size_t>(i)];
      if (IsOnBoard(m.from.row, m.from.column) && IsOnBoard(m.to.row, m.to.column)) {
        ShiftPiece(cells, m.from.row, m.from.column, m.to.row, m.to.column);
      }
    }
    std::memcpy(m_Cells, cells, sizeof m_Cells);
  }
  // At the latest position the general squares follow the board. The history may have been
  // cut back over a general's move, also to the very position being browsed, where the board
  // is already right but the squares are still those of the longer history.
  if (n == count) FindGenerals();
}

void CBoardModel::FindGenerals() {
  // Clearing both first leaves a captured general at row -1 when the scan does not find it.
  m_GeneralSquare[SIDE_RED] = m_GeneralSquare[SIDE_BLACK] = GeneralSquare{};
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardColumns; ++c) {
      const BoardCell& cell = m_Cells[r][c];
      if (cell.type == PIECE_GENERAL && IsPlayingSide(cell.side)) {
        m_GeneralSquare[cell.side] = GeneralSquare{r, c};
      }
    }
  }
}

void CBoardModel::SetTimeUp(int side) {
  if (side == SIDE_RED) {
    m_Result[0] = SIDE_BLACK, m_Result[1] = RESULT_LOST_ON_TIME, m_Result[2] = RESULT_WON_ON_TIME;
  } else {
    m_Result[0] = SIDE_RED, m_Result[1] = RESULT_WON_ON_TIME, m_Result[2] = RESULT_LOST_ON_TIME;
  }
}

void CBoardModel::UpdateClock() {
  uint32_t now = kv2::ModelTickCount();
  // Unsigned subtraction survives a wrap of the tick counter: from 4294967290 to 4 is 10 ms.
  float dt = static_cast<float>(now - m_LastClockTick) * 0.001f;
  // Stored even when nothing is charged, so idle time is not billed to a later turn.
  m_LastClockTick = now;
  // A game that has ended (a general taken, a draw) is never turned into a loss on time.
  if (m_Result[0] != 0) return;
  int s = m_SideToMove;
  if (!IsPlayingSide(s)) return;
  float* clocks = m_GameState.clocks;
  float& game = clocks[CLOCK_GAME + s];
  float& step = clocks[CLOCK_STEP + s];
  float& limit = clocks[CLOCK_LIMIT + s];
  bool timeUp = false;
  // Game and step time run down together; once both are used up, only the limit time counts.
  if (game > 0 || step > 0) {
    game -= dt;
    step -= dt;
    // Catches an interval longer than game and limit time together: game 5, limit 20 and 26
    // seconds passed give 20 - 21 = -1.
    if (limit + game < 0) {
      game = step = limit = 0;
      timeUp = true;
    } else {
      if (game < 0) game = 0;
      // Step time bounds the single move, so reaching 0 loses even with game time left.
      if (step <= 0) {
        step = 0;
        timeUp = true;
      }
      if (game <= 0) limit -= dt;
    }
  } else {
    limit -= dt;
    // Exactly 0 is not yet a loss.
    if (limit < 0) {
      limit = 0;
      timeUp = true;
    }
  }
  if (timeUp) SetTimeUp(s);
}

// Starts a turn for both sides: game time loses its fraction, and step and limit time are
// refilled. A side at 0.4 becomes 0 but still gets step time once; at the next reset it gets none.
void CBoardModel::ResetTurnClocks() {
  if (!IsPlayingSide(m_SideToMove)) return;
  float* clocks = m_GameState.clocks;
  for (int s : {m_SideToMove, OpponentOf(m_SideToMove)}) {
    if (clocks[CLOCK_GAME + s] > 0) {
      clocks[CLOCK_GAME + s] = std::trunc(clocks[CLOCK_GAME + s]);
      clocks[CLOCK_STEP + s] = clocks[CLOCK_STEP];
    } else {
      clocks[CLOCK_GAME + s] = 0;
      clocks[CLOCK_STEP + s] = 0;
    }
    clocks[CLOCK_LIMIT + s] = clocks[CLOCK_LIMIT];
  }
}

void CBoardModel::SetTimeRule(const float game[3], const float step[3], const float limit[3]) {
  for (int i = 0; i < 3; ++i) {
    m_GameState.clocks[CLOCK_GAME + i] = game[i];
    m_GameState.clocks[CLOCK_STEP + i] = step[i];
    m_GameState.clocks[CLOCK_LIMIT + i] = limit[i];
  }
}

// Measures up to the last UpdateClock, not to the present. MovePiece may set the turn start later
// than that tick, and the signed difference turns this into 0.
float CBoardModel::GetTurnSeconds() const {
  if (!IsPlayingSide(m_SideToMove)) return 0;
  auto diff = static_cast<int32_t>(m_LastClockTick - m_TurnStartTick);
  return diff > 0 ? static_cast<float>(diff) * 0.001f : 0.0f;
}

float CBoardModel::GetRemainTime() const {
  int s = m_SideToMove;
  if (!IsPlayingSide(s)) return 0;
  return m_GameState.clocks[CLOCK_LIMIT + s] + m_GameState.clocks[CLOCK_GAME + s];
}

// SIDE_NONE withdraws both marks, and the second side's agreement ends the game as a draw.
// MakeMove does not clear marks, so an offer outlasts a move.
int CBoardModel::SetDrawAgree(int side) {
  if (side == SIDE_NONE) {
    m_DrawMarks[SIDE_RED] = m_DrawMarks[SIDE_BLACK] = false;
    return 0;
  }
  if (!IsPlayingSide(side)) return side;
  m_DrawMarks[side] = true;
  if (m_DrawMarks[SIDE_RED] && m_DrawMarks[SIDE_BLACK]) {
    m_Result[0] = m_Result[1] = m_Result[2] = RESULT_DRAW;
    return RESULT_DRAW;
  }
  return side;
}

bool CBoardModel::IsDrawOfferPending() const {
  if (m_Result[0] != 0) return false;
  if (m_SideToMove == SIDE_RED) return m_DrawMarks[SIDE_BLACK];
  if (m_SideToMove == SIDE_BLACK) return m_DrawMarks[SIDE_RED];
  return false;
}

// Takes the square from the record but the piece from the board, since the record holds the target
// as it was before the move.
std::optional<BoardCell> CBoardModel::GetLastMoveTarget() const {
  int p = m_ReplayPos;
  if (p < 1 || p > GetMoveCount()) return std::nullopt;
  const BoardCell& to = m_GameState.moves[static_cast<size_t>(p - 1)].to;
  if (!IsOnBoard(to.row, to.column)) return std::nullopt;
  return m_Cells[to.row][to.column];
}

void CBoardModel::CopyState(const CBoardModel& other) { m_GameState = other.m_GameState; }

void CBoardModel::CopyAll(const CBoardModel& other) { *this = other; }

// Plays the records through MakeMove, so one that is refused is dropped and the count shows
// whether to restore its elapsed time.
void CBoardModel::LoadGameState(const GameStateRecord& source) {
  const GameStateRecord state = source;  // the source may be this model's own state
  NewGame(state.firstSide, state.clocks[CLOCK_GAME], state.clocks[CLOCK_STEP],
          state.clocks[CLOCK_LIMIT]);
  for (const MoveRecord& m : state.moves) {
    int before = GetMoveCount();
    MakeMove(m.from.row, m.from.column, m.to.row, m.to.column);
    if (GetMoveCount() > before) m_GameState.moves.back().elapsedSeconds = m.elapsedSeconds;
  }
  // Comes last because NewGame and the replayed moves rewrite the clocks.
  std::memcpy(m_GameState.clocks, state.clocks, sizeof state.clocks);
}

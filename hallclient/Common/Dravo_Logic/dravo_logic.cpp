/*
 * Keeps a Chinese chess game: the position, whose turn it is, the moves made and the clocks. The
 * position is stored twice, as piece codes by square and as coordinates by piece, and both must
 * change together. MakeMove updates both and logs the captured code, from which UndoMove restores
 * them; it does not test legality, so callers ask IsValidMove first. Locking methods call one
 * another, so the lock must be one that its holder can take again. The flavour decides the side
 * numbers, the clock rules and what happens when the kings face each other.
 */
#include "hallclient/Common/Dravo_Logic/dravo_logic.h"

#include <algorithm>
#include <cstdlib>

#include "hallclient/Common/Dravo_Logic/notation_list.h"

using namespace dravo_piece;

namespace {

// Piece index and square of the start position, black's side (red mirrors the rank).
struct StartSquare {
  int index, x, y;
};
// Index 5 at (1,2) puts the black piece on board cell 1 + 9*2 = 19 and its red twin at (1,7), cell
// 64. Each index from 0 to 15 occurs once, so setting up overwrites the whole coordinate table,
// captured marks included.
constexpr StartSquare kStart[16] = {
    {7, 0, 0},  {8, 8, 0}, {9, 1, 0}, {10, 7, 0}, {11, 2, 0}, {12, 6, 0}, {13, 3, 0}, {14, 5, 0},
    {15, 4, 0}, {5, 1, 2}, {6, 7, 2}, {0, 0, 3},  {1, 2, 3},  {2, 4, 3},  {3, 6, 3},  {4, 8, 3},
};

int Sign(int v) { return (v > 0) - (v < 0); }
bool IsRedType(int type) { return type > 0; }
bool IsBlackType(int type) { return type < 0; }
// The low four bits must name the same kind for both colours, even on a negative type. Plain
// negation would not do: -3 & 0x0F is 13.
int KindOf(int type) { return type & 0x0F; }

}  // namespace

Dravo_Logic::Dravo_Logic(const hallclient::Flavour& flavour) : m_pFlavour(&flavour) {
  // Every instance starts at the initial position, so no owner can read an unset board.
  Reset();
}

void Dravo_Logic::SetInitialPosition() {
  auto lock = Lock();
  std::fill(std::begin(m_Board), std::end(m_Board), 0);
  for (const auto& s : kStart) {
    uint8_t black = static_cast<uint8_t>(kBlackBase + s.index);
    uint8_t red = static_cast<uint8_t>(kRedBase + s.index);
    m_Board[s.x + 9 * s.y] = black;
    m_Board[s.x + 9 * (9 - s.y)] = red;
    m_PosX[16 + s.index] = static_cast<uint8_t>(s.x);
    m_PosY[16 + s.index] = static_cast<uint8_t>(s.y);
    m_PosX[s.index] = static_cast<uint8_t>(s.x);
    m_PosY[s.index] = static_cast<uint8_t>(9 - s.y);
  }
}

// Leaves m_NegoState, m_CheckFlag and the time limits alone. Without time negotiation the clocks
// are filled from those limits, so new limits must be set before this call.
void Dravo_Logic::Reset() {
  auto lock = Lock();
  SetInitialPosition();
  m_Side = m_pFlavour->redToMove;
  for (int s = 0; s < 2; ++s) {
    if (m_pFlavour->timeNegotiation) {
      m_StepLeft[s] = m_UsedTime[s] = m_UsedAtMove[s] = m_ReadLeft[s] = 0;
    } else {
      m_StepLeft[s] = m_StepTime;
      m_GameLeft[s] = m_GameTime;
    }
  }
  m_MoveList.Clear();
  m_UndoPending = 0;
}

bool Dravo_Logic::IsRedPiece(int x, int y) const { return IsRedType(GetPieceType(x, y)); }
bool Dravo_Logic::IsBlackPiece(int x, int y) const { return IsBlackType(GetPieceType(x, y)); }

bool Dravo_Logic::InsideOwnPalace(bool red, int x, int y) const {
  return x >= 3 && x <= 5 && (red ? (y >= 7 && y <= 9) : (y >= 0 && y <= 2));
}

// Counts pieces strictly between the squares: (7,7) to (4,7) looks at files 6 and 5. The squares
// must share a rank, file or exact diagonal; otherwise the walk steps past the target and does not
// end there.
int Dravo_Logic::CountBetween(int fromX, int fromY, int toX, int toY) const {
  int dx = Sign(toX - fromX), dy = Sign(toY - fromY);
  int n = 0;
  for (int x = fromX + dx, y = fromY + dy; x != toX || y != toY; x += dx, y += dy) {
    if (CodeAt(x, y) != 0) ++n;
  }
  return n;
}

// Judges only how the piece moves. It checks neither whose turn it is nor whether the mover's king
// is left attacked, and IsInCheck relies on that to test both sides.
bool Dravo_Logic::IsValidMove(int fromX, int fromY, int toX, int toY) const {
  if (!OnBoard(fromX, fromY) || !OnBoard(toX, toY)) return false;
  if (fromX == toX && fromY == toY) return false;
  const int type = GetPieceType(fromX, fromY);
  if (type == 0) return false;
  const bool red = IsRedType(type);
  const int target = GetPieceType(toX, toY);
  const bool targetOk = target == 0 || IsRedType(target) != red;
  const int dx = toX - fromX, dy = toY - fromY;
  const int adx = std::abs(dx), ady = std::abs(dy);

  switch (KindOf(type)) {
    case kPawn: {
      const int forward = red ? -1 : 1;
      // Red moves toward rank 0. A red pawn starts on rank 6 and may step sideways from rank 4 on,
      // after two steps forward.
      const bool crossed = red ? fromY <= 4 : fromY >= 5;
      const bool step = (dx == 0 && dy == forward) || (crossed && dy == 0 && adx == 1);
      return step && targetOk;
    }
    case kRook:
      return (dx == 0 || dy == 0) && CountBetween(fromX, fromY, toX, toY) == 0 && targetOk;
    case kCannon: {
      if (dx != 0 && dy != 0) return false;
      const int between = CountBetween(fromX, fromY, toX, toY);
      // A capture needs exactly one piece in between, a quiet move none; an adjacent enemy
      // therefore cannot be taken.
      if (between == 1 && target != 0 && IsRedType(target) != red) return true;
      return target == 0 && between == 0;
    }
    case kKnight: {
      if (!((adx == 1 && ady == 2) || (adx == 2 && ady == 1))) return false;
      // The blocking square lies next to the start, along the longer leg: from (1,9) to (2,7) it
      // is (1,8).
      const bool legFree =
          ady == 2 ? CodeAt(fromX, fromY + dy / 2) == 0 : CodeAt(fromX + dx / 2, fromY) == 0;
      return legFree && targetOk;
    }
    case kElephant: {
      if (adx != 2 || ady != 2) return false;
      if (CodeAt(fromX + dx / 2, fromY + dy / 2) != 0) return false;
      const bool ownHalf = red ? toY >= 5 : toY <= 4;
      return ownHalf && targetOk;
    }
    case kAdvisor:
      return adx == 1 && ady == 1 && InsideOwnPalace(red, toX, toY) && targetOk;
    case kKing: {
      if (!InsideOwnPalace(red, toX, toY) || adx + ady != 1) return false;
      if (adx == 1) {
        // Sideways: look along the target file, from the target square itself toward the
        // opponent's home rank; the step is refused when the first piece met is the
        // opposing king.
        const int toward = red ? -1 : 1;
        for (int y = toY; y >= 0 && y <= 9; y += toward) {
          const int seen = GetPieceType(toX, y);
          if (seen == 0) continue;
          if (KindOf(seen) == kKing && IsRedType(seen) != red) return false;
          break;
        }
      }
      return targetOk;
    }
    default:
      return false;
  }
}

bool Dravo_Logic::KingsFace() const {
  auto lock = Lock();
  const int red = kKingIndex, black = 16 + kKingIndex;
  // Captured kings share the same marker coordinates, so without this test two of them would seem
  // to stand on one file.
  if (m_PosX[red] == kCaptured || m_PosX[black] == kCaptured) return false;
  if (m_PosX[red] != m_PosX[black]) return false;
  const int x = m_PosX[red];
  for (int y = m_PosY[black] + 1; y < m_PosY[red]; ++y) {
    if (CodeAt(x, y) != 0) return false;
  }
  return true;
}

// True when either side attacks the other's king, without telling which. Facing kings are not
// found here, as a king's own move reaches one square; KingsFace covers them.
bool Dravo_Logic::IsInCheck() const {
  auto lock = Lock();
  for (int side = 0; side < 2; ++side) {
    const int first = side * 16;
    const int opponentKing = (1 - side) * 16 + kKingIndex;
    for (int i = first; i < first + 16; ++i) {
      if (m_PosX[i] >= 9 || m_PosY[i] >= 10) continue;
      if (IsValidMove(m_PosX[i], m_PosY[i], m_PosX[opponentKing], m_PosY[opponentKing])) {
        return true;
      }
    }
  }
  return false;
}

void Dravo_Logic::PlaceOnTable(uint8_t code, uint8_t x, uint8_t y) {
  int index = TableIndex(code);
  if (index < 0) return;
  m_PosX[index] = x;
  m_PosY[index] = y;
}

// dravo-hall: 2 when the mover's king is gone or the kings face each other, 1 when the
// opponent's king is gone, else 0. `m_Side` still names the mover.
int Dravo_Logic::FacingResult() const {
  const bool redMoved = IsRedToMove();
  const int own = (redMoved ? 0 : 16) + kKingIndex;
  const int other = (redMoved ? 16 : 0) + kKingIndex;
  // Tested before the opponent's king, so a move that loses the mover's own king counts as 2
  // whatever else it did. Both tables must already show the move.
  if (m_PosX[own] == kCaptured || KingsFace()) return 2;
  if (m_PosX[other] == kCaptured) return 1;
  return 0;
}

// Returns 0 for an ordinary move, but also when a square is off the board or the start is empty,
// so 0 does not prove that a move was made.
int Dravo_Logic::MakeMove(int fromX, int fromY, int toX, int toY) {
  if (!OnBoard(fromX, fromY) || !OnBoard(toX, toY)) return 0;
  auto lock = Lock();
  const uint8_t code = m_Board[fromX + 9 * fromY];
  if (code == 0) return 0;
  const uint8_t captured = m_Board[toX + 9 * toY];
  PlaceOnTable(code, static_cast<uint8_t>(toX), static_cast<uint8_t>(toY));
  AppendMove(fromX, fromY, toX, toY, captured);
  if (captured != 0) PlaceOnTable(captured, kCaptured, kCaptured);
  m_Board[toX + 9 * toY] = code;
  m_Board[fromX + 9 * fromY] = 0;

  if (m_pFlavour->facingKeepsSide) {
    const int result = FacingResult();
    if (result != 0) return result;
    m_Side = static_cast<uint8_t>(1 - m_Side);
    return 0;
  }
  m_Side = static_cast<uint8_t>(1 - m_Side);
  // Runs after the side has changed, so the player now to move gets the full step time.
  if (m_pFlavour->refillStepOnMove) m_StepLeft[m_Side] = m_StepTime;
  return 0;
}

// `keepSide` counts only in a flavour with undoKeepsSideOnAsk; elsewhere the turn passes back
// regardless. Clocks are not restored. False means there was no move to take back.
bool Dravo_Logic::UndoMove(bool keepSide) {
  auto lock = Lock();
  XqMoveRecord r;
  if (!m_MoveList.PopBack(r)) return false;
  if (OnBoard(r.fromX, r.fromY) && OnBoard(r.toX, r.toY)) {
    const uint8_t code = m_Board[r.toX + 9 * r.toY];
    m_Board[r.fromX + 9 * r.fromY] = code;
    m_Board[r.toX + 9 * r.toY] = r.captured;
    PlaceOnTable(code, r.fromX, r.fromY);
    if (r.captured != 0) PlaceOnTable(r.captured, r.toX, r.toY);
  }
  if (!(keepSide && m_pFlavour->undoKeepsSideOnAsk)) m_Side = static_cast<uint8_t>(1 - m_Side);
  return true;
}

void Dravo_Logic::AppendMove(int fromX, int fromY, int toX, int toY, uint8_t captured) {
  XqMoveRecord r{static_cast<uint8_t>(fromX), static_cast<uint8_t>(fromY),
                 static_cast<uint8_t>(toX), static_cast<uint8_t>(toY), captured};
  // A failed growth is reported by the array; the move then stays off the list.
  m_MoveList.Append(r);
}

// On false the four outputs keep their old values.
bool Dravo_Logic::GetLastMove(int& fromX, int& fromY, int& toX, int& toY) const {
  auto lock = Lock();
  const uint32_t n = m_MoveList.GetCount();
  XqMoveRecord r;
  if (n == 0 || !m_MoveList.Get(n - 1, r)) return false;
  fromX = r.fromX;
  fromY = r.fromY;
  toX = r.toX;
  toY = r.toY;
  return true;
}

void Dravo_Logic::ReplayMoves(const VArray<XqMoveRecord>& list, uint32_t count,
                              NotationList* notation) {
  // Held across the loop so the source list cannot shrink or grow between the count and the reads.
  std::lock_guard<std::recursive_mutex> sourceLock(list.Mutex());
  const uint32_t n = std::min(count, list.GetCount());
  for (uint32_t i = 0; i < n; ++i) {
    XqMoveRecord r;
    if (!list.Get(i, r)) break;
    // The notation must be made before MakeMove, while the piece still stands on its start square.
    // Replay goes on from the current position; it does not reset the board first.
    if (notation) notation->AddMove(*this, r.fromX, r.fromY, r.toX, r.toY);
    MakeMove(r.fromX, r.fromY, r.toX, r.toY);
  }
}

void Dravo_Logic::TickClock(int side) {
  if (side != 0 && side != 1) return;
  auto lock = Lock();
  if (m_pFlavour->timeNegotiation) {
    ++m_UsedTime[side];
    // With m_GameTime 600, a player whose m_UsedAtMove is 600 still spends step time; at 601 the
    // step clock is set to 0 and m_ReadLeft runs instead.
    if (m_UsedAtMove[side] > m_GameTime) {
      m_StepLeft[side] = 0;
      if (m_ReadLeft[side] > 0) --m_ReadLeft[side];
    } else {
      m_ReadLeft[side] = 0;
      if (m_StepLeft[side] > 0) --m_StepLeft[side];
    }
    return;
  }
  // Step time goes first, then game time: from 1 and 5, two ticks give 0 and 5, then 0 and 4. The
  // tests against 0 keep the unsigned counters from wrapping.
  if (m_StepLeft[side] > 0) {
    --m_StepLeft[side];
  } else if (m_GameLeft[side] > 0) {
    --m_GameLeft[side];
  }
}

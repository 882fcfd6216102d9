// Dravo_Logic: the rules state of one board: the 90 squares (index x + 9 * y, x 0-8 from the
// left, y 0-9 from black's home rank), the side to move, where every piece stands, the moves
// made and both sides' clocks. It judges moves by the piece rules only: a move that leaves the
// own king attacked is accepted, kings facing each other are refused only for the king's
// sideways step, and the king never captures along an open file.
//
// Every change takes the move list's lock for its whole length, so a reader on another thread
// that holds `Lock()` sees board, tables and list agree.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "hallclient/Common/Dravo_Logic/v_array.h"
#include "hallclient/Common/Dravo_Logic/xq_move_record.h"
#include "hallclient/Common/flavour.h"

class NotationList;

// Piece codes: colour base plus piece index 0-15.
namespace dravo_piece {
constexpr uint8_t kRedBase = 16;
constexpr uint8_t kBlackBase = 64;
constexpr uint8_t kCaptured = 255;  // position table entry of a captured piece
// Piece indexes: 0-4 pawns, 5-6 cannons, 7-8 rooks, 9-10 knights, 11-12 elephants,
// 13-14 advisors, 15 king. Type numbers (GetPieceType): 1 pawn .. 7 king, black with the
// high nibble set.
enum Kind : int { kPawn = 1, kCannon, kRook, kKnight, kElephant, kAdvisor, kKing };
constexpr int kKingIndex = 15;
// Table index of a piece code (red i -> i, black i -> 16 + i); -1 for any other code.
inline int TableIndex(uint8_t code) {
  if (code >= kRedBase && code < kRedBase + 16) return code - kRedBase;
  if (code >= kBlackBase && code < kBlackBase + 16) return 16 + (code - kBlackBase);
  return -1;
}
// Kind 1-7 of a piece index 0-15; 0 for any other index.
inline int KindOfIndex(int index) {
  constexpr int kKinds[16] = {kPawn,     kPawn,    kPawn,    kPawn,   kPawn,   kCannon,
                              kCannon,   kRook,    kRook,    kKnight, kKnight, kElephant,
                              kElephant, kAdvisor, kAdvisor, kKing};
  return (index >= 0 && index < 16) ? kKinds[index] : 0;
}
}  // namespace dravo_piece

// Squares inside the board.
constexpr bool OnBoard(int x, int y) { return x >= 0 && x <= 8 && y >= 0 && y <= 9; }

class Dravo_Logic {
 public:
  explicit Dravo_Logic(const hallclient::Flavour& flavour);
  Dravo_Logic(const Dravo_Logic&) = delete;
  Dravo_Logic& operator=(const Dravo_Logic&) = delete;

  const hallclient::Flavour& GetFlavour() const { return *m_pFlavour; }

  void SetInitialPosition();
  void Reset();

  bool IsRedPiece(int x, int y) const;
  bool IsBlackPiece(int x, int y) const;
  // 1-7 for red, -15..-9 (0xF1..0xF7 as a signed byte) for black, 0 empty or off the board.
  int GetPieceType(int x, int y) const {
    const int index = dravo_piece::TableIndex(CodeAt(x, y));
    if (index < 0) return 0;
    const int kind = dravo_piece::KindOfIndex(index & 15);
    return index < 16 ? kind : static_cast<int8_t>(0xF0 | kind);
  }
  bool IsValidMove(int fromX, int fromY, int toX, int toY) const;
  bool KingsFace() const;
  bool IsInCheck() const;

  // Applies a move and passes the turn; returns the facing result (see the .cpp).
  int MakeMove(int fromX, int fromY, int toX, int toY);
  // Takes back the newest move; false when there is none. `keepSide` is honoured only where
  // the build has it (dravo-hall); dravo-pellum always passes the turn back.
  bool UndoMove(bool keepSide = false);
  void AppendMove(int fromX, int fromY, int toX, int toY, uint8_t captured);
  bool GetLastMove(int& fromX, int& fromY, int& toX, int& toY) const;
  // Applies the first `count` moves of `list` to this board (which the caller has reset),
  // adding each to `notation` first when one is given.
  void ReplayMoves(const VArray<XqMoveRecord>& list, uint32_t count, NotationList* notation);
  // One second of the clock of `side` (the side-to-move byte's value); other values are ignored.
  void TickClock(int side);

  bool IsRedToMove() const { return m_Side == m_pFlavour->redToMove; }
  void SetRedToMove(bool red) { m_Side = red ? m_pFlavour->redToMove : m_pFlavour->BlackToMove(); }

  // Writes or reads the `.xq` record of a move list; false when the file cannot be written or
  // is not a well-formed record (the list is then left as it was).
  static bool SaveRecord(const std::string& path, const VArray<XqMoveRecord>& moveList);
  static bool LoadRecord(const std::string& path, VArray<XqMoveRecord>& moveList);

  // The state lock (the move list's critical section).
  std::unique_lock<std::recursive_mutex> Lock() const {
    return std::unique_lock<std::recursive_mutex>(m_MoveList.Mutex());
  }

  uint8_t m_Board[90] = {};
  uint8_t m_Side = 0;
  uint8_t m_PosX[32] = {};
  uint8_t m_PosY[32] = {};
  VArray<XqMoveRecord> m_MoveList;
  uint32_t m_StepLeft[2] = {};
  uint32_t m_UsedTime[2] = {};    // dravo-hall
  uint32_t m_UsedAtMove[2] = {};  // dravo-hall
  uint32_t m_ReadLeft[2] = {};    // dravo-hall
  uint32_t m_GameLeft[2] = {};    // dravo-pellum
  uint32_t m_StepTime = 0;
  uint32_t m_GameTime = 0;
  uint32_t m_ReadTime = 0;  // dravo-hall
  uint8_t m_NegoState = 0;  // dravo-hall protocol state
  uint8_t m_UndoPending = 0;
  uint8_t m_CheckFlag = 0;

 private:
  uint8_t CodeAt(int x, int y) const { return OnBoard(x, y) ? m_Board[x + 9 * y] : 0; }
  bool InsideOwnPalace(bool red, int x, int y) const;
  int CountBetween(int fromX, int fromY, int toX, int toY) const;
  int FacingResult() const;
  void PlaceOnTable(uint8_t code, uint8_t x, uint8_t y);

  const hallclient::Flavour* m_pFlavour;
};

// CBoardModel: the xiangqi game state of the kv2 client (board, history with replay, both
// clocks, result) and its move rules. A move is judged by the piece's geometry and by the
// facing-generals test only; leaving the own general attacked is legal, and the game ends
// when a general is actually captured.
#pragma once

#include <cstdint>
#include <optional>

#include "kv2/client/board_types.h"

// The square of a general; row -1 once it has been captured.
struct GeneralSquare {
  int row = -1;
  int column = -1;
  bool Exists() const { return row >= 0; }
};

class CBoardModel {
 public:
  CBoardModel();

  void Reset();
  void NewGame(int firstSide, float gameTime, float stepTime, float limitTime);

  int CheckMove(int fromRow, int fromCol, int toRow, int toCol) const;
  int MakeMove(int fromRow, int fromCol, int toRow, int toCol);
  bool IsInCheck(int side) const;
  // Whether any piece of the other side could take `side`'s general by its move rule, whoever
  // is to move (IsInCheck answers only for the side not to move).
  bool IsGeneralAttacked(int side) const;
  bool IsSideToMovePiece(int row, int col) const;
  void MovePiece(int fromRow, int fromCol, int toRow, int toCol);
  void GotoMove(int n);

  void UpdateClock();
  void ResetTurnClocks();
  void SetTimeRule(const float game[3], const float step[3], const float limit[3]);
  float GetTurnSeconds() const;
  float GetRemainTime() const;

  int SetDrawAgree(int side);
  bool IsDrawOfferPending() const;

  int GetMoveCount() const { return static_cast<int>(m_GameState.moves.size()); }
  std::optional<BoardCell> GetLastMoveTarget() const;

  void CopyState(const CBoardModel& other);
  void CopyAll(const CBoardModel& other);
  void LoadGameState(const GameStateRecord& state);

  const GameStateRecord& GetGameState() const { return m_GameState; }
  const BoardCell& Cell(int row, int col) const { return m_Cells[row][col]; }

  // Fields, in order; the scene reads several directly and edits the history on take-back.
  GameStateRecord m_GameState;  // first side, moves, clocks
  BoardCell m_Cells[kBoardRows][kBoardColumns];
  int m_ReplayPos;
  int m_SideToMove;
  bool m_DrawMarks[3];
  int m_Result[3];
  GeneralSquare m_GeneralSquare[3];  // by side; index 0 unused
  uint32_t m_LastClockTick;
  uint32_t m_TurnStartTick;

 private:
  bool AreGeneralsFacingAfter(int fromRow, int fromCol, int toRow, int toCol) const;
  void SetTimeUp(int side);
  void FindGenerals();
};

// Per-side result codes (indices into the result texts) and the in-check mark.
enum : int {
  RESULT_DRAW = 3,
  RESULT_LOST = 6,
  RESULT_LOST_ON_TIME = 7,
  RESULT_WON = 9,
  RESULT_WON_ON_TIME = 10,
  RESULT_IN_CHECK = 99,
};

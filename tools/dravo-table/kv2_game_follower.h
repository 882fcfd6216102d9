// What a kv2 seat knows of its game from the server's packets: the start (with its own side),
// every relayed move checked against the game being played, against the kv2 client's own
// board model and rules and against the cells the server sent, whether the board is open for
// the next move (a 307 after the last move), the requests waiting for an answer, take-backs,
// and how the game ended. The raw seat and the plug-in seat read the same packets through it.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/dravo-table/kv2_board.h"
#include "tools/dravo-table/seat.h"

namespace dravo_table {

class Kv2GameFollower {
 public:
  explicit Kv2GameFollower(const SeatPlan& plan) : m_Plan(plan), m_Script(plan.game) {}

  // The game the moves are checked against (null: any legal moves); in a soak each start
  // takes the next game of the plan's list.
  const GameScript* Script() const { return m_Script; }
  // Games started so far (each 305 or 210 starts one).
  int Games() const { return m_Games; }

  // One whole hall packet from the server. False once the game went wrong (Report().failure
  // says why); packets of no concern to the game are taken as they are.
  bool Take(const std::vector<std::uint8_t>& packet);

  int OwnSide() const;  // 1 red, 2 black (a watcher follows red's side)
  bool IsPlayer() const { return m_Plan.role != table::Role::Watcher; }
  bool Started() const { return m_Started; }
  // A 307 came after the start or the last move, and no move came since.
  bool TurnOpen() const { return m_TurnOpen; }
  int SideToMove() const { return m_Board.SideToMove(); }
  bool OwnTurn() const { return IsPlayer() && m_Started && m_TurnOpen && !m_Report.gameOver && SideToMove() == OwnSide(); }
  std::size_t Plies() const { return m_Report.record.size(); }
  const Kv2Board& Board() const { return m_Board; }
  // Per ply of the record: its cells as they stood before the move, and its notation.
  const std::vector<Kv2Board::Ply>& Cells() const { return m_Cells; }
  bool GameOver() const { return m_Report.gameOver; }
  bool Stopped() const { return m_Stopped; }  // the hall's 304 after the game
  // Questions of the opponent waiting for this seat's answer (cleared by the caller).
  bool& DrawAsked() { return m_DrawAsked; }
  bool& RepentAsked() { return m_RepentAsked; }
  int DrawRefusals() const { return m_DrawRefusals; }
  int RepentRefusals() const { return m_RepentRefusals; }
  int Undos() const { return m_Undos; }
  // The server's result values of the last 306/306 (type 1 red, 2 black, 3 draw, 4, 5).
  int ResultType() const { return m_ResultType; }
  int UnreadablePackets() const { return m_Unreadable; }

  const SeatReport& Report() const { return m_Report; }
  SeatReport& Report() { return m_Report; }
  bool Fail(const std::string& why);
  std::string AtPly() const { return " at ply " + std::to_string(m_Report.record.size()); }

 private:
  bool TakeGame(std::uint32_t subType, const std::vector<std::uint8_t>& payload);
  bool Unreadable(const std::string& what);
  bool TakeMove(const BoardCell& from, const BoardCell& to, int side);
  bool Undo(int keep);

  const SeatPlan& m_Plan;
  const GameScript* m_Script;
  int m_Games = 0;
  SeatReport m_Report;
  Kv2Board m_Board;
  std::vector<Kv2Board::Ply> m_Cells;
  bool m_Started = false, m_TurnOpen = false, m_Stopped = false;
  bool m_DrawAsked = false, m_RepentAsked = false;
  int m_DrawRefusals = 0, m_RepentRefusals = 0, m_Undos = 0;
  int m_ResultType = 0;
  int m_Unreadable = 0;
};

}  // namespace dravo_table

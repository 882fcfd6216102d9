// The tolvic clients' own rules, for the table's tools: a game of the table replayed on the
// board one player sees (the claims a board makes are judged on the board that made them),
// and how a master game ends when two tolvic clients play it to the end of its record.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hosts/table/core/hooks.h"
#include "tools/dravo-table/game_script.h"
#include "tools/dravo-table/seat.h"
#include "tolvic/board/board_core.h"
#include "tolvic/board/testing/recorders.h"

namespace dravo_table {

// A move of the table (absolute squares) on a tolvic board of `ownSide` (0 red below).
struct ScreenSquares {
  int fromFile, fromRank, toFile, toRank;
};
ScreenSquares OnScreen(const table::Move& move, int ownSide);

// A seat's record of plies kept beside `shadow`, the game as the seat's board shows it: a ply
// added with the notation the board's move list gives it, and plies taken back.
const PlyRecord& AddTolvicPly(tolvic::CBoardCore& shadow, std::vector<PlyRecord>& record, const table::Move& move,
                              table::Side side);
void TakeBackTolvicPlies(tolvic::CBoardCore& shadow, std::vector<PlyRecord>& record, size_t plies);

// One player's board with what it tells its owner recorded; the draw question is agreed.
struct PlayerBoard {
  explicit PlayerBoard(int ownSide);
  PlayerBoard(const PlayerBoard&) = delete;
  PlayerBoard& operator=(const PlayerBoard&) = delete;
  tolvic::CBoardCore board;
  tolvic::testing::RecordingOwner owner;
  tolvic::testing::ScriptedPrompts prompts;
  // The own move as the player clicks it: false when the rules refuse it.
  bool Local(const table::Move& move);
  // The opponent's move as it arrives.
  bool Remote(const table::Move& move);
  // The notation the board's move list gives the move (GBK), before it is made.
  std::string Notation(const table::Move& move) const;
  bool Sent(int siteCommand) const { return !owner.Site(siteCommand).empty(); }
};

// The rules' opinion on the tolvic clients' claims: a repetition or move-limit draw holds
// when the claimer's own board, replayed, would make it; moves are left to the clients.
class TolvicJudge final : public table::GameJudge {
 public:
  table::MoveJudgement JudgeMove(const table::GameView& game, const table::Move& move) override;
  std::optional<bool> JudgeClaim(const table::GameView& game, const table::RuleClaim& claim,
                                 table::Side by) override;
};

// How a master game ends at a table of two tolvic clients that play its record.
struct TolvicEnding {
  table::ResultReason reason = table::ResultReason::Resignation;
  table::Side winner = table::Side::None;  // None: a draw
  int plies = 0;                           // moves played when it ends
  std::string Describe() const;            // "mate after 62 plies, black wins"
};
TolvicEnding ComputeTolvicEnding(const GameScript& game);

}  // namespace dravo_table

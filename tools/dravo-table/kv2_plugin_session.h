// The game loop of the kv2 plug-in seat (kv2_plugin_seat.h): the table driven frame by frame,
// a decision whenever it is at rest (answer a question, move, end the game, save the record,
// start the next game of a soak), and the server waited for in between. The soak's seeded
// requests are in kv2_plugin_soak.cpp.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tools/dravo-table/frame_plan.h"
#include "tools/dravo-table/kv2_game_follower.h"
#include "tools/dravo-table/kv2_table_driver.h"
#include "tools/dravo-table/soak_dice.h"

namespace dravo_table {

class Kv2PluginSession {
 public:
  Kv2PluginSession(table::ClientLink& link, const SeatPlan& plan);
  SeatReport Run();

 private:
  enum class Next { Wait, Acted, Done };
  bool Fail(const std::string& why);
  Next Decide();
  Next Move(const table::Move& move);
  Next End();
  Next Answer(bool draw);
  Next Finish();
  void Pictures();
  void Picture(const std::string& path);
  std::string Ply() const { return std::to_string(m_Game.Plies()); }
  // The soak (kv2_plugin_soak.cpp).
  bool Soaking() const { return m_Plan.soak > 0; }
  void NewGame();
  Next CloseRefusals();
  Next MaybeRequest();
  Next NextGame();
  std::string RecordPath() const;

  const SeatPlan& m_Plan;
  Kv2GameFollower m_Game;
  FramePlan m_Shots;
  Kv2TableDriver m_Table;
  SoakDice m_Dice;
  std::set<int> m_Shot;                 // plies pictured (0: the opening)
  std::vector<std::uint64_t> m_CameAt;  // virtual time each ply came in ([0]: the start)
  // Per game: the ply this seat has sent a move (or a request) for, the refusals and
  // take-backs seen, the end.
  int m_GameSeen = 0;
  std::size_t m_MovedAt = SIZE_MAX;
  std::size_t m_AskedAt = SIZE_MAX;
  int m_DrawRefusalsSeen = 0, m_RepentRefusalsSeen = 0, m_UndosSeen = 0;
  bool m_Ended = false, m_Finished = false, m_StartAsked = false;
  // A request of this seat waiting for its answer, or its resignation for the game's end.
  enum class Asked { None, Draw, Undo, Resign } m_Awaiting = Asked::None;
};

}  // namespace dravo_table

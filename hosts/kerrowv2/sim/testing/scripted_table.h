// A scripted KerrowV2 server for the plug-in in the simulator, at one table: it seats the
// players, starts games, answers the player's moves as a server does (309 with the cells of its
// own board, then 307), plays the other side and ends games. It speaks only through the server
// side's codec, every packet goes over the real network thread (HostSimulator::Inject), and
// after each packet the table runs in virtual time until it is idle. It reads what the host
// sent from the simulator's record, which must not be cleared (ClearSent) while it is in use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/kerrowv2/server/end_board.h"
#include "hosts/kerrowv2/server/game_messages.h"
#include "hosts/kerrowv2/sim/host_simulator.h"

namespace kerrowv2::sim::testing {

namespace game = kerrowv2::server::game;

// A move as text: files a-i from red's left, ranks 0-9 from red's side ("h2e2": red's right
// cannon to the centre). Rows of the game messages count from black's side.
table::Move MoveOf(const char* text);

// The nine clock values the table sends: 20 minutes, 60 s a move, 30 s read seconds.
game::Clocks TableClocks();

// A user taking a chair of the table: seated, or watching the game from that chair.
struct Sitter {
  int32_t chair = 0;
  int32_t userId = 0;
  std::string name;
  bool watching = false;
};

class ScriptedTable {
 public:
  ScriptedTable(HostSimulator& sim, int32_t table);

  // 132 for each user in order, then the host opens the table's window from its network
  // thread; false when no window came up.
  bool Open(const std::vector<Sitter>& users);
  // Both players playing (154), the table's game under way (165), 303, then the game's start
  // (306/305 with the own side, red first) and its clocks (306/307). The board is reset.
  void StartGame(int32_t ownSide, const std::vector<int32_t>& players);
  // A game already under way when the window opened: the scene (hall 305), the game's state
  // (306/210: the own side, red first, `plies` with the cells as they stood), then 306/307.
  void ResumeGame(int32_t ownSide, const std::vector<const char*>& plies);
  // A move of the other side: 309 with the board's cells, then 307. Without `settle` the call
  // returns once the network thread has handed both over, with the move still to animate.
  void OpponentMoves(const char* move, bool settle = true);
  // The 308s the host sent since the last look, each answered with 309 and 307.
  std::vector<game::Move> AnswerOwnMoves();
  // 306/306 with the result and the two sides' values, then the game's stop (304); without
  // `settle` the result's wait and animation are still to run.
  void EndGame(int32_t result, int32_t redValue, int32_t blackValue, bool settle = true);
  // The sub-types of the game messages the host sent since the last look (308s are left for
  // AnswerOwnMoves).
  std::vector<uint32_t> TakeSentGameMessages();
  // The packet types the host sent since the last look, game messages left out.
  std::vector<uint32_t> TakeSentHallPackets();

  // One game message for the table, over the network thread, then idle (with `settle`).
  void SendGame(uint32_t subType, const game::Bytes& payload, bool settle = true);
  // Any hall packet over the network thread, then idle (with `settle`).
  void Send(const std::vector<uint8_t>& packet, bool settle = true);
  // Virtual time frame by frame until the table is idle (at most `limitMs`).
  bool Settle(uint64_t limitMs = 20000);

  game::Cell At(int row, int column) const { return m_Board.At(row, column); }
  int32_t SideToMove() const { return m_SideToMove; }

 private:
  void Relay(const table::Move& move, int32_t side, bool settle = true);

  HostSimulator& m_Sim;
  int32_t m_Table;
  int32_t m_OwnSide = 0;
  int32_t m_SideToMove = 0;
  kerrowv2::server::EndBoard m_Board;
  size_t m_SentSeen = 0;  // host packets looked at by AnswerOwnMoves
  size_t m_GameSeen = 0;  // by TakeSentGameMessages
  size_t m_HallSeen = 0;  // by TakeSentHallPackets
};

}  // namespace kerrowv2::sim::testing

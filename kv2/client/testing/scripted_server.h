// A scripted kv2 game server for one client, over the recording services' message queue. It
// keeps its own board and clocks and speaks in the order of the table server's KerrowV2 end:
//
//   StartGame             305 {first side red, own side, rule times}, then 307
//   the client's 308      309 {from, to as the server's board has them, side, 0, clocks},
//                         then 307; a 308 out of turn or against the rules: 307 only
//                         (the board unlocked again), when it was the client's turn
//   PlayOpponentMove      309 + 307 for the other side
//   EndGame               306 {type, 0, 0, red's value, 0, black's value, 0}
//
// Everything goes behind ProcessGameMessage, so the client sees it on its next tick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kv2/client/board_model.h"
#include "kv2/client/game_messages.h"
#include "kv2/client/testing/recording_game_services.h"

namespace kv2::testing {

struct ScriptedRules {
  float gameTime = 1200;
  float stepTime = 60;
  float limitTime = 30;
};

class ScriptedKv2Server {
 public:
  // Takes over the services' onSendGameLogic hook for as long as it lives.
  ScriptedKv2Server(RecordingGameServices& services, int ownSide, ScriptedRules rules = {});
  ~ScriptedKv2Server();
  ScriptedKv2Server(const ScriptedKv2Server&) = delete;
  ScriptedKv2Server& operator=(const ScriptedKv2Server&) = delete;

  void StartGame();
  // False (nothing sent) when it is not the other side's turn or the move breaks the rules.
  bool PlayOpponentMove(int fromRow, int fromCol, int toRow, int toCol);
  void EndGame(int resultType, int redValue = 0, int blackValue = 0);

  // The nine clocks now: game, step and limit time, each (rule, red, black), in seconds.
  MsgTimeRule Clocks() const;
  const CBoardModel& Board() const { return m_Board; }
  int OwnSide() const { return m_OwnSide; }
  int SideToMove() const { return m_Board.m_SideToMove; }

  // What went to the client, in order, and the client's moves the server refused.
  std::vector<QueuedGameMessage> sent;
  std::vector<std::string> refused;

 private:
  void OnClientMessage(uint32_t subType, const std::vector<uint8_t>& payload);
  // Relays a move of `side`: the board and the clocks, 309, then 307.
  bool Relay(int side, int fromRow, int fromCol, int toRow, int toCol);
  void Send(uint32_t subType, const CGameMsgBuffer& buffer);
  void SendTurn();

  RecordingGameServices& m_Services;
  int m_OwnSide;
  ScriptedRules m_Rules;
  CBoardModel m_Board;
  uint32_t m_UsedMs[3] = {};
  uint32_t m_TurnStart = 0;
  bool m_Running = false;
};

}  // namespace kv2::testing

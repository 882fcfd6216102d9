/*
 * Plays the server's side of a game against one client, with its own board deciding which moves
 * count. A client move arrives through the onSendGameLogic hook, is checked and booked by Relay,
 * and the answers go into the services' queue as well as the sent list. Opponent moves take the
 * same path through Relay. StartGame has to run first, since Relay refuses everything while no
 * game is running.
 */
#include "kv2/client/testing/scripted_server.h"

#include <algorithm>

#include "kv2/client/testing/server_messages.h"
#include "platform/clock/clock.h"

namespace kv2::testing {

ScriptedKv2Server::ScriptedKv2Server(RecordingGameServices& services, int ownSide,
                                     ScriptedRules rules)
    : m_Services(services), m_OwnSide(ownSide), m_Rules(rules) {
  // The hook holds a bare this pointer, so the destructor has to clear it; the services must
  // outlive the server.
  m_Services.onSendGameLogic = [this](uint32_t subType, const std::vector<uint8_t>& payload) {
    OnClientMessage(subType, payload);
  };
}

ScriptedKv2Server::~ScriptedKv2Server() { m_Services.onSendGameLogic = nullptr; }

void ScriptedKv2Server::Send(uint32_t subType, const CGameMsgBuffer& buffer) {
  std::vector<uint8_t> payload(buffer.Data(), buffer.Data() + buffer.Size());
  // sent keeps a copy and the queue takes the original, so the test can still read messages the
  // client has already consumed.
  sent.push_back({subType, payload});
  m_Services.QueueGameMessage(subType, std::move(payload));
}

MsgTimeRule ScriptedKv2Server::Clocks() const {
  MsgTimeRule out;
  // Unsigned subtraction stays right when the tick count wraps. While no game runs the current
  // turn adds nothing.
  const uint32_t spent = m_Running ? GetTickCount() - m_TurnStart : 0;
  const int toMove = m_Board.m_SideToMove;
  out.clocks[CLOCK_GAME] = m_Rules.gameTime;
  out.clocks[CLOCK_STEP] = m_Rules.stepTime;
  out.clocks[CLOCK_LIMIT] = m_Rules.limitTime;
  for (int side = SIDE_RED; side <= SIDE_BLACK; ++side) {
    const uint32_t turn = side == toMove ? spent : 0;
    // With a 1200 s game and 60 s steps, a side that used 5000 ms earlier and is 3000 ms into its
    // turn shows 1192 game and 57 step seconds. The limit clocks are not counted down.
    const float used = static_cast<float>(m_UsedMs[side] + turn) / 1000.0f;
    out.clocks[CLOCK_GAME + side] = std::max(0.0f, m_Rules.gameTime - used);
    out.clocks[CLOCK_STEP + side] =
        std::max(0.0f, m_Rules.stepTime - static_cast<float>(turn) / 1000.0f);
    out.clocks[CLOCK_LIMIT + side] = m_Rules.limitTime;
  }
  return out;
}

void ScriptedKv2Server::SendTurn() {
  CGameMsgBuffer buffer;
  WriteMsgTimeRule(buffer, Clocks());
  Send(MSG_TIME_RULE, buffer);
}

void ScriptedKv2Server::StartGame() {
  m_Board.NewGame(SIDE_RED, m_Rules.gameTime, m_Rules.stepTime, m_Rules.limitTime);
  m_UsedMs[SIDE_RED] = m_UsedMs[SIDE_BLACK] = 0;
  m_TurnStart = GetTickCount();
  m_Running = true;
  MsgGameStart start;
  start.firstSide = SIDE_RED;
  start.ownSide = m_OwnSide;
  start.gameTime = m_Rules.gameTime;
  start.stepTime = m_Rules.stepTime;
  start.limitTime = m_Rules.limitTime;
  CGameMsgBuffer buffer;
  WriteMsgGameStart(buffer, start);
  Send(MSG_GAME_START, buffer);
  SendTurn();
}

bool ScriptedKv2Server::Relay(int side, int fromRow, int fromCol, int toRow, int toCol) {
  // The squares are checked before Cell and CheckMove use them, and a refusal leaves board and
  // clocks untouched.
  if (!m_Running || side != m_Board.m_SideToMove || !IsOnBoard(fromRow, fromCol) ||
      !IsOnBoard(toRow, toCol) || m_Board.Cell(fromRow, fromCol).side != side ||
      m_Board.CheckMove(fromRow, fromCol, toRow, toCol) < 0) {
    return false;
  }
  // Both cells are taken before MakeMove, so the message shows the piece still on its start square
  // and what stood on the target.
  MsgMoveNotify notify;
  notify.from = m_Board.Cell(fromRow, fromCol);
  notify.to = m_Board.Cell(toRow, toCol);
  notify.side = side;
  // One tick reading ends the mover's turn and starts the next, so no time is lost between them.
  const uint32_t now = GetTickCount();
  m_UsedMs[side] += now - m_TurnStart;
  m_TurnStart = now;
  m_Board.MakeMove(fromRow, fromCol, toRow, toCol);
  // Read after MakeMove, so the mover's game time is charged and its step clock is full again.
  const MsgTimeRule clocks = Clocks();
  std::copy(std::begin(clocks.clocks), std::end(clocks.clocks), notify.clocks);
  CGameMsgBuffer buffer;
  WriteMsgMoveNotify(buffer, notify);
  Send(MSG_MOVE_NOTIFY, buffer);
  SendTurn();
  return true;
}

bool ScriptedKv2Server::PlayOpponentMove(int fromRow, int fromCol, int toRow, int toCol) {
  return Relay(OpponentOf(m_OwnSide), fromRow, fromCol, toRow, toCol);
}

void ScriptedKv2Server::EndGame(int resultType, int redValue, int blackValue) {
  m_Running = false;
  MsgGameOver over;
  over.resultType = resultType;
  over.redValue = redValue;
  over.blackValue = blackValue;
  CGameMsgBuffer buffer;
  WriteMsgGameOver(buffer, over);
  Send(MSG_GAME_OVER, buffer);
}

void ScriptedKv2Server::OnClientMessage(uint32_t subType, const std::vector<uint8_t>& payload) {
  if (subType != MSG_MOVE) return;
  const bool itsTurn = m_Running && m_Board.m_SideToMove == m_OwnSide;
  if (payload.size() < static_cast<size_t>(kMsgMoveSize)) {
    refused.push_back("a 308 of " + std::to_string(payload.size()) + " bytes");
  } else {
    // Only the row and column bytes are used; side and piece come from the server's board. The
    // signed cast turns byte 255 into -1, which Relay refuses as off the board.
    const int fromRow = static_cast<int8_t>(payload[0]), fromCol = static_cast<int8_t>(payload[1]);
    const int toRow = static_cast<int8_t>(payload[4]), toCol = static_cast<int8_t>(payload[5]);
    if (Relay(m_OwnSide, fromRow, fromCol, toRow, toCol)) return;
    refused.push_back("308 " + std::to_string(fromRow) + "," + std::to_string(fromCol) + "-" +
                      std::to_string(toRow) + "," + std::to_string(toCol));
  }
  if (itsTurn) SendTurn();
}

}  // namespace kv2::testing

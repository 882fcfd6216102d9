// The soak parts of the plug-in seat's game loop: on its turn the seat may (by its dice) offer
// a draw, ask for a take-back or resign, and waits for the answer before it plays on; the
// refusal notices are closed; after each game's record the Start button asks for the next.
#include <filesystem>

#include "hosts/kerrowv2/server/hall_packets.h"
#include "kv2/client/game_messages.h"
#include "tools/dravo-table/kv2_plugin_session.h"
#include "tools/dravo-table/kv2_record_check.h"

namespace dravo_table {

namespace {
namespace hall = kerrowv2::server;
constexpr int kStartTries = 3;
}  // namespace

std::string Kv2PluginSession::RecordPath() const {
  std::string path = m_Plan.recordFile.empty() ? m_Table.Sim().RunFolder() + "/record.mxq" : Kv2RecordName(m_Plan.recordFile);
  if (!Soaking()) return path;
  const std::string tag = "-" + std::to_string(m_Game.Games());
  const size_t dot = path.rfind('.'), slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + tag;
  return path.substr(0, dot) + tag + path.substr(dot);
}

void Kv2PluginSession::NewGame() {
  m_GameSeen = m_Game.Games();
  m_MovedAt = m_AskedAt = SIZE_MAX;
  m_DrawRefusalsSeen = m_RepentRefusalsSeen = m_UndosSeen = 0;
  m_Ended = m_Finished = m_StartAsked = false;
  m_Awaiting = Asked::None;
}

// A refused offer or take-back shows a notice; it is closed (OK2) before the seat plays on.
// The draw offer that ends a game to a draw must not be refused.
Kv2PluginSession::Next Kv2PluginSession::CloseRefusals() {
  if (m_Game.DrawRefusals() > m_DrawRefusalsSeen) {
    m_DrawRefusalsSeen = m_Game.DrawRefusals();
    if (m_Ended && !Soaking()) return Fail("the draw offer was refused at ply " + Ply()), Next::Done;
    if (m_Awaiting == Asked::Draw) m_Awaiting = Asked::None;
    m_Table.ClickButton("dlgDisagreeDraw", "OK2");
    return Next::Acted;
  }
  if (m_Game.RepentRefusals() > m_RepentRefusalsSeen) {
    m_RepentRefusalsSeen = m_Game.RepentRefusals();
    if (m_Awaiting == Asked::Undo) m_Awaiting = Asked::None;
    m_Table.ClickButton("dlgDisagreeRepent", "OK2");
    return Next::Acted;
  }
  return Next::Wait;
}

// One roll of the dice per turn. A request is waited for (the answer, or the take-back) before
// the seat moves: a move would let it lapse with the question still open at the other seat.
Kv2PluginSession::Next Kv2PluginSession::MaybeRequest() {
  m_AskedAt = m_Game.Plies();
  const SoakDice::Ask ask = m_Dice.OnTurn(m_Game.Plies());
  if (ask == SoakDice::Ask::None) return Next::Wait;
  std::uint32_t message = MSG_RESIGN;
  bool clicked = false;
  const std::size_t drawsBefore = m_Table.SentCount(MSG_DRAW_REQUEST);
  const std::size_t undosBefore = m_Table.SentCount(MSG_REPENT_REQUEST);
  const std::size_t resignsBefore = m_Table.SentCount(MSG_RESIGN);
  switch (ask) {
    case SoakDice::Ask::Draw:
      message = MSG_DRAW_REQUEST;
      clicked = m_Table.ClickButton("", "Draw") && m_Table.ClickButton("dlgDraw", "WantDraw");
      break;
    case SoakDice::Ask::Undo:
      message = MSG_REPENT_REQUEST;
      clicked = m_Table.ClickButton("", "Repent");  // no dialog: the command asks at once
      break;
    case SoakDice::Ask::Resign:
      clicked = m_Table.ClickButton("", "Resign") && m_Table.ClickButton("dlgResign", "WantResign");
      break;
    case SoakDice::Ask::None: break;
  }
  const std::size_t before = message == MSG_DRAW_REQUEST ? drawsBefore : message == MSG_REPENT_REQUEST ? undosBefore : resignsBefore;
  if (!clicked) return Fail("the table's request buttons could not be clicked at ply " + Ply()), Next::Done;
  if (m_Table.ExpectSent(message, before)) {
    m_Awaiting = message == MSG_DRAW_REQUEST ? Asked::Draw : message == MSG_REPENT_REQUEST ? Asked::Undo : Asked::Resign;
    return Next::Acted;  // the answer (or the end) comes from the server
  }
  // A take-back button stays disabled until a move is committed after the last one.
  if (message == MSG_REPENT_REQUEST) return Next::Wait;
  return Fail(std::string("the client sent no ") + (message == MSG_DRAW_REQUEST ? "draw offer" : "resignation") +
              " at ply " + Ply()),
         Next::Done;
}

// After a game's record: the Start button (shown again once the result was taken) asks for
// the next game of the soak.
Kv2PluginSession::Next Kv2PluginSession::NextGame() {
  if (!Soaking() || m_Game.Report().games >= m_Plan.soak) return Next::Done;
  if (m_StartAsked) return Next::Wait;
  const std::size_t before = m_Table.Sim().SentOfType(hall::kGameStartReq).size();
  for (int i = 0; i < kStartTries && m_Table.Sim().SentOfType(hall::kGameStartReq).size() == before; ++i) {
    m_Table.ClickButton("", "Start");
    for (int f = 0; f < 3 && m_Table.Sim().SentOfType(hall::kGameStartReq).size() == before; ++f) m_Table.Frame();
  }
  if (m_Table.Sim().SentOfType(hall::kGameStartReq).size() == before)
    return Fail("the Start button asked for no game after game " + std::to_string(m_Game.Report().games)), Next::Done;
  m_StartAsked = true;
  return Next::Acted;
}

}  // namespace dravo_table

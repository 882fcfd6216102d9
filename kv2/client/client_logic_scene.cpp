// What the client hands to its board scene besides the game messages: room chat, system
// lines and the two player panels. Without a board scene there is nothing to show them in.
#include "kv2/client/board_scene.h"
#include "kv2/client/client_logic.h"
#include "kv2/client/client_state.h"
#include "kv2/client/seat_panel.h"
#include "platform/text/gbk.h"

bool CClientLogic::OnRoomChat(int seat, int, const char*, const char*, const char* text2) {
  CBoardScene* scene = GetBoardScene();
  if (scene == nullptr) return false;
  const char* text = text2 != nullptr ? text2 : "";
  if (m_Services != nullptr && seat == m_Services->GetChairId()) {
    scene->AddSelfChat(text);
  } else if (seat < 0) {
    // The hall's own refusal of a chat sent too soon.
    scene->AddSystemText(GBK_TEXT("发送消息速度过快，请稍候再试！").c_str(), true);
  } else {
    scene->AddOpponentChat(text);
  }
  return false;  // the hall shows the chat as well
}

bool CClientLogic::OnSystemText(const char* text) {
  CBoardScene* scene = GetBoardScene();
  if (scene == nullptr) return false;
  scene->AddSystemText(text != nullptr ? text : "", true);
  return true;
}

void CClientLogic::RefreshSeats() {
  CSimpleClientLogic::RefreshSeats();
  UpdatePlayerPanels();
}

void CClientLogic::UpdatePlayerPanels() {
  CBoardScene* scene = GetBoardScene();
  if (scene == nullptr) return;
  scene->SetSelfInfo({}, {}, {}, {});
  scene->SetOpponentInfo({}, {}, {}, {});
  if (m_Services == nullptr) return;
  const int chair = m_Services->GetChairId();
  const PlayerPanel self = PanelForSeat(m_Seats, chair);
  if (self.occupied) {
    if (self.ready) scene->SetFlag(SCENE_SELF_READY);
    scene->SetSelfInfo(self.name, self.title, self.facePath, self.scoreText);
  }
  scene->ClearFlag(SCENE_OPPONENT_READY);
  const PlayerPanel opponent = PanelForSeat(m_Seats, OpponentSeat(chair, m_Services->GetSeatCount()));
  if (opponent.occupied) {
    if (opponent.ready) {
      scene->SetFlag(SCENE_OPPONENT_READY);
      scene->m_ReadyMarksShown = 1;
    }
    scene->SetOpponentInfo(opponent.name, opponent.title, opponent.facePath, opponent.scoreText);
  }
}

// What the client hands to its board scene: game messages, room chat, system lines and the
// two player panels. Without a board scene there is nothing to show them in.
#include "kv2/client/client_logic.h"

#include "kv2/client/client_state.h"

void CClientLogic::OnGameMessage(uint32_t, const void*, int) {}

bool CClientLogic::OnRoomChat(int, int, const char*, const char*, const char*) { return false; }

bool CClientLogic::OnSystemText(const char*) { return false; }

void CClientLogic::RefreshSeats() {
  CSimpleClientLogic::RefreshSeats();
  UpdatePlayerPanels();
}

void CClientLogic::UpdatePlayerPanels() {
  if (GetBoardScene() == nullptr) return;
}

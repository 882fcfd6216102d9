#include "hosts/hall/kerrow25/game_server_client.h"

namespace Sendra2 {

GameServerClient::GameServerClient(HWND notifyWnd, UINT notifyMsg, BaseUserData& user)
    : m_hNotifyWnd(notifyWnd), m_NotifyMsg(notifyMsg), m_User(user) {}

GameServerClient::~GameServerClient() = default;

HRESULT GameServerClient::HandleMessage(const uint8_t* data, uint32_t length, void* peer,
                                        uintptr_t context, uintptr_t extra) {
  if (!m_pGameModule) return kNotRequestMessage;
  return m_pGameModule->HandleMessage(data, length, peer, context, extra);
}

}  // namespace Sendra2

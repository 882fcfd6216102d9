// Sendra2::GameServerClient: the host's connection to the game server of one table. The
// plug-in derives its server client from it and builds the table's game module on request;
// the host keeps the module in its slot and hands it every message of the table.
#pragma once

#include <cstdint>

#include "hosts/hall/kerrow25/gsc_game_module.h"

namespace Sendra2 {

class GameServerClient {
 public:
  GameServerClient(HWND notifyWnd, UINT notifyMsg, BaseUserData& user);
  virtual ~GameServerClient();
  GameServerClient(const GameServerClient&) = delete;
  GameServerClient& operator=(const GameServerClient&) = delete;

  // Hands a message of the table to the game module in the slot (none: kNotRequestMessage).
  virtual HRESULT HandleMessage(const uint8_t* data, uint32_t length, void* peer, uintptr_t context,
                                uintptr_t extra);
  virtual GSC_GameModule* CreateGameModule(HWND notifyWnd, UINT notifyMsg,
                                           VNet2::TCPClient_Socks5* socket,
                                           GSC_UserDataManage* users,
                                           GameServerInfo* serverInfo) = 0;
  virtual void ReleaseGameModule() = 0;

  HWND GetNotifyWnd() const { return m_hNotifyWnd; }
  UINT GetNotifyMsg() const { return m_NotifyMsg; }
  BaseUserData& GetUser() const { return m_User; }

  GSC_GameModule* m_pGameModule = nullptr;  // the host's slot for the created module
  uint32_t m_Config[4] = {};                // the host's connection settings
  uint8_t m_ConfigFlag = 0;

 private:
  HWND m_hNotifyWnd;
  UINT m_NotifyMsg;
  BaseUserData& m_User;
};

}  // namespace Sendra2

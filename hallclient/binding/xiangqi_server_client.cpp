/*
 * Makes the table's game module on request and frees it again, by ReleaseGameModule or at the
 * latest in the destructor. CreateGameModule only returns the module; its caller stores it in
 * m_pGameModule, the slot both release paths read.
 */
#include "hallclient/binding/xiangqi_server_client.h"

#include <new>

#include "platform/diag/diag.h"

namespace hallclient {

XiangqiServerClient::XiangqiServerClient(const Flavour& flavour, HWND notifyWnd, UINT notifyMsg,
                                         Sendra2::BaseUserData& user, ModuleSetup setup)
    : GameServerClient(notifyWnd, notifyMsg, user), m_Flavour(flavour), m_Setup(std::move(setup)) {}

// The window count is not consulted here, so windows must be gone before the client is deleted.
XiangqiServerClient::~XiangqiServerClient() {
  // The messages stop before the module goes; one still in the slot goes with the client.
  StopNetwork();
  if (m_pGameModule) {
    DRAVO_WARN("host", "XiangqiServerClient: the game module was never released; freed with the client");
    delete m_pGameModule;
    m_pGameModule = nullptr;
  }
}

Sendra2::GSC_GameModule* XiangqiServerClient::CreateGameModule(HWND notifyWnd, UINT notifyMsg,
                                                                VNet2::TCPClient_Socks5* socket,
                                                                Sendra2::GSC_UserDataManage* users,
                                                                Sendra2::GameServerInfo* serverInfo) {
  auto* module = new (std::nothrow)
      Dravo_GameModule(m_Flavour, notifyWnd, notifyMsg, socket, users, serverInfo);
  // The allocation can yield null, and calling an empty std::function throws, so both are tested.
  if (module && m_Setup) m_Setup(*module);
  return module;
}

void XiangqiServerClient::ReleaseGameModule() {
  if (!m_pGameModule) return;
  if (m_Windows > 0) {
    DRAVO_WARN("host",
               "ReleaseGameModule refused: a game window still uses the module (release the "
               "window first)");
    return;
  }
  StopNetwork();
  delete m_pGameModule;
  // The cleared slot makes a second release do nothing and keeps the destructor from deleting
  // twice.
  m_pGameModule = nullptr;
}

Dravo_GameModule* XiangqiServerClient::GetDravoModule() const {
  return dynamic_cast<Dravo_GameModule*>(m_pGameModule);
}

}  // namespace hallclient

// XiangqiServerClient: the plug-in's server client, on Kerrow25's GameServerClient, in both
// builds. The host's network core asks it for the table's game module (the build's
// Dravo_GameModule) and releases the module through it.
//
// A game window keeps a plain pointer to the module for its whole life, so the module must
// outlive every window: a window links itself to the client while it exists, and releasing
// the module is refused (with a line naming it) while one is linked; a later release, or the
// client's destruction, frees it once the windows are gone.
#pragma once

#include <functional>

#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "hosts/hall/kerrow25/game_server_client.h"

namespace hallclient {

class XiangqiServerClient : public Sendra2::GameServerClient {
 public:
  // What a build does to each module it makes (its request box, say).
  using ModuleSetup = std::function<void(Dravo_GameModule&)>;

  XiangqiServerClient(const Flavour& flavour, HWND notifyWnd, UINT notifyMsg,
                      Sendra2::BaseUserData& user, ModuleSetup setup = {});
  ~XiangqiServerClient() override;

  Sendra2::GSC_GameModule* CreateGameModule(HWND notifyWnd, UINT notifyMsg,
                                            VNet2::TCPClient_Socks5* socket,
                                            Sendra2::GSC_UserDataManage* users,
                                            Sendra2::GameServerInfo* serverInfo) override;
  void ReleaseGameModule() override;

  // The game module in the host's slot when it is this build's, else null.
  Dravo_GameModule* GetDravoModule() const;
  void LinkWindow() { ++m_Windows; }
  void UnlinkWindow() { --m_Windows; }
  int LinkedWindows() const { return m_Windows; }

 private:
  const Flavour& m_Flavour;
  ModuleSetup m_Setup;
  int m_Windows = 0;
};

}  // namespace hallclient

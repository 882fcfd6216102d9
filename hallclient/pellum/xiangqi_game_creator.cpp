#include "hallclient/pellum/xiangqi_game_creator.h"

#include <new>

#include "hallclient/WndDravoGame/wnd_dravo_game.h"
#include "hallclient/binding/xiangqi_server_client.h"
#include "hosts/pellum3/host/app_core.h"
#include "hosts/pellum3/host/pellum_plugin_seam.h"
#include "platform/diag/diag.h"

XiangqiGameCreator::XiangqiGameCreator(_Param& param)
    : GameCreator_Normal(param, pellum_seam::kPluginVersion) {}

XiangqiGameCreator::~XiangqiGameCreator() {
  if (m_pWndGame || m_pGameServerClient) {
    DRAVO_WARN("host", "XiangqiGameCreator: released with its table still made; released in order");
  }
  XiangqiGameCreator::ReleaseWndGame();
  if (auto* client = dynamic_cast<hallclient::XiangqiServerClient*>(m_pGameServerClient)) {
    client->ReleaseGameModule();
  }
  XiangqiGameCreator::ReleaseGameServerClient();
  GameCreator_Normal::Release();
}

Sendra2::GameServerClient* XiangqiGameCreator::CreateGameServerClient(HWND notifyWnd,
                                                                      UINT notifyMsg, void*, void*) {
  auto* client = new (std::nothrow) hallclient::XiangqiServerClient(
      hallclient::kPellumFlavour, notifyWnd, notifyMsg, Orvane2::GetAppCore().m_User);
  if (!client) return nullptr;
  client->m_Config[0] = 2;
  client->m_Config[1] = 2;
  client->m_Config[3] = 2;
  client->m_ConfigFlag = 1;
  m_pGameServerClient = client;
  return client;
}

void XiangqiGameCreator::ReleaseGameServerClient() {
  if (m_pWndGame) {
    DRAVO_WARN("host", "ReleaseGameServerClient refused: the game window still exists");
    return;
  }
  delete m_pGameServerClient;
  m_pGameServerClient = nullptr;
}

Orvane2::CWndGame* XiangqiGameCreator::CreateWndGame(VGraph* graph) {
  if (!CWndDravoGame::FindModule(this)) {
    DRAVO_WARN("host", "CreateWndGame: no game module (m_pGameModule != NULL): no window made");
    return nullptr;
  }
  if (m_pWndGame) return m_pWndGame;
  auto* window = new (std::nothrow) CWndDravoGame(this, graph);
  m_pWndGame = window;
  return window;
}

void XiangqiGameCreator::ReleaseWndGame() {
  delete m_pWndGame;
  m_pWndGame = nullptr;
}

/*
 * Makes and deletes the server client and table window on Pellum3's creator, keeping both in the
 * host's slots. A window needs a game module, and the client cannot be released before the window,
 * so the host creates client then window and releases in reverse. Unlike the hall's creator, the
 * releases here delete directly, with no call to the base first.
 */
#include "hallclient/pellum/xiangqi_game_creator.h"

#include <new>

#include "hallclient/WndDravoGame/wnd_dravo_game.h"
#include "hallclient/binding/table_release.h"
#include "hosts/pellum3/host/app_core.h"
#include "hosts/pellum3/host/pellum_plugin_seam.h"
#include "platform/diag/diag.h"

XiangqiGameCreator::XiangqiGameCreator(_Param& param)
    : GameCreator_Normal(param, pellum_seam::kPluginVersion) {}

XiangqiGameCreator::~XiangqiGameCreator() {
  // Table objects go before the base's own release, while this class's overrides can still be
  // reached by virtual calls.
  hallclient::ReleaseTableLeftMade(*this);
  GameCreator_Normal::Release();
}

Sendra2::GameServerClient* XiangqiGameCreator::CreateGameServerClient(HWND notifyWnd,
                                                                      UINT notifyMsg, void*, void*) {
  // The user comes from the application record; both void pointers are ignored.
  auto* client = new (std::nothrow) hallclient::XiangqiServerClient(
      hallclient::kPellumFlavour, notifyWnd, notifyMsg, Orvane2::GetAppCore().m_User);
  if (!client) return nullptr;
  hallclient::SetHostSettings(*client);
  m_pGameServerClient = client;
  return client;
}

void XiangqiGameCreator::ReleaseGameServerClient() {
  // A refused call leaves the client in its slot; the host has to call again after ReleaseWndGame.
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
  // Repeated calls return the same window and ignore the new graph argument.
  if (m_pWndGame) return m_pWndGame;
  auto* window = new (std::nothrow) CWndDravoGame(this, graph);
  m_pWndGame = window;
  return window;
}

void XiangqiGameCreator::ReleaseWndGame() {
  delete m_pWndGame;
  m_pWndGame = nullptr;
}

/*
 * Fills and empties the hall's two slots for the plug-in: the server client in m_pGameServerClient
 * and the table window in m_pWndGame. The client comes first, because CreateWndGame makes nothing
 * until a game module can be found. Release runs the other way: the window goes first, and the
 * client is refused release while m_pWndGame is set. The destructor clears what is left and then
 * drops the host's frame.
 */
#include "hallclient/hall/xiangqi_game_creator.h"

#include <new>

#include "hallclient/WndDravoGame/wnd_dravo_game.h"
#include "hallclient/binding/table_release.h"
#include "hosts/hall/host/zid_message.h"
#include "platform/diag/diag.h"
#include "platform/text/gbk.h"

namespace {

// The draw and undo exchanges ask in the hall's box: a question with two buttons (the second
// the default), a refusal's notice with one.
void AskInTheHallsBox(Dravo_GameModule& module) {
  module.SetRequestBox([](const std::string& text, bool question) {
    // A question passes 0x12 (18) and default button 2; a notice passes 0x11 (17) and default
    // button 1.
    return ZID::BBMessage(text.c_str(), GBK_TEXT("象棋").c_str(), 0xD510D, 10,
                          question ? 0x12 : 0x11, question ? 2 : 1);
  });
}

}  // namespace

XiangqiGameCreator::XiangqiGameCreator(_Param& param) : GameCreator(param) {}

XiangqiGameCreator::~XiangqiGameCreator() {
  // Must run here: once the base destructor starts, virtual calls reach the base releases, which
  // delete nothing.
  hallclient::ReleaseTableLeftMade(*this);
  // The frame goes after the table, being the window's parent and notification source. The base
  // destructor calls Release again, which returns at once because the frame pointer is null by
  // then.
  GameCreator::Release();
}

Sendra2::GameServerClient* XiangqiGameCreator::CreateGameServerClient(HWND notifyWnd, UINT notifyMsg,
                                                                      Sendra2::BaseUserData& user) {
  auto* client = new (std::nothrow) hallclient::XiangqiServerClient(
      hallclient::kHallFlavour, notifyWnd, notifyMsg, user, &AskInTheHallsBox);
  // On failed allocation the slot keeps its previous value.
  if (!client) return nullptr;
  hallclient::SetHostSettings(*client);
  m_pGameServerClient = client;
  return client;
}

void XiangqiGameCreator::ReleaseGameServerClient() {
  if (m_pWndGame) {
    DRAVO_WARN("host", "ReleaseGameServerClient refused: the game window still exists");
    return;
  }
  // Stops the client's network before the delete below.
  GameCreator::ReleaseGameServerClient();
  delete m_pGameServerClient;
  m_pGameServerClient = nullptr;
}

CWndGame* XiangqiGameCreator::CreateWndGame() {
  if (!CWndDravoGame::FindModule(this)) {
    DRAVO_WARN("host", "CreateWndGame: no game module (m_pGameModule != NULL): no window made");
    return nullptr;
  }
  // A second call returns the existing window, so the slot never loses one it still owns.
  if (m_pWndGame) return m_pWndGame;
  auto* window = new (std::nothrow) CWndDravoGame(this);
  m_pWndGame = window;
  return window;
}

void XiangqiGameCreator::ReleaseWndGame() {
  // Takes the window off the frame first, so no notification is passed to a deleted window.
  GameCreator::ReleaseWndGame();
  delete m_pWndGame;
  m_pWndGame = nullptr;
}

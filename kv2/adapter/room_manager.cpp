/*
 * Carries a game from start to stop. StartGame makes the hidden dialog, RequestSetupGame sends it
 * a message, and its handler calls SetupGame, so the window is built on the thread that owns the
 * dialog. SetupGame replaces any earlier window, picks the frame class from the game's flags and
 * tells the player about the table. Stopping and destruction both take the window down before the
 * player that it uses.
 */
#include "kv2/adapter/room_manager.h"

#include "hosts/kerrowv2/client_skin.h"
#include "hosts/kerrowv2/log.h"
#include "kv2/adapter/base_directory.h"
#include "kv2/adapter/dialog_templates.h"
#include "kv2/adapter/network_player.h"
#include "kv2/adapter/popup_frame.h"
#include "kv2/adapter/split_frame.h"
#include "kv2/adapter/window_messages.h"
#include "kv2/client/client_entry.h"
#include "platform/text/gbk.h"

IMPLEMENT_DYNAMIC(DlgCreator, CDialog)

BEGIN_MESSAGE_MAP(DlgCreator, CDialog)
ON_MESSAGE(WM_GAME_SETUP, OnSetupGame)
END_MESSAGE_MAP()

LRESULT DlgCreator::OnSetupGame(WPARAM, LPARAM) {
  m_pManager->SetupGame();
  return 1;
}

CMyRoomManager::CMyRoomManager(HWND hall, const std::string& s1, const std::string& s2,
                               const std::string& s3) {
  RegisterAdapterTemplates();
  InitHostProgramFolder();
  auto* player = new CMyPlayer;
  player->m_pRoomManager = this;
  m_pPlayer = player;
  GameInfo info{};
  // The structure's size is filled in before each GetGameInfo call.
  info.size = sizeof info;
  GetGameInfo(&info);
  Init(hall, s1, s2, s3, static_cast<int>(info.gameId),
       CString(std::string(info.name, strnlen(info.name, sizeof info.name))),
       static_cast<int>(info.hostParam));
}

CMyRoomManager::~CMyRoomManager() {
  DestroyGameWindow();
  delete m_pDlgCreator;
  m_pDlgCreator = nullptr;
  delete m_pPlayer;  // CMyPlayer ends its network thread first
  m_pPlayer = nullptr;
}

bool CMyRoomManager::StartGame() {
  // StopGame leaves the dialog alive, so a second start reuses it.
  if (m_pDlgCreator == nullptr) {
    m_pDlgCreator = new DlgCreator(this);
    m_pDlgCreator->Create(7002, nullptr);
    m_pDlgCreator->ShowWindow(SW_HIDE);
  }
  return CRoomManager::StartGame();
}

bool CMyRoomManager::StopGame() {
  DestroyGameWindow();
  if (m_pPlayer != nullptr) {
    m_pPlayer->Disconnect();
    delete m_pPlayer;
    // Cleared so that the destructor does not delete the player twice; SetupGame checks for null
    // for the same reason.
    m_pPlayer = nullptr;
  }
  return CRoomManager::StopGame();
}

LRESULT CMyRoomManager::RequestSetupGame() {
  if (m_pDlgCreator == nullptr || m_pDlgCreator->GetSafeHwnd() == nullptr) {
    glog.log("CMyRoomManager::RequestSetupGame", "the game was not started");
    return 0;
  }
  // The send waits until the handler has finished. Its 1 means that the set-up ran, even if making
  // the window failed.
  return SendMessageA(m_pDlgCreator->GetSafeHwnd(), WM_GAME_SETUP, 0, 0);
}

void CMyRoomManager::DestroyGameWindow() {
  CDlgGame* window = m_pGameWnd;
  if (window == nullptr) return;
  // The member is cleared before DestroyWindow, so code run by the destruction messages no longer
  // finds the dying window, and a nested call returns at once.
  m_pGameWnd = nullptr;
  if (::IsWindow(window->GetSafeHwnd())) window->DestroyWindow();
  delete window;
}

void CMyRoomManager::SetupGame() {
  DestroyGameWindow();
  PostMessageA(m_hHallWnd, WM_HALL_GAME_SETUP, 1, 0);
  GameInfo info{};
  info.size = sizeof info;
  GetGameInfo(&info);
  CMyDlgGame* window = (info.flags & CMyDlgGame::kFlagFullWindow) != 0
                           ? static_cast<CMyDlgGame*>(new CMyDlgGamePopup(this, m_pSkin))
                           : new CMyDlgGameSplit(this, m_pSkin);
  // Stored before InitGameWindow, so that the failure path below can find the window and destroy
  // it.
  m_pGameWnd = window;
  bool ok = false;
  try {
    ok = window->InitGameWindow();
  } catch (...) {
    ok = false;
  }
  auto* player = static_cast<CMyPlayer*>(m_pPlayer);
  if (ok) {
    if (player != nullptr) {
      // A gameValue of 0 gives false and 1 gives true, so a player who enters a table with a game
      // under way starts out holding the game logic.
      player->SetHoldingGameLogic(player->GetTableRecord(player->GetOwnTable()).gameValue > 0);
      player->SendGameEnterReq(static_cast<uint32_t>(player->GetOwnTable()));  // logged on failure
    }
    CRoomManager::SetupGame();
    return;
  }
  m_pSkin->HxMessage(m_hHallWnd, GBK_TEXT("创建游戏失败，请重新安装此游戏！").c_str(),
                     GBK_TEXT("进入游戏失败").c_str(), 0, true, 10);
  try {
    DestroyGameWindow();
  } catch (...) {
    return;
  }
  m_pGameWnd = nullptr;
}

/*
 * Supplies the default behaviour of a plug-in's creator: many operations only note their name in
 * the call record, while the table frame and the message boxes are really made here. One frame
 * exists at a time, made by CreateDlgGame and deleted by ReleaseDlgGame, which Release and the
 * destructor also reach. The boxes take the frame's window as owner when there is one.
 */
#include "hosts/pellum3/host/game_creator_normal.h"

#include "hosts/hall/kerrow25/gsc_user_data_manage.h"
#include "hosts/pellum3/host/dlg_game.h"
#include "platform/testing/capture.h"
#include "platform/text/gbk.h"
#include "platform/win/message_box.h"

namespace Orvane2 {

GameCreator_Normal::GameCreator_Normal(_Param& param, uint32_t version)
    : m_Param(param), m_Version(version) {
  Note("GameCreator_Normal " + std::to_string(version));
}

GameCreator_Normal::~GameCreator_Normal() { GameCreator_Normal::Release(); }

void GameCreator_Normal::Release() {
  // Without a frame nothing is done or noted, so the destructor may follow an explicit Release.
  if (!m_pDlgGame) return;
  Note("Release");
  // The qualified name keeps the call in this class: an override of ReleaseDlgGame is not run from
  // here, even outside the destructor.
  GameCreator_Normal::ReleaseDlgGame();
}

CWnd* GameCreator_Normal::CreateWndHall() {
  Note("CreateWndHall: none");
  return nullptr;
}
void GameCreator_Normal::ReleaseWndHall() { Note("ReleaseWndHall"); }

Sendra2::GameServerClient* GameCreator_Normal::CreateGameServerClient(HWND, UINT, void*, void*) {
  Note("CreateGameServerClient: none");
  return nullptr;
}
void GameCreator_Normal::ReleaseGameServerClient() { Note("ReleaseGameServerClient"); }

BOOL GameCreator_Normal::StartGameDlg() {
  Note("StartGameDlg");
  return TRUE;
}
void GameCreator_Normal::CloseGameDlg() { Note("CloseGameDlg"); }
void GameCreator_Normal::ActiveGameDlg() { Note("ActiveGameDlg"); }

LRESULT GameCreator_Normal::OnGSClientMsg(WPARAM, LPARAM) { return 0; }

CDlgGame* GameCreator_Normal::CreateDlgGame(int width, int height) {
  Note("CreateDlgGame");
  // A frame that already exists is handed out again, and the new size is ignored.
  if (m_pDlgGame) return m_pDlgGame;
  auto* frame = new CDlgGame();
  // On failure the slot stays null, so a later call can try again.
  if (!frame->CreateFrame(m_Param.hMainWnd, width, height)) {
    delete frame;
    return nullptr;
  }
  m_pDlgGame = frame;
  return frame;
}

void GameCreator_Normal::ReleaseDlgGame() {
  Note("ReleaseDlgGame");
  if (!m_pDlgGame) return;
  // The game window is detached first, so the frame no longer passes notifications on to it while
  // being destroyed.
  m_pDlgGame->SetGameWnd(nullptr);
  m_pDlgGame->DestroyWindow();
  delete m_pDlgGame;
  m_pDlgGame = nullptr;
}

CWnd* GameCreator_Normal::CreateRightFrame() {
  Note("CreateRightFrame: none");
  return nullptr;
}
void GameCreator_Normal::ReleaseRightFrame() { Note("ReleaseRightFrame"); }

CWndGame* GameCreator_Normal::CreateWndGame(VGraph*) {
  Note("CreateWndGame: none");
  return nullptr;
}
void GameCreator_Normal::ReleaseWndGame() { Note("ReleaseWndGame"); }

void GameCreator_Normal::BuildExitGameNotify() {
  Note("BuildExitGameNotify");
  platform::testing::Capture::Record("host", "exit game");
}

void GameCreator_Normal::AddGameChat(const char* text) {
  // Without text, a client and its game module the line is dropped silently.
  if (!text || !m_pGameServerClient || !m_pGameServerClient->m_pGameModule) return;
  if (auto* users = m_pGameServerClient->m_pGameModule->GetUsers()) users->AddChat(0, text, 0);
}

int GameCreator_Normal::MessageBoxA(const char* text, const char* caption, UINT type) {
  return ::MessageBoxA(m_pDlgGame ? m_pDlgGame->m_hWnd : nullptr, text, caption, type);
}

int GameCreator_Normal::MessageBoxExA(const char* text, const char* caption, UINT type, WORD language) {
  return ::MessageBoxExA(m_pDlgGame ? m_pDlgGame->m_hWnd : nullptr, text, caption, type, language);
}

int GameCreator_Normal::MessageBox_Time(const char* text, int buttonSet, int seconds) {
  platform::testing::Capture::Record("MessageBox_Time",
                                     std::to_string(buttonSet) + " " + std::to_string(seconds));
  const UINT type = buttonSet == 2 ? MB_YESNO : MB_OK;
  // Unanswered after `seconds` the box answers itself: no to a question.
  const HWND owner = m_pDlgGame ? m_pDlgGame->m_hWnd : nullptr;
  // Zero or negative seconds give a box that waits without limit; 10 becomes a timeout of 10000
  // ms.
  const int answer =
      seconds > 0 ? MessageBoxTimeoutA(owner, text ? text : "", GBK_TEXT("提示").c_str(), type, 0,
                                       static_cast<DWORD>(seconds) * 1000u)
                  : ::MessageBoxA(owner, text ? text : "", GBK_TEXT("提示").c_str(), type);
  // A timeout has its own code, which is not IDNO, so it must be handled first; the last line
  // would turn an unanswered question into a yes.
  if (answer == MB_TIMEDOUT) return buttonSet == 2 ? kNo : kYes;
  return answer == IDNO ? kNo : kYes;
}

}  // namespace Orvane2

// The game window's life: construction, the content set-up, the packet queue's intake, the
// text queue, room chat, the close rules, the setup dialog choice, the view-message relay and
// WM_DESTROY.
#include "kv2/adapter/game_window.h"

#include <cstring>

#include "hosts/kerrowv2/client_skin.h"
#include "hosts/kerrowv2/hall_views.h"
#include "hosts/kerrowv2/log.h"
#include "hosts/kerrowv2/room_manager.h"
#include "kv2/adapter/base_directory.h"
#include "kv2/adapter/network_player.h"
#include "kv2/adapter/setup_dialog.h"
#include "kv2/adapter/window_messages.h"
#include "kv2/client/client_entry.h"
#include "platform/clock/clock.h"
#include "platform/files/file_api.h"
#include "platform/gfx/load_image.h"
#include "platform/gfx/resource_pictures.h"

IMPLEMENT_DYNAMIC(CMyDlgGame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMyDlgGame, CDlgGame)
ON_WM_DESTROY()
ON_MESSAGE(WM_GAME_LOGIC_QUERY, OnLogicQuery)
ON_MESSAGE(WM_GAME_LOGIC_NOTIFY, OnLogicNotify)
ON_MESSAGE(WM_GAME_VIEW_NOTIFY, OnViewNotify)
DRAVO_MSG_ENTRY(WM_GAME_VIEW_MSG1, 0, 0, 0, res = self->RelayViewMessage(WM_GAME_VIEW_MSG1, w, l);
                return true;)
DRAVO_MSG_ENTRY(WM_GAME_VIEW_MSG2, 0, 0, 0, res = self->RelayViewMessage(WM_GAME_VIEW_MSG2, w, l);
                return true;)
ON_MESSAGE(WM_GAME_SEAT_REFRESH, OnSeatRefresh)
ON_MESSAGE(WM_GAME_CLOSE, OnCloseRequest)
ON_MESSAGE(WM_GAME_WRONG_TABLE, OnWrongTable)
ON_MESSAGE(WM_GAME_PACKET, OnGamePacket)
ON_MESSAGE(WM_GAME_ROOM_CHAT, OnRoomChat)
ON_MESSAGE(WM_GAME_CHAT_QUEUE, OnChatQueue)
ON_MESSAGE(WM_GAME_TABLE_FLAG, OnTableFlag)
ON_MESSAGE(WM_GAME_LEAVE_FREE, OnLeaveFree)
END_MESSAGE_MAP()

CMyDlgGame::CMyDlgGame(CRoomManager* manager, CClientSkin* skin)
    : CDlgGame(manager),
      m_pSkin(skin),
      m_pPlayer(static_cast<CMyPlayer*>(manager->m_pPlayer)) {
  if (m_pPlayer != nullptr) m_ServerInfo = m_pPlayer->GetGSInfo();
  m_GameName = SafeGameName(m_ServerInfo.gameName);
  // The manager finds the open window through this pointer; the destructor takes it back.
  manager->m_pGameWnd = this;
  GameInfo info{};
  info.size = sizeof info;
  GetGameInfo(&info);
  m_DescriptorFlags = info.flags;
}

CMyDlgGame::~CMyDlgGame() {
  // Cleared only while it still points here, so a window registered later keeps its entry.
  if (m_pRoomManager != nullptr && m_pRoomManager->m_pGameWnd == this)
    m_pRoomManager->m_pGameWnd = nullptr;
  m_Packets.clear();
  if (m_hIcon != nullptr) DestroyIcon(m_hIcon);
}

// The steps depend on each other: the handle must exist before it is published, the game state
// must be known before the seats are recorded, and the client must be initialised before the host
// starts its view. False means that the window or the client could not be made.
bool CMyDlgGame::InitGameWindow() {
  if (!CreateGameWindow()) return false;
  if (m_pPlayer != nullptr) m_pPlayer->PublishGameWindow(m_hWnd);
  LoadIcon();
  if (m_pPlayer != nullptr) m_pPlayer->ResetGameFlags();
  const int gameValue = m_pPlayer != nullptr ? m_pPlayer->GetTableRecord(GetTableId()).gameValue : 0;
  // A gameValue of 2 gives running and not over; 0, or no player, gives not running and over.
  m_GameRunning = gameValue > 0;
  m_GameOver = gameValue < 1;
  // Recorded at once, so that a player who leaves a game already in progress can still be
  // described by GetSeatUser.
  if (m_GameRunning) ResetSeats();
  m_pClient = CreateClientLogic();
  if (m_pClient == nullptr) {
    glog.log("CMyDlgGame::InitGameWindow", "no game client");
    return false;
  }
  m_LastTick = GetTickCount();
  m_Elapsed = 0.0;
  m_pClient->Init(this);
  if (m_pWindowHost != nullptr) m_pWindowHost->InitView();
  RefreshTable();
  if (!IsWatcher()) {
    for (int chair = 0; chair < GetSeatCount(); ++chair) RefreshSeat(chair);
  }
  CDlgGame::CloseGameInfo();
  return true;
}

void CMyDlgGame::LoadIcon() {
  if (m_pSkin == nullptr) return;
  const std::string path = std::string(GetHostProgramFolder()) + m_pSkin->GetParam("MainIcon");
  if (!PathFileExistsA(path.c_str())) return;
  // Sizes of 0 with LR_DEFAULTSIZE take the system's icon size. The handle is not shared, so this
  // object owns it and the destructor destroys it after the window has used it for both the large
  // and the small icon.
  m_hIcon = reinterpret_cast<HICON>(LoadImageA(AfxGetInstanceHandle(), path.c_str(), IMAGE_ICON,
                                               0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
  if (m_hIcon == nullptr) return;
  SendMessage(WM_SETICON, 1, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessage(WM_SETICON, 0, reinterpret_cast<LPARAM>(m_hIcon));
}

// Tears down in the reverse order of InitGameWindow: the view is released before the client that
// it belongs to is shut down and destroyed. The pointers become null on the way, so a message that
// still arrives finds nothing to call.
void CMyDlgGame::OnDestroy() {
  if (m_pPlayer != nullptr && m_pPlayer->PublishedGameWindow() == m_hWnd)
    m_pPlayer->PublishGameWindow(nullptr);
  if (m_pWindowHost != nullptr) {
    m_pWindowHost->ReleaseView();
    m_pWindowHost = nullptr;
  }
  if (m_pClient != nullptr) {
    m_pClient->Shutdown();
    DestroyClientLogic(m_pClient);
    m_pClient = nullptr;
  }
  m_pTopView = nullptr;
  m_pUserListView = nullptr;
  m_pChatView = nullptr;
  CDlgGame::OnDestroy();
}

LRESULT CMyDlgGame::OnGamePacket(WPARAM wParam, LPARAM lParam) {
  // With 4096 packets waiting, the next one is logged and dropped, and the sender still gets 1.
  if (m_Packets.size() >= kMaxQueuedPackets) {
    glog.log("CMyDlgGame::OnGamePacket", "queue full (%zu): packet %u dropped", m_Packets.size(),
             static_cast<unsigned>(wParam));
    return 1;
  }
  auto item = std::make_unique<GamePacketItem>();
  item->type = static_cast<uint32_t>(wParam);
  // lParam must point to a live CSerBuffer while this runs. The bytes are copied, so the queued
  // item does not depend on the buffer afterwards; an lParam of 0 queues a packet without content.
  if (lParam != 0) {
    const auto* source = reinterpret_cast<const CSerBuffer*>(lParam);
    item->bytes.assign(source->GetData(), source->GetData() + source->GetSize());
  }
  m_Packets.push_back(std::move(item));
  return 1;
}

LRESULT CMyDlgGame::OnLogicQuery(WPARAM wParam, LPARAM lParam) {
  return m_pClient != nullptr ? m_pClient->OnWindowMessage11024(wParam, lParam) : 0;
}

LRESULT CMyDlgGame::OnLogicNotify(WPARAM wParam, LPARAM lParam) {
  if (m_pClient != nullptr) m_pClient->OnWindowMessage11027(wParam, lParam);
  return 1;
}

LRESULT CMyDlgGame::OnViewNotify(WPARAM, LPARAM) {
  if (m_pWindowHost != nullptr) m_pWindowHost->NotifyView();
  return 0;
}

LRESULT CMyDlgGame::RelayViewMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(wParam);
  for (const std::string& copy : m_RelayTexts) {
    // Compares addresses, not contents: the same words sent from another buffer are relayed as
    // new.
    if (copy.c_str() == text) return 1;  // our own relay came back: not passed on again
  }
  HWND target = m_pWindowHost != nullptr && m_pWindowHost->GetView() != nullptr
                    ? m_pWindowHost->GetHwnd()
                    : nullptr;
  if (target == nullptr) {
    glog.log("CMyDlgGame::RelayViewMessage", "message %u without a view dropped", message);
    return 1;
  }
  // The posted message carries a bare pointer, so the text must live on here after the return. A
  // deque leaves the other strings in place when one is added at the back or removed at the front.
  // A copy lasts until 64 newer ones have been relayed. Text is cut at 256 bytes, and null becomes
  // an empty string.
  m_RelayTexts.emplace_back(text != nullptr ? std::string(text, strnlen(text, 256)) : "");
  if (m_RelayTexts.size() > 64) m_RelayTexts.pop_front();
  PostMessageA(target, message, reinterpret_cast<WPARAM>(m_RelayTexts.back().c_str()), lParam);
  return 1;
}

LRESULT CMyDlgGame::OnTableFlag(WPARAM, LPARAM) {
  // GetSeatUser then judges "ready" by the rule for a running game, even before one runs.
  m_TableFlag = 1;
  return 1;
}

LRESULT CMyDlgGame::OnLeaveFree(WPARAM, LPARAM) {
  // Read in OnClose, where it takes back the in-game flag.
  m_LeaveFree = 1;
  return 1;
}

LRESULT CMyDlgGame::OnRoomChat(WPARAM, LPARAM lParam) {
  if (lParam == 0 || m_pClient == nullptr || m_pPlayer == nullptr) return 0;
  const auto* record = reinterpret_cast<const ptRoomChatMessageAck*>(lParam);
  const HallTableRecord table = m_pPlayer->GetTableRecord(GetTableId());
  // Stays -1 when the sender has no seat at this table, for example a watcher.
  int seat = -1;
  for (int chair = 0; chair < GetSeatCount(); ++chair) {
    if (SeatUser(table, chair) == record->senderId) {
      seat = chair;
      break;
    }
  }
  const std::string name = m_pPlayer->GetUserName(record->senderId);
  return m_pClient->OnRoomChat(seat, record->senderId, name.c_str(), record->text1.c_str(),
                               record->text2.c_str())
             ? 1
             : 0;
}

int CMyDlgGame::InsertChatText(const char* text, bool system) {
  if (text == nullptr) return 0;
  // The client may take the text for itself, which gives 1. Otherwise it is queued for the host's
  // chat views and the answer is 0.
  if (m_pClient != nullptr && m_pClient->OnSystemText(text)) return 1;
  m_ChatLines.push_back(ChatLine{text, system});
  PostMessage(WM_GAME_CHAT_QUEUE, 0, 0);
  return 0;
}

LRESULT CMyDlgGame::OnChatQueue(WPARAM, LPARAM) {
  // One message empties the whole list. After three quick inserts the first WM_GAME_CHAT_QUEUE
  // shows all three lines and the other two find nothing.
  while (!m_ChatLines.empty()) {
    const ChatLine line = m_ChatLines.front();
    if (line.system) {
      InsertChatMessage("", line.text.c_str(), true);
    } else {
      COLORREF colour = RGB(0, 0, 0);
      // The skin keeps a colour as a rectangle: top, right and bottom are red, green and blue, and
      // left is not used. A rectangle of 0, 255, 128, 0 gives RGB(255, 128, 0).
      if (const RECT* rect = m_pSkin != nullptr ? m_pSkin->GetRect("ChatHallTextColor") : nullptr)
        colour = RGB(static_cast<BYTE>(rect->top), static_cast<BYTE>(rect->right),
                     static_cast<BYTE>(rect->bottom));
      if (m_pChatView != nullptr) m_pChatView->data_InsertMsg(line.text.c_str(), false, colour);
    }
    if (m_ChatLines.empty()) break;
    m_ChatLines.pop_front();
  }
  return 0;
}

void CMyDlgGame::CloseGame() {
  m_CloseDeferred = 1;
  // While a message box is open only the flag is set; ShowMessageBox calls again when the last box
  // has gone.
  if (m_MessageBoxesOpen == 0) PostMessage(WM_GAME_CLOSE, 0, 0);
}

int CMyDlgGame::ShowMessageBox(const char* text, const char* caption, uint32_t flags, bool flag,
                               int value) {
  // A count rather than a flag, because boxes can nest: with two open, closing the inner one
  // leaves 1 and the close goes on waiting.
  ++m_MessageBoxesOpen;
  const int answer =
      m_pSkin != nullptr ? m_pSkin->HxMessage(GetGameWindow(), text, caption, flags, flag, value) : 0;
  --m_MessageBoxesOpen;
  if (m_MessageBoxesOpen == 0 && m_CloseDeferred != 0) CloseGame();
  return answer;
}

// Closes the game once no other window is in front of it. A popup found there is asked to close
// and the request is repeated by timer, up to 40 times at 50 ms, about two seconds. On the next
// try the popup is no longer waited for.
LRESULT CMyDlgGame::OnCloseRequest(WPARAM, LPARAM) {
  auto waitForPopup = [this](HWND popup) {
    ::PostMessageA(popup, WM_CLOSE, 0, 0);
    if (++m_CloseRetries <= kCloseRetryLimit) {
      CWnd::SetTimer(kCloseRetryTimer, 50);  // ask again soon, not in a tight loop
      return true;
    }
    glog.log("CMyDlgGame::OnCloseRequest", "a window stays open after %d requests: closing",
             kCloseRetryLimit);
    return false;
  };
  if (HWND popup = ::GetLastActivePopup(m_hWnd)) {
    // GetLastActivePopup answers the window itself when it has no popup; then the thread's active
    // window is checked as well.
    if (popup != m_hWnd) {
      if (waitForPopup(popup)) return 0;
    } else {
      ::SetActiveWindow(m_hWnd);
      HWND active = ::GetActiveWindow();
      if (active != nullptr && active != m_hWnd && waitForPopup(active)) return 0;
    }
  }
  m_CloseRetries = 0;
  CDlgGame::GameQuickStart(0);
  m_CloseDeferred = 0;
  // This is the base's overload, brought in by the using declaration. The one without arguments
  // would post WM_GAME_CLOSE again and never finish.
  CloseGame(false);
  return 0;
}

bool CMyDlgGame::OnOwnTimer(UINT_PTR id) {
  if (id != kCloseRetryTimer) return false;
  // A window timer repeats until killed, so it is stopped before the single new request is posted.
  CWnd::KillTimer(kCloseRetryTimer);
  PostMessage(WM_GAME_CLOSE, 0, 0);
  return true;
}

void CMyDlgGame::OnClose() {
  // A close is ignored while the skin still has message boxes open.
  if (m_pSkin != nullptr && m_pSkin->GetHxMessageBoxSum() > 0) return;
  m_bClosing = 1;
  if (m_pPlayer != nullptr) {
    // The order matters: leaving in a running game sets the flag, and a free leave then clears it
    // again.
    if (m_GameRunning != 0 && m_GameOver == 0) m_pPlayer->SetGameFlag(GAME_FLAG_IN_GAME, true);
    if (m_LeaveFree != 0) m_pPlayer->SetGameFlag(GAME_FLAG_IN_GAME, false);
  }
  if (m_GameRunning == 0) m_nCloseValue = 0;
  CDlgGame::OnClose();
}

LRESULT CMyDlgGame::OnWrongTable(WPARAM, LPARAM) {
  if (IsWatcher()) {
    CloseGame();
    return 0;
  }
  // A player leaves the whole table, so the leave notice is handed to the room manager as a
  // packet; a watcher just closes the window.
  ptForceLeaveLobbyNot leave;
  leave.flag1 = 1;
  leave.flag2 = 1;
  m_pRoomManager->OnPacket(leave);
  return 0;
}

void CMyDlgGame::ShowGameSetup() {
  // The client's view is asked first, even for a forced setup, and can replace both dialogs below.
  if (m_pWindowHost != nullptr && m_pWindowHost->ViewCommand(7201)) return;
  if (m_SetupForced != 0 || (m_DescriptorFlags & kFlagOwnSetupDialog) != 0) {
    CGameSetupDlg dialog(this);
    dialog.m_Sound = IsSoundEnabled() ? 1 : 0;
    dialog.m_Watching = IsWatchEnabled() ? 1 : 0;
    // Only "0" selects 0; any other stored value selects 1.
    dialog.m_Dialect = CString(GetSetupValue("FANGYAN")).CompareNoCase("0") == 0 ? 0 : 1;
    if (dialog.DoModal() == IDOK) {
      SetSoundEnabled(dialog.m_Sound != 0);
      SetWatchEnabled(dialog.m_Watching != 0);
      SetSetupValue("FANGYAN", dialog.m_Dialect != 0 ? "1" : "0");
    }
    return;
  }
  CDlgGame::ShowGameSetup();
}

void CMyDlgGame::ShowGameSetup(bool forced) {
  // Holds for this one call, so a later unforced setup goes by the descriptor's flags again.
  m_SetupForced = forced ? 1 : 0;
  ShowGameSetup();
  m_SetupForced = 0;
}

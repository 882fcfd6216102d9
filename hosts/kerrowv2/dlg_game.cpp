/*
 * Turns calls on the game window into recorded lines; beyond that, closing destroys the window and
 * a start request goes out as a packet. Create, size, erase and destroy messages come in through
 * the message map and are passed on to CFrameWnd. The way to the server runs through
 * m_pRoomManager to its player, so that pointer must stay valid while start requests can come.
 */
#include "hosts/kerrowv2/dlg_game.h"

#include "hosts/kerrowv2/hall_link.h"
#include "hosts/kerrowv2/host_calls.h"
#include "hosts/kerrowv2/player.h"
#include "hosts/kerrowv2/room_manager.h"

using kerrowv2::HostCalls;

IMPLEMENT_DYNAMIC(CDlgGame, CFrameWnd)

BEGIN_MESSAGE_MAP(CDlgGame, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_MESSAGE(WM_SETICON, OnSetIconMessage)
END_MESSAGE_MAP()

CDlgGame::CDlgGame(CRoomManager* manager) : m_pRoomManager(manager) {}

CDlgGame::~CDlgGame() = default;

void CDlgGame::InsertChatMessage(const char* who, const char* text, bool system) {
  // A null who or text is recorded as empty, since appending a null pointer to a std::string is
  // undefined: (null, "hi", true) gives "InsertChatMessage |hi|1".
  HostCalls::Record(std::string("InsertChatMessage ") + (who ? who : "") + "|" + (text ? text : "") +
                    (system ? "|1" : "|0"));
}

void CDlgGame::CloseGame(bool quiet) {
  HostCalls::Record(std::string("CloseGame ") + (quiet ? "1" : "0"));
  // Reached for both values of quiet. The check skips a window not yet created or already gone;
  // DestroyWindow has to run on the thread that created the window.
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CDlgGame::CanSkinWindow() { return TRUE; }

void CDlgGame::OnSize(UINT type, int cx, int cy) { CFrameWnd::OnSize(type, cx, cy); }

BOOL CDlgGame::OnEraseBkgnd(CDC* dc) { return CFrameWnd::OnEraseBkgnd(dc); }

int CDlgGame::OnCreate(LPCREATESTRUCT cs) { return CFrameWnd::OnCreate(cs); }

void CDlgGame::OnGameOption() { HostCalls::Record("OnGameOption"); }
void CDlgGame::OnShowSetup() { HostCalls::Record("OnShowSetup"); }

void CDlgGame::OnClose() {
  HostCalls::Record("CDlgGame::OnClose");
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

void CDlgGame::ShowGameSetup() { HostCalls::Record("CDlgGame::ShowGameSetup"); }

void CDlgGame::GameQuickStart(int value) {
  HostCalls::Record("GameQuickStart " + std::to_string(value));
}
void CDlgGame::CloseGameInfo() { HostCalls::Record("CloseGameInfo"); }
void CDlgGame::GameStartReq() {
  HostCalls::Record("GameStartReq");
  // Without a manager or a player the request is only recorded and no packet goes out.
  CPlayer* player = m_pRoomManager != nullptr ? m_pRoomManager->m_pPlayer : nullptr;
  if (player == nullptr) return;
  CSerBuffer request;
  request << ptPacketHeader(kerrowv2::ptHostGameStartReq);
  player->SendPacket(request);
}

int CDlgGame::PlayEffect(int a, int b, int c, const std::string& name, float value) {
  // std::to_string writes a float with six decimals, so (1, 2, 3, "win", 0.5f) gives "PlayEffect 1
  // 2 3 win 0.500000".
  HostCalls::Record("PlayEffect " + std::to_string(a) + " " + std::to_string(b) + " " +
                    std::to_string(c) + " " + name + " " + std::to_string(value));
  return 0;
}

void CDlgGame::Active() { HostCalls::Record("Active"); }
void CDlgGame::DisableWindowSkin(HWND) { HostCalls::Record("DisableWindowSkin"); }
void CDlgGame::ShowPlayerMenu(int seat) { HostCalls::Record("ShowPlayerMenu " + std::to_string(seat)); }
void CDlgGame::KickOutPlayer(int seat) { HostCalls::Record("KickOutPlayer " + std::to_string(seat)); }
void CDlgGame::PresentGift(int seat, const char* text) {
  HostCalls::Record("PresentGift " + std::to_string(seat) + " " + (text ? text : ""));
}
void CDlgGame::OnTimer(UINT_PTR) {}
void CDlgGame::OnSkinInitGameView() { HostCalls::Record("OnSkinInitGameView"); }
void CDlgGame::ChangeCursor(HCURSOR, bool) {}
void CDlgGame::InitRightFrame() { HostCalls::Record("InitRightFrame"); }

BOOL CDlgGame::PreCreateWindow(CREATESTRUCT& cs) { return CFrameWnd::PreCreateWindow(cs); }

void CDlgGame::OnDestroy() {
  HostCalls::Record("CDlgGame::OnDestroy");
  CFrameWnd::OnDestroy();
}

LRESULT CDlgGame::OnSetIconMessage(WPARAM wParam, LPARAM lParam) {
  // A reference, so the assignment below changes the member itself. The handle it replaces is
  // returned, as WM_SETICON senders expect, and is not destroyed here.
  HICON& slot = wParam != 0 ? m_hBigIcon : m_hSmallIcon;
  HICON previous = slot;
  slot = reinterpret_cast<HICON>(lParam);
  return reinterpret_cast<LRESULT>(previous);
}

/*
 * Supplies the default behaviour beneath a plug-in's room manager. Many calls leave a line of text
 * in HostCalls, which tests can look up afterwards, and Init and SetUrls store what the getters
 * and public members later give out. The game window is reached through m_pGameWnd, which may be
 * null or outlive its window, so both are checked before use.
 */
#include "hosts/kerrowv2/room_manager.h"

#include "hosts/kerrowv2/client_skin.h"
#include "hosts/kerrowv2/dlg_game.h"
#include "hosts/kerrowv2/host_calls.h"

using kerrowv2::HostCalls;

CRoomManager::CRoomManager() : m_pSkin(HostSkin()) {}

CRoomManager::~CRoomManager() = default;

CClientSkin* CRoomManager::HostSkin() {
  // Built on the first call and shared by every manager, so no manager may delete it.
  static CClientSkin skin;
  return &skin;
}

bool CRoomManager::StartGame() {
  HostCalls::Record("StartGame");
  return true;
}

bool CRoomManager::StopGame() {
  HostCalls::Record("StopGame");
  return true;
}

// These slots do nothing by default, but removing one would shift the position of those after it.
void CRoomManager::OnSize(UINT, int, int) {}
void CRoomManager::OnCommond(UINT id, LPARAM) { HostCalls::Record("OnCommond " + std::to_string(id)); }
void CRoomManager::SetGameRoomInfo(const char*) {}
void CRoomManager::SetHallPtr(void*) {}
int CRoomManager::Query(int, void*) { return 0; }

void CRoomManager::Execute(const char* command) {
  // A std::string must not be built from null, so a null command is recorded as empty text.
  HostCalls::Record(std::string("Execute ") + (command != nullptr ? command : ""));
}

void CRoomManager::SetupGame() {
  HostCalls::Record("SetupGame");
  // The hall shows the table's window once the plug-in has set it up.
  if (m_pGameWnd != nullptr && ::IsWindow(m_pGameWnd->GetSafeHwnd())) m_pGameWnd->ShowWindow(SW_SHOW);
}
void CRoomManager::OnNetClose() { HostCalls::Record("OnNetClose"); }
void CRoomManager::ShowInfoClose() {}

// The three strings are not kept; only the hall window, id, name and room parameter are.
void CRoomManager::Init(HWND hall, const std::string&, const std::string&, const std::string&,
                        int gameId, const CString& name, int roomParam) {
  m_hHallWnd = hall;
  m_GameId = gameId;
  m_strGameName = name;
  m_nRoomParam = roomParam;
  HostCalls::Record("Init " + std::to_string(gameId) + " " + name.Str() + " " +
                    std::to_string(roomParam));
}

void CRoomManager::AlertNoEnoughMoney() { HostCalls::Record("AlertNoEnoughMoney"); }

void CRoomManager::OnPacket(const ptForceLeaveLobbyNot& record) {
  HostCalls::Record("OnPacket " + std::to_string(record.type) + " " + std::to_string(record.flag1) +
                    " " + std::to_string(record.flag2));
  // Destroys the window but not the CDlgGame object, and leaves m_pGameWnd set.
  if (m_pGameWnd != nullptr && ::IsWindow(m_pGameWnd->GetSafeHwnd()))
    m_pGameWnd->DestroyWindow();
}

void CRoomManager::SetUrls(const std::string& help, const std::string& buyCard,
                           const std::string& site) {
  m_HelpUrl = help;
  m_BuyCardUrl = buyCard;
  m_SiteName = site;
}

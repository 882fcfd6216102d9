// CRoomManager: the host's room manager, the object a plug-in's LoadGame hands the host. The
// host starts and stops the game, asks for the game window and queries the plug-in through
// its virtual slots, which keep this order (the plug-in overrides 0, 1, 2, 6, 10 and 13).
// Members the plug-in fills or reads: the network player, the hall window, the game window,
// the skin, the game name and the room parameter (Init's last argument).
#pragma once

#include <string>

#include "hosts/kerrowv2/hall_records.h"
#include "platform/ui/cstring.h"
#include "platform/win/win_types.h"

class CClientSkin;
class CDlgGame;
class CPlayer;

class CRoomManager {
 public:
  CRoomManager();
  virtual ~CRoomManager();                                 // 0
  virtual bool StartGame();                                // 1
  virtual bool StopGame();                                 // 2
  virtual void OnSize(UINT type, int cx, int cy);          // 3
  virtual void OnCommond(UINT id, LPARAM value);           // 4
  virtual void SetGameRoomInfo(const char* info);          // 5
  virtual int GetVersion() = 0;                            // 6
  virtual void SetHallPtr(void* hall);                     // 7
  virtual int Query(int what, void* answer);               // 8
  virtual void Execute(const char* command);               // 9
  virtual void SetupGame();                                // 10
  virtual void OnNetClose();                               // 11
  virtual void ShowInfoClose();                            // 12
  virtual LRESULT RequestSetupGame() = 0;                  // 13

  CRoomManager(const CRoomManager&) = delete;
  CRoomManager& operator=(const CRoomManager&) = delete;

  void Init(HWND hall, const std::string& s1, const std::string& s2, const std::string& s3,
            int gameId, const CString& name, int roomParam);
  CString GetHelpURL() const { return m_HelpUrl; }
  CString GetBuyCardURL() const { return m_BuyCardUrl; }
  std::string GetSiteName() const { return m_SiteName; }
  void AlertNoEnoughMoney();
  // The host's forced leave of the table: the game window is closed.
  void OnPacket(const ptForceLeaveLobbyNot& record);

  // The host's settings (the simulator fills them).
  void SetUrls(const std::string& help, const std::string& buyCard, const std::string& site);
  int GetGameId() const { return m_GameId; }
  // The skin is the host's; it lives as long as the process.
  static CClientSkin* HostSkin();

  CPlayer* m_pPlayer = nullptr;
  HWND m_hHallWnd = nullptr;
  CDlgGame* m_pGameWnd = nullptr;
  CClientSkin* m_pSkin = nullptr;
  CString m_strGameName;
  int m_nRoomParam = 0;

 private:
  int m_GameId = 0;
  CString m_HelpUrl;
  CString m_BuyCardUrl;
  std::string m_SiteName;
};

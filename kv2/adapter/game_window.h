// CMyDlgGame: the game window of one table, on the host's CDlgGame, and the game client's
// IGameServices (its second base). It owns the game client from its content set-up until
// WM_DESTROY, queues the game packets the network thread hands over (WM_GAME_PACKET) and
// feeds them one per IGameServices::ProcessGameMessage, keeps chat lines for the host's chat
// views, tracks the table's game state and applies the close rules. The frames
// (popup_frame.h, split_frame.h) make the real window and host the client's view.
// Everything here runs on the GUI thread.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hosts/kerrowv2/dlg_game.h"
#include "hosts/kerrowv2/hall_records.h"
#include "kv2/client/client_interfaces.h"
#include "kv2/client/game_services.h"
#include "kv2/client/game_window_host.h"

class CClientSkin;
class CMyPlayer;
class CSerBuffer;

class CMyDlgGame : public CDlgGame, public IGameServices {
  DECLARE_DYNAMIC(CMyDlgGame)

 public:
  // Bits of the game descriptor's flags.
  enum : uint32_t {
    kFlagFullWindow = 1,      // the popup frame instead of the hall-layout frame
    kFlagOwnSetupDialog = 2,  // the adapter's own setup dialog
    kFlagRefreshIdleOnly = 4, // seats refreshed only while no game runs
    kFlagSeatProperties = 8,  // seat properties handed to the game client
  };
  static constexpr size_t kMaxQueuedPackets = 4096;
  static constexpr UINT kCloseRetryTimer = 11124;
  static constexpr int kCloseRetryLimit = 40;

  CMyDlgGame(CRoomManager* manager, CClientSkin* skin);
  ~CMyDlgGame() override;

  void OnClose() override;
  void ShowGameSetup() override;
  using CDlgGame::CloseGame;
  virtual bool CreateGameWindow() = 0;

  bool InitGameWindow();
  void SetWindowHost(IGameWindowHost* host) { m_pWindowHost = host; }
  IGameWindowHost* GetWindowHost() const { return m_pWindowHost; }
  void RefreshTable();
  void RefreshSeat(int chair);
  void ResetSeats();
  // The frames hand their WM_TIMER here first; true when it was the window's own timer.
  bool OnOwnTimer(UINT_PTR id);
  size_t QueuedPackets() const { return m_Packets.size(); }
  IClientLogic* GetClient() const { return m_pClient; }

  // IGameServices.
  const char* GetInstallDir() override;
  uint32_t GetGameFlags() override;
  const char* GetGameName() override;
  const char* GetServerName() override;
  int GetSeatCount() override;
  int GetServerParam() override;
  const char* GetURL(int urlId) override;
  const char* GetSkinParam(const char* name) override;
  RECT* GetSkinRect(const char* name) override;
  bool IsMusicEnabled() override;
  void SetMusicEnabled(bool enabled) override;
  bool IsSoundEnabled() override;
  void SetSoundEnabled(bool enabled) override;
  bool IsWatchEnabled() override;
  void SetWatchEnabled(bool enabled) override;
  const char* GetSetupValue(const char* name) override;
  void SetSetupValue(const char* name, const char* value) override;
  int GetUserId() override;
  int GetChairId() override;
  int GetTableId() override;
  int GetServerId() override;
  int GetRoomParam() override;
  bool GetTableParams(int* first, int* second) override;
  bool GetSeatUser(int seat, SeatUserInfo* info) override;
  bool IsWatcher() override;
  bool IsGameRunning() override;
  bool IsTableParamEnabled() override;
  void GameStartReq() override;
  void CloseGame() override;
  void WriteLog(const char* where, int level, const char* text) override;
  int PlayEffect(int a, int b, int c, const char* name, float value) override;
  HWND GetGameWindow() override;
  void SetCursor(HCURSOR cursor) override;
  void SetView(IClientView* view) override;
  bool SetTimer(unsigned id, unsigned ms) override;
  bool KillTimer(unsigned id) override;
  void Active() override;
  int ShowMessageBox(const char* text, const char* caption, uint32_t flags, bool flag,
                     int value) override;
  int InsertChatText(const char* text, bool system) override;
  void SendGameLogic(uint32_t subType, const void* data, int length) override;
  void SendChat(int toUserId, const char* text) override;
  bool ProcessGameMessage() override;
  const char* SaveScreenShot() override;
  void ShowGameSetup(bool forced) override;
  void DisableWindowSkin(HWND window) override;
  void ShowPlayerMenu(int seat) override;
  void KickOutPlayer(int seat) override;
  void PresentGift(int seat, const char* text) override;
  int GetVersion() override;
  double GetElapsedSeconds() override;
  const char* GetMoneyTypeName() override;
  const char* GetMoneyUnitName() override;
  void AlertNoEnoughMoney() override;
  bool IsVideoRoom() override;
  HANDLE StartGlintface(const char* file, RECT* rect, HWND owner, const char* caption, int value,
                        bool opaque) override;
  bool IsGlintfaceRunning(HANDLE process) override;
  bool StopGlintface(HANDLE process) override;
  bool SendUserData(const char* text, int value, const char* extra) override;
  void OpenURL(int urlId, const char* command, const char* extra) override;

  // The server-info value list: the value of line `number`, unescaped ("" when none).
  std::string GetServerInfoText(int number) const;
  int GetServerInfoInt(int number, int defaultValue) const;

 protected:
  struct GamePacketItem {
    uint32_t type = 0;
    std::vector<uint8_t> bytes;  // the handed-over buffer's whole content
  };
  struct ChatLine {
    std::string text;
    bool system = false;
  };

  void OnDestroy();
  LRESULT OnGamePacket(WPARAM wParam, LPARAM lParam);
  LRESULT OnRoomChat(WPARAM wParam, LPARAM lParam);
  LRESULT OnChatQueue(WPARAM wParam, LPARAM lParam);
  LRESULT OnTableFlag(WPARAM wParam, LPARAM lParam);
  LRESULT OnLeaveFree(WPARAM wParam, LPARAM lParam);
  LRESULT OnCloseRequest(WPARAM wParam, LPARAM lParam);
  LRESULT OnWrongTable(WPARAM wParam, LPARAM lParam);
  LRESULT OnLogicQuery(WPARAM wParam, LPARAM lParam);
  LRESULT OnLogicNotify(WPARAM wParam, LPARAM lParam);
  LRESULT OnViewNotify(WPARAM wParam, LPARAM lParam);
  // 11034 and 11035 to the window of the client's view, the text copied (never back again).
  LRESULT RelayViewMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnSeatRefresh(WPARAM wParam, LPARAM lParam);

  // Dispatch of one queued packet (packet_dispatch.cpp).
  void DispatchPacket(uint32_t type, CSerBuffer& buffer);
  void WrongTable(const char* text);
  void ApplyGameStart(int32_t first, int32_t second);
  void ApplyGameEnd(bool continues);
  void HandUserInfo(CSerBuffer& buffer);
  std::string SettingsPath();
  std::string ReadSetting(const char* name);
  bool SettingOn(const char* name);
  void WriteSetting(const char* name, const char* value);
  void LoadIcon();
  // The own table's seat list entry for `chair`, 0 when outside it.
  int SeatUser(const HallTableRecord& table, int chair) const;

  CClientSkin* m_pSkin;
  CMyPlayer* m_pPlayer;
  IGameWindowHost* m_pWindowHost = nullptr;
  HICON m_hIcon = nullptr;
  uint8_t m_CloseDeferred = 0;
  int m_MessageBoxesOpen = 0;
  ptGServerInfo m_ServerInfo;
  std::string m_GameName;  // the server's game name when it is a plain name, else "Dravo"
  IClientLogic* m_pClient = nullptr;
  std::string m_UrlText;
  std::string m_SetupText;
  std::string m_SkinParamText;
  std::string m_ScreenshotPath;
  uint8_t m_GameRunning = 0;
  uint8_t m_TableFlag = 0;
  uint8_t m_LeaveFree = 0;
  int32_t m_TableValueA = 0;
  int32_t m_TableValueB = 0;
  uint32_t m_DescriptorFlags = 0;
  std::vector<SeatUserInfo> m_SeatSnapshot;
  uint8_t m_SetupForced = 0;
  uint8_t m_GameOver = 0;
  uint32_t m_LastTick = 0;
  double m_Elapsed = 0.0;
  std::deque<std::unique_ptr<GamePacketItem>> m_Packets;
  std::deque<ChatLine> m_ChatLines;
  int m_CloseRetries = 0;
  std::deque<std::string> m_RelayTexts;  // copies of relayed view texts, the newest last

  DECLARE_MESSAGE_MAP()
};

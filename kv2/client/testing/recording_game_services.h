// A stand-in for the hall adapter's game window as the game client sees it: every one of the
// 59 IGameServices slots is recorded (slot name and arguments, in call order) and answers
// from a script a test can change. Game messages wait in a queue behind ProcessGameMessage
// (one per call, answering whether more remain); SetTimer and KillTimer run real window
// timers on the hosting window; StartGlintface hands out real handles the test can watch.
//
// Defaults: a two-seat table, own chair 0, user id 1000, game "Dravo", flags 1 (the game's
// own full-window frame), no seat users, not a watcher, no game running, box answer IDOK,
// screenshot path "" (a failed save), no URLs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kv2/client/client_interfaces.h"
#include "kv2/client/game_services.h"

namespace kv2::testing {

struct ServiceCall {
  std::string slot;
  std::string args;  // the arguments as text, comma separated
};

struct LoggedLine {
  std::string where;
  int level;
  std::string text;  // GBK
};

struct QueuedGameMessage {
  uint32_t subType;
  std::vector<uint8_t> payload;
};

class RecordingGameServices : public IGameServices {
 public:
  RecordingGameServices();
  virtual ~RecordingGameServices();

  // --- the script ---
  std::string installDir;  // Windows form with its trailing backslash
  uint32_t gameFlags = 1;
  std::string gameName = "Dravo";
  std::string serverName = "Dravo";
  int seatCount = 2;
  int chair = 0;
  int userId = 1000;
  int tableId = 1;
  bool watcher = false;
  bool gameRunning = false;
  std::vector<SeatUserInfo> seats;  // by seat; missing ones answer false
  std::map<int, std::string> urls;
  std::string screenshotPath;  // "" is a failed save
  std::deque<int> boxAnswers;  // ShowMessageBox answers, then IDOK
  HWND gameWindow = nullptr;
  // Called for every game message the client sends, after it was recorded.
  std::function<void(uint32_t subType, const std::vector<uint8_t>& payload)> onSendGameLogic;
  std::function<void()> onCloseGame;
  // Called with each message ProcessGameMessage takes, before the client gets it.
  std::function<void(const QueuedGameMessage&)> onProcessGameMessage;

  // --- what was seen ---
  std::vector<ServiceCall> calls;
  std::vector<LoggedLine> log;
  std::vector<QueuedGameMessage> sentGameLogic;
  std::vector<std::pair<int, std::string>> sentChat;
  IClientView* view = nullptr;

  // The client that ProcessGameMessage hands queued messages to.
  void SetClient(IClientLogic* client) { m_Client = client; }
  void QueueGameMessage(uint32_t subType, std::vector<uint8_t> payload);
  size_t QueuedMessages() const { return m_Queue.size(); }
  // A seat record as the hall fills it.
  static SeatUserInfo Seat(int userId, const char* name, int score = 0, int face = 0,
                           bool ready = false);

  std::vector<ServiceCall> CallsOf(const std::string& slot) const;
  size_t Count(const std::string& slot) const { return CallsOf(slot).size(); }
  // Handles StartGlintface gave out, and whether each is still "running".
  const std::vector<HANDLE>& GlintfaceHandles() const { return m_Glintface; }
  void SetGlintfaceRunning(HANDLE process, bool running) { m_Running[process] = running; }

  // IGameServices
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
  void SetView(IClientView* clientView) override;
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

 private:
  void Note(const char* slot, std::string args = {});

  IClientLogic* m_Client = nullptr;
  std::deque<QueuedGameMessage> m_Queue;
  std::string m_Text;  // the last text answer handed out
  std::vector<HANDLE> m_Glintface;
  std::map<HANDLE, bool> m_Running;
};

}  // namespace kv2::testing

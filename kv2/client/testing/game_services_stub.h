// A do-nothing IGameServices for tests: every slot answers a neutral value; tests override
// the slots they look at. SendGameLogic records what was sent.
#pragma once

#include <cstdint>
#include <vector>

#include "kv2/client/game_services.h"

namespace kv2::testing {

// One recorded send with its own copy of the bytes, so it outlives the caller's buffer. The
// defaulted equality lets a test compare a whole list of sends in one step.
struct SentGameMessage {
  uint32_t subType;
  std::vector<uint8_t> payload;
  bool operator==(const SentGameMessage&) const = default;
};

// Text slots answer an empty literal rather than null, so a caller can read the result as a string
// straight away. Slots that hand out a window, a rectangle or a process handle answer null.
class GameServicesStub : public IGameServices {
 public:
  // Virtual, so a test's subclass can be deleted through a GameServicesStub pointer.
  virtual ~GameServicesStub() = default;

  // In call order. Nothing here clears it, so a test that checks a later phase has to clear it
  // first.
  std::vector<SentGameMessage> sent;

  const char* GetInstallDir() override { return ""; }
  uint32_t GetGameFlags() override { return 0; }
  const char* GetGameName() override { return ""; }
  const char* GetServerName() override { return ""; }
  // Two rather than zero, so code that loops over the seats or divides by their number has
  // something to work with.
  int GetSeatCount() override { return 2; }
  int GetServerParam() override { return 0; }
  const char* GetURL(int) override { return ""; }
  const char* GetSkinParam(const char*) override { return ""; }
  RECT* GetSkinRect(const char*) override { return nullptr; }
  bool IsMusicEnabled() override { return false; }
  void SetMusicEnabled(bool) override {}
  bool IsSoundEnabled() override { return false; }
  void SetSoundEnabled(bool) override {}
  bool IsWatchEnabled() override { return false; }
  void SetWatchEnabled(bool) override {}
  const char* GetSetupValue(const char*) override { return ""; }
  void SetSetupValue(const char*, const char*) override {}
  int GetUserId() override { return 0; }
  int GetChairId() override { return 0; }
  int GetTableId() override { return 0; }
  int GetServerId() override { return 0; }
  int GetRoomParam() override { return 0; }
  // Answers false and leaves both outputs as they were, so the caller's own initial values stay in
  // place.
  bool GetTableParams(int*, int*) override { return false; }
  // Reports every seat as unoccupied and does not write to the record passed in.
  bool GetSeatUser(int, SeatUserInfo*) override { return false; }
  bool IsWatcher() override { return false; }
  bool IsGameRunning() override { return false; }
  bool IsTableParamEnabled() override { return false; }
  void GameStartReq() override {}
  void CloseGame() override {}
  void WriteLog(const char*, int, const char*) override {}
  int PlayEffect(int, int, int, const char*, float) override { return 0; }
  HWND GetGameWindow() override { return nullptr; }
  void SetCursor(HCURSOR) override {}
  void SetView(IClientView*) override {}
  // Claims success but starts no timer; a test that needs ticks has to deliver them itself.
  bool SetTimer(unsigned, unsigned) override { return true; }
  bool KillTimer(unsigned) override { return true; }
  void Active() override {}
  // 0 is none of the Win32 button ids (IDOK is 1), so a caller that compares with a button takes
  // its "not chosen" path.
  int ShowMessageBox(const char*, const char*, uint32_t, bool, int) override { return 0; }
  int InsertChatText(const char*, bool) override { return 0; }
  void SendGameLogic(uint32_t subType, const void* data, int length) override {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // A null pointer or a length of zero or less is still recorded, with an empty payload: subtype
    // 7 with null data and length 4 becomes {7, {}}. Testing both first keeps the pointer
    // arithmetic off a null pointer and a negative length.
    sent.push_back({subType, length > 0 && bytes ? std::vector<uint8_t>(bytes, bytes + length)
                                                 : std::vector<uint8_t>()});
  }
  void SendChat(int, const char*) override {}
  bool ProcessGameMessage() override { return false; }
  const char* SaveScreenShot() override { return ""; }
  void ShowGameSetup(bool) override {}
  void DisableWindowSkin(HWND) override {}
  void ShowPlayerMenu(int) override {}
  void KickOutPlayer(int) override {}
  void PresentGift(int, const char*) override {}
  int GetVersion() override { return 0; }
  double GetElapsedSeconds() override { return 0; }
  const char* GetMoneyTypeName() override { return ""; }
  const char* GetMoneyUnitName() override { return ""; }
  void AlertNoEnoughMoney() override {}
  bool IsVideoRoom() override { return false; }
  // Starts nothing; the two slots below agree with that by reporting nothing running and nothing
  // stopped.
  HANDLE StartGlintface(const char*, RECT*, HWND, const char*, int, bool) override {
    return nullptr;
  }
  bool IsGlintfaceRunning(HANDLE) override { return false; }
  bool StopGlintface(HANDLE) override { return false; }
  bool SendUserData(const char*, int, const char*) override { return false; }
  void OpenURL(int, const char*, const char*) override {}
};

}  // namespace kv2::testing

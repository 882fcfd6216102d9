// IGameServices: the one interface through which the kv2 game client asks the hall for
// anything (paths and settings, the user, table and seat, the seat users, game messages,
// chat and log lines, the hosting window's timers and cursor, boxes, URLs, screenshots, the
// emotion picker). The game window of the hall adapter implements it; the client holds a
// pointer and calls it slot by slot. The slots keep this order: each is a virtual function,
// the object pointer being the first argument of every call.
//
// All texts are GBK. A text a slot returns stays valid until the next call of the same slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/win/win_types.h"

struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;

class IClientView;

#pragma pack(push, 1)
// The seat record filled by IGameServices::GetSeatUser. The caller sets `size` (132) before
// the call; the service writes at most that many bytes (never more than 132) and keeps the
// field capped at 132. The 33-byte texts are NUL-padded and not terminated when full: read
// them with SeatUserText.
struct SeatUserInfo {
  uint32_t size;
  int32_t userId;  // -1 for none
  char name[33];
  int32_t levelValue;
  char levelTitle[33];
  int32_t score;
  char scoreTitle[33];
  uint8_t maleVoice;
  int32_t face;
  uint8_t ready;
  uint8_t vacated;
  uint8_t state6;
  int32_t seat;
  uint8_t extraFlag;
  int32_t extraValue;
};
#pragma pack(pop)

static_assert(sizeof(SeatUserInfo) == 132);
static_assert(offsetof(SeatUserInfo, userId) == 4 && offsetof(SeatUserInfo, name) == 8 &&
              offsetof(SeatUserInfo, levelValue) == 41 &&
              offsetof(SeatUserInfo, levelTitle) == 45 && offsetof(SeatUserInfo, score) == 78 &&
              offsetof(SeatUserInfo, scoreTitle) == 82 &&
              offsetof(SeatUserInfo, maleVoice) == 115 && offsetof(SeatUserInfo, face) == 116 &&
              offsetof(SeatUserInfo, ready) == 120 && offsetof(SeatUserInfo, vacated) == 121 &&
              offsetof(SeatUserInfo, state6) == 122 && offsetof(SeatUserInfo, seat) == 123 &&
              offsetof(SeatUserInfo, extraFlag) == 127 &&
              offsetof(SeatUserInfo, extraValue) == 128);

constexpr uint32_t kSeatUserInfoSize = sizeof(SeatUserInfo);

// One of the record's 33-byte texts, up to its first NUL or its full width.
inline std::string SeatUserText(const char (&field)[33]) {
  return std::string(field, strnlen(field, sizeof field));
}

class IGameServices {
 public:
  virtual const char* GetInstallDir() = 0;                                         // 0
  virtual uint32_t GetGameFlags() = 0;                                             // 1
  virtual const char* GetGameName() = 0;                                           // 2
  virtual const char* GetServerName() = 0;                                         // 3
  virtual int GetSeatCount() = 0;                                                  // 4
  virtual int GetServerParam() = 0;                                                // 5
  virtual const char* GetURL(int urlId) = 0;                                       // 6
  virtual const char* GetSkinParam(const char* name) = 0;                          // 7
  virtual RECT* GetSkinRect(const char* name) = 0;                                 // 8
  virtual bool IsMusicEnabled() = 0;                                               // 9
  virtual void SetMusicEnabled(bool enabled) = 0;                                  // 10
  virtual bool IsSoundEnabled() = 0;                                               // 11
  virtual void SetSoundEnabled(bool enabled) = 0;                                  // 12
  virtual bool IsWatchEnabled() = 0;                                               // 13
  virtual void SetWatchEnabled(bool enabled) = 0;                                  // 14
  virtual const char* GetSetupValue(const char* name) = 0;                         // 15
  virtual void SetSetupValue(const char* name, const char* value) = 0;             // 16
  virtual int GetUserId() = 0;                                                     // 17
  virtual int GetChairId() = 0;                                                    // 18
  virtual int GetTableId() = 0;                                                    // 19
  virtual int GetServerId() = 0;                                                   // 20
  virtual int GetRoomParam() = 0;                                                  // 21
  virtual bool GetTableParams(int* first, int* second) = 0;                        // 22
  virtual bool GetSeatUser(int seat, SeatUserInfo* info) = 0;                      // 23
  virtual bool IsWatcher() = 0;                                                    // 24
  virtual bool IsGameRunning() = 0;                                                // 25
  virtual bool IsTableParamEnabled() = 0;                                          // 26
  virtual void GameStartReq() = 0;                                                 // 27
  virtual void CloseGame() = 0;                                                    // 28
  virtual void WriteLog(const char* where, int level, const char* text) = 0;       // 29
  virtual int PlayEffect(int a, int b, int c, const char* name, float value) = 0;  // 30
  virtual HWND GetGameWindow() = 0;                                                // 31
  virtual void SetCursor(HCURSOR cursor) = 0;                                      // 32
  virtual void SetView(IClientView* view) = 0;                                     // 33
  virtual bool SetTimer(unsigned id, unsigned ms) = 0;                             // 34
  virtual bool KillTimer(unsigned id) = 0;                                         // 35
  virtual void Active() = 0;                                                       // 36
  virtual int ShowMessageBox(const char* text, const char* caption, uint32_t flags, bool flag,
                             int value) = 0;                                       // 37
  virtual int InsertChatText(const char* text, bool system) = 0;                   // 38
  virtual void SendGameLogic(uint32_t subType, const void* data, int length) = 0;  // 39
  virtual void SendChat(int toUserId, const char* text) = 0;                       // 40
  // Whether more queued game packets remain; a caller may loop until it answers false.
  virtual bool ProcessGameMessage() = 0;                     // 41
  virtual const char* SaveScreenShot() = 0;                  // 42
  virtual void ShowGameSetup(bool forced) = 0;               // 43
  virtual void DisableWindowSkin(HWND window) = 0;           // 44
  virtual void ShowPlayerMenu(int seat) = 0;                 // 45
  virtual void KickOutPlayer(int seat) = 0;                  // 46
  virtual void PresentGift(int seat, const char* text) = 0;  // 47
  virtual int GetVersion() = 0;                              // 48
  virtual double GetElapsedSeconds() = 0;                    // 49
  virtual const char* GetMoneyTypeName() = 0;                // 50
  virtual const char* GetMoneyUnitName() = 0;                // 51
  virtual void AlertNoEnoughMoney() = 0;                     // 52
  virtual bool IsVideoRoom() = 0;                            // 53
  virtual HANDLE StartGlintface(const char* file, RECT* rect, HWND owner, const char* caption,
                                int value, bool opaque) = 0;                      // 54
  virtual bool IsGlintfaceRunning(HANDLE process) = 0;                            // 55
  virtual bool StopGlintface(HANDLE process) = 0;                                 // 56
  virtual bool SendUserData(const char* text, int value, const char* extra) = 0;  // 57
  virtual void OpenURL(int urlId, const char* command, const char* extra) = 0;    // 58

 protected:
  ~IGameServices() = default;
};

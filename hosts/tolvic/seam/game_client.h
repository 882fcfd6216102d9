// What the dravo-tolvic plug-in hands the host: the game view's IGameClient (the host's calls
// into the client) and IGameEvents (pause and ready-countdown notices), called by slot. The
// declaration order is the table order. No virtual destructors: the view's window owns it.
#pragma once

#include "platform/win/com_types.h"

class IGameSite;
class IPlayer;

// E88C69EA-2BE4-4948-89B9-61B9DDA25531
inline constexpr IID IID_IGameClient = {
    0xE88C69EA, 0x2BE4, 0x4948, {0x89, 0xB9, 0x61, 0xB9, 0xDD, 0xA2, 0x55, 0x31}};
// BDFFAE75-DAB6-42D3-BCE2-25A7A41B5CBC
inline constexpr IID IID_IGameEvents = {
    0xBDFFAE75, 0xDAB6, 0x42D3, {0xBC, 0xE2, 0x25, 0xA7, 0xA4, 0x1B, 0x5C, 0xBC}};
// B3F43E50-B043-44A5-B6F6-3EEEB9B572D1: the game view object itself.
inline constexpr IID IID_GameViewObject = {
    0xB3F43E50, 0xB043, 0x44A5, {0xB6, 0xF6, 0x3E, 0xEE, 0xB9, 0xB5, 0x72, 0xD1}};

// Bytes of the buffer GetGameName fills, terminator included.
constexpr int kGameNameSize = 32;

class IGameClient {
 public:
  virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;  // 0
  virtual ULONG AddRef() = 0;                                  // 1
  virtual ULONG Release() = 0;                                 // 2: never destroys the view
  virtual HRESULT GetWaitLimit(int* out) = 0;                  // 3
  virtual HRESULT GetPlayerLimits(int* out3) = 0;              // 4: three ints
  virtual HRESULT GetGameName(char* out, int size) = 0;        // 5
  virtual HRESULT ClientSlot6() = 0;                           // 6
  virtual HRESULT ClientSlot7() = 0;                           // 7
  virtual HRESULT GetSeatLimits(int* out3) = 0;                // 8: three ints
  virtual HRESULT SetSite(IGameSite* site) = 0;                // 9
  virtual HRESULT OnTableReset() = 0;                          // 10
  virtual HRESULT OnGameStopped() = 0;                         // 11
  virtual HRESULT OnGameStarted() = 0;                         // 12
  // 13: the GameResult record (40 bytes; `size` is what the host holds).
  virtual HRESULT GameOver(const void* result, int size) = 0;
  // 14: the ComebackState record; `size` bounds it beside its own length field.
  virtual HRESULT ComebackGame(const void* state, int size) = 0;
  virtual HRESULT ClientSlot15(int value) = 0;                              // 15
  virtual HRESULT PlayerChanged(int seat, int kind, IPlayer* player) = 0;   // 16
  virtual HRESULT OnGameEvent(int type, const void* data, int length) = 0;  // 17: always 0
  virtual HRESULT QueryExit() = 0;                                          // 18
  virtual HRESULT ClientSlot19() = 0;                                       // 19
  virtual HRESULT OnGameAborted() = 0;                                      // 20
  virtual HRESULT ShowSettings() = 0;                                       // 21

 protected:
  ~IGameClient() = default;
};

class IGameEvents {
 public:
  virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;  // 0
  virtual ULONG AddRef() = 0;                                  // 1
  virtual ULONG Release() = 0;                                 // 2
  // 3..6: only the player (the second value) is used.
  virtual HRESULT OnReadyCountdownStart(int value, IPlayer* player) = 0;
  virtual HRESULT OnReadyCountdownStop(int value, IPlayer* player) = 0;
  virtual HRESULT OnPlayPaused(int value, IPlayer* player) = 0;
  virtual HRESULT OnPlayResumed(int value, IPlayer* player) = 0;

 protected:
  ~IGameEvents() = default;
};

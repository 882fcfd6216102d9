// The game client's side of the seam with the hall adapter: IClientLogic, through which the
// adapter hands the client its services, the game messages and a few host events, and
// IClientView, through which the hosting window forwards its window events. The slots keep
// this order; each is a virtual function, the object pointer being the first argument.
#pragma once

#include <cstdint>

#include "platform/win/user_types.h"
#include "platform/win/win_types.h"

class IGameServices;

struct HDC__;
using HDC = HDC__*;

class IClientLogic {
 public:
  virtual void Init(IGameServices* services) = 0;                                  // 0
  virtual void Shutdown() = 0;                                                     // 1
  virtual void OnGameMessage(uint32_t subType, const void* data, int length) = 0;  // 2
  virtual bool OnRoomChat(int seat, int userId, const char* userName, const char* text1,
                          const char* text2) = 0;                       // 3
  virtual bool OnSystemText(const char* text) = 0;                      // 4
  virtual void RefreshSeats() = 0;                                      // 5
  virtual int OnWindowMessage11024(WPARAM wParam, LPARAM lParam) = 0;   // 6
  virtual void OnWindowMessage11027(WPARAM wParam, LPARAM lParam) = 0;  // 7
  virtual void OnStartNotice() = 0;                                     // 8
  virtual bool Reserved9(int a, int b) = 0;                             // 9
  virtual bool Reserved10(int a, int b) = 0;                            // 10
  virtual bool Reserved11(int a, int b) = 0;                            // 11
  virtual bool OnViewCommand4(int a, int b, int c, int d) = 0;          // 12
  virtual bool OnViewCommand3(int a, int b, int c) = 0;                 // 13
  // 20110901 in this build; per-seat properties are handed over only from that version on.
  virtual int GetVersion() = 0;  // 14
  virtual bool OnUserInfo(int chair, int otherChair, const char* text1, const char* text2,
                          const char* text3) = 0;  // 15
  // A null name clears the seat's properties.
  virtual void SetSeatProperty(int seat, const char* name, int value) = 0;  // 16

 protected:
  ~IClientLogic() = default;
};

class IClientView {
 public:
  virtual void OnCreate() = 0;                     // 0
  virtual void OnDestroy() = 0;                    // 1
  virtual void OnHostNotify() = 0;                 // 2
  virtual void OnSize(int width, int height) = 0;  // 3
  virtual void OnPaint(HDC dc) = 0;                // 4
  virtual void OnTimer(unsigned id) = 0;           // 5
  virtual bool OnCommand(int id) = 0;              // 6
  // On true, *result holds the hit-test answer (HTCAPTION for the skin's title bar).
  virtual bool OnNcHitTest(int x, int y, LRESULT* result) = 0;  // 7
  // True when the message was eaten.
  virtual bool OnViewMessage(MSG* message) = 0;                            // 8
  virtual void OnMouseMove(int x, int y, unsigned flags) = 0;              // 9
  virtual void OnMouseWheel(int x, int y, int delta, unsigned flags) = 0;  // 10
  virtual void OnLButtonDown(int x, int y, unsigned flags) = 0;            // 11
  virtual void OnLButtonUp(int x, int y, unsigned flags) = 0;              // 12
  virtual void OnLButtonDblClk(int x, int y, unsigned flags) = 0;          // 13
  virtual void OnRButtonDown(int x, int y, unsigned flags) = 0;            // 14
  virtual void OnRButtonUp(int x, int y, unsigned flags) = 0;              // 15
  virtual void OnRButtonDblClk(int x, int y, unsigned flags) = 0;          // 16

 protected:
  ~IClientView() = default;
};

// CWndGameFrame: the hall's table frame. It is the game module's notify window (message
// 0x4D5), passing notifications on to the game window, and the game window's parent. Its
// leave operation takes the player away from the table (the host tears the table down).
#pragma once

#include "hosts/hall/kerrow25/notify_frame.h"

class CWndGameFrame : public Sendra2::NotifyFrame {
 public:
  static constexpr UINT kNotifyMsg = 0x4D5;

  CWndGameFrame() : NotifyFrame(kNotifyMsg) {}

  // A top-level frame of the given client size under the hall's window.
  BOOL CreateFrame(HWND hallWnd, int width, int height);
  // The player leaves the table: recorded, and the frame asks its owner to close the table.
  void Leave();
  int LeaveCount() const { return m_Leaves; }

 private:
  int m_Leaves = 0;
};

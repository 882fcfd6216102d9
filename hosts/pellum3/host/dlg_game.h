// Orvane2::CDlgGame: Pellum3's table frame. It is the game module's notify window (message
// 0x414), passing notifications on to the game window, and the game window's parent.
#pragma once

#include "hosts/hall/kerrow25/notify_frame.h"

namespace Orvane2 {

class CDlgGame : public Sendra2::NotifyFrame {
 public:
  static constexpr UINT kNotifyMsg = 0x414;

  CDlgGame() : NotifyFrame(kNotifyMsg) {}
  BOOL CreateFrame(HWND mainWnd, int width, int height);
};

}  // namespace Orvane2

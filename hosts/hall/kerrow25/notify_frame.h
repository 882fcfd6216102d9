// Sendra2::NotifyFrame: the host's table frame as the game module's notify window. The game
// module exists before the game window, so the host hands the module this frame; the frame
// passes each notify message on to its game window with a send on its own thread (so a
// module that waits for the window still waits), and drops it while there is no game window.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/wnd.h"

namespace Sendra2 {

class NotifyFrame : public CWnd {
 public:
  explicit NotifyFrame(UINT notifyMsg) : m_NotifyMsg(notifyMsg) {}

  UINT GetNotifyMsg() const { return m_NotifyMsg; }
  // The window the notifications go to (null: they are dropped).
  void SetGameWnd(HWND gameWnd) { m_hGameWnd = gameWnd; }
  HWND GetGameWnd() const { return m_hGameWnd; }

  struct Passed {
    WPARAM code;
    LPARAM lParam;
    bool delivered;  // false: dropped, no game window
  };
  // What came, in order (the frame's thread only).
  const std::vector<Passed>& Notifications() const { return m_Passed; }
  // Told of each notification as it is passed on or dropped (the host's simulator).
  void SetObserver(std::function<void(const Passed&)> observer) { m_Observer = std::move(observer); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  UINT m_NotifyMsg;
  HWND m_hGameWnd = nullptr;
  std::vector<Passed> m_Passed;
  std::function<void(const Passed&)> m_Observer;
};

}  // namespace Sendra2

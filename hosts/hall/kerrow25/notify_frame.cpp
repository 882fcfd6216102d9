/*
 * Passes one message number on from the frame to the game window by a synchronous send and records
 * each arrival, delivered or not.
 */
#include "hosts/hall/kerrow25/notify_frame.h"

#include "platform/diag/diag.h"

namespace Sendra2 {

LRESULT NotifyFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != m_NotifyMsg) return CWnd::WindowProc(message, wParam, lParam);
  const bool deliver = m_hGameWnd != nullptr && ::IsWindow(m_hGameWnd);
  m_Passed.push_back({wParam, lParam, deliver});
  // Called before the send, so the observer hears of a notification ahead of the game window.
  if (m_Observer) m_Observer(m_Passed.back());
  if (!deliver) {
    DRAVO_TRACE("host", "notify 0x%X dropped: no game window", static_cast<unsigned>(wParam));
    return 0;
  }
  return ::SendMessageA(m_hGameWnd, message, wParam, lParam);
}

}  // namespace Sendra2

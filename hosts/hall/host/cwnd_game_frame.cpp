/*
 * Creates the table's frame as a visible popup at (0, 0), and counts and records each time the
 * player leaves.
 */
#include "hosts/hall/host/cwnd_game_frame.h"

#include "platform/testing/capture.h"

BOOL CWndGameFrame::CreateFrame(HWND hallWnd, int width, int height) {
  return CreateEx(0, nullptr, "Dravo", WS_POPUP | WS_VISIBLE, 0, 0, width, height, hallWnd,
                  nullptr);
}

void CWndGameFrame::Leave() {
  ++m_Leaves;
  platform::testing::Capture::Record("host", "leave the table", reinterpret_cast<uintptr_t>(m_hWnd));
}

/*
 * Creates the table frame as a visible popup at (0, 0), owned by the main window.
 */
#include "hosts/pellum3/host/dlg_game.h"

namespace Orvane2 {

BOOL CDlgGame::CreateFrame(HWND mainWnd, int width, int height) {
  return CreateEx(0, nullptr, "Dravo", WS_POPUP | WS_VISIBLE, 0, 0, width, height, mainWnd, nullptr);
}

}  // namespace Orvane2

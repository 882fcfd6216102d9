/*
 * Connects the engine's plain callbacks to the current client, which is looked up on each call and
 * may be absent. Without one, the graphics restore answers true and the other callbacks false. The
 * window procedure handles a few messages itself and passes the rest to the engine's earlier
 * procedure, or to the system default if there is none.
 */
#include "kv2/client/engine_callbacks.h"

#include "engines/hge/hge.h"
#include "kv2/client/client_logic.h"
#include "kv2/client/client_state.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

bool ClientFrameFunc() {
  CClientLogic* client = GetCurrentClient();
  HGE* hge = GetHge();
  if (client == nullptr) return false;
  if (hge != nullptr) {
    const bool hide = hge->Input_IsMouseOver() &&
                      (IsZoomed(client->HostWindow()) || hge->System_GetState(HGE_HIDEMOUSE));
    if (hide) {
      // ShowCursor changes a counter, and the cursor shows while it is 0 or more; looping reaches
      // the wanted side from whatever count was left.
      while (ShowCursor(FALSE) >= 0) {
      }
    } else {
      while (ShowCursor(TRUE) < 0) {
      }
    }
  }
  return client->OnFrame();
}

bool ClientRenderFunc() {
  CClientLogic* client = GetCurrentClient();
  return client != nullptr ? client->OnRender() : false;
}

bool ClientGfxRestoreFunc() {
  CClientLogic* client = GetCurrentClient();
  return client != nullptr ? client->OnGfxRestore() : true;
}

bool ClientFocusLostFunc() {
  CClientLogic* client = GetCurrentClient();
  return client != nullptr ? client->OnFocusLost() : false;
}

bool ClientFocusGainFunc() {
  CClientLogic* client = GetCurrentClient();
  return client != nullptr ? client->OnFocusGain() : false;
}

LRESULT CALLBACK HgeWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND:
      // Nonzero tells Windows the background is done, so it paints nothing over the drawn frame.
      return 1;
    case WM_LBUTTONDOWN: {
      CClientLogic* client = GetCurrentClient();
      // The cast through short keeps the sign: 0xFFFF becomes -1, not 65535.
      const int x = static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam)));
      const int y = static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)));
      // A maximised window is not dragged; its click goes on to the engine.
      if (client != nullptr && !IsZoomed(hwnd) && client->HitTestTitleBar(x, y)) {
        // The player drags the hosting frame by the skin's title bar.
        PostMessageA(client->HostWindow(), WM_NCLBUTTONDOWN, static_cast<WPARAM>(HTCAPTION), lParam);
        return 1;
      }
      break;
    }
  }
  WNDPROC previous = GetPreviousEngineProc();
  return previous != nullptr ? CallWindowProcA(previous, hwnd, message, wParam, lParam)
                             : DefWindowProcA(hwnd, message, wParam, lParam);
}

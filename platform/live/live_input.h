// The person's mouse, keys and text on a live window as the messages a Windows program
// expects. Runs on the thread that owns the top-level window (GetFocus is per thread).
//
// Mouse: the point becomes the cursor position (GetCursorPos) on the screen, where the
// top-level window's rectangle places the SDL window; the button key state (GetKeyState of
// VK_LBUTTON ...) follows the buttons. The target is the capture window, or the deepest
// visible enabled child under the point; without capture it is first sent WM_NCHITTEST and
// then WM_SETCURSOR, as on the original platform, and only a client hit (HTCLIENT) is
// posted as a client mouse message (lParam: client coordinates of the target; wParam: MK_*).
// A second press within the double-click time on the same window is WM_xBUTTONDBLCLK when
// its class asks for CS_DBLCLKS. The wheel goes to the focus window (WM_MOUSEWHEEL, 120 a
// notch). A press on a part answering HTCAPTION drags the top-level window (MoveWindow)
// until the button comes up. Keys: virtual-key codes to the focus window (WM_KEYDOWN/UP, WM_SYSKEY*
// under Alt alone). Text: see live_text.h.
#pragma once

#include <SDL_events.h>

#include <vector>

#include "platform/win/win_types.h"

namespace platform::live {

class InputRouter {
 public:
  explicit InputRouter(HWND top) : m_Top(top) {}

  // Handles one mouse, key or text event of this window's SDL window; others are ignored.
  void Handle(const SDL_Event& event);

  // The focus window of the calling thread when it lies in the top-level window, else the
  // top-level window itself: where keys and text go.
  HWND KeyTarget() const;

  // The SDL window lost the keyboard: keys and buttons held now count as released (the
  // person lets go of them elsewhere), so GetKeyState shows no stuck Ctrl or Alt.
  void ReleaseHeld();

  // The pointer left the window it was over (for another window or off the SDL window): that
  // window gets WM_MOUSELEAVE, so a mouse-over state it keeps is cleared.
  void PointerLeft();

 private:
  POINT ToScreen(int x, int y) const;
  void Mouse(UINT message, POINT screen, int clicks);
  void Key(const SDL_KeyboardEvent& key);
  void Text(const char* utf8);
  void Held(int virtualKey, bool down);
  void MoveWindowTo(POINT screen);

  HWND m_Top;
  HWND m_LastPress = nullptr;
  HWND m_Hover = nullptr;  // the window the last mouse message went to
  UINT m_LastPressMessage = 0;
  int m_LastKey = 0;
  bool m_LastKeyShift = false;
  bool m_Dragging = false;
  POINT m_DragFrom{};    // screen point of the press
  POINT m_DragOrigin{};  // the window's place then
  std::vector<int> m_Held;
};

}  // namespace platform::live

/*
 * Turns SDL mouse, key and text events into cursor and key state changes and Win32 messages for
 * the windows under one top-level window. Handle picks the path by event type: mouse points pass
 * through ToScreen into Mouse, which runs a caption drag or finds the target and posts to it. Held
 * notes what is down so that ReleaseHeld can let it go later. Key leaves the last key pressed for
 * Text, which drops text that key already yields, so a key event has to be handled before its text
 * event.
 */
#include "platform/live/live_input.h"

#include "platform/win/mouse_target.h"
#include "platform/live/live_keys.h"
#include "platform/live/live_text.h"
#include "platform/win/input.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace platform::live {
namespace {

using platform::win::ButtonKey;
using platform::win::IsPress;
using platform::win::MouseKeys;
using platform::win::PointParam;

constexpr UINT kMButtonDblClk = 0x0209;
constexpr int kWheelDelta = 120;

// A class that cannot be named or looked up counts as not asking for double clicks, so its second
// press stays a plain button-down.
bool WantsDoubleClicks(HWND hwnd) {
  char name[256] = {};
  if (GetClassNameA(hwnd, name, sizeof name) <= 0) return false;
  WNDCLASSA wc{};
  return GetClassInfoA(nullptr, name, &wc) && (wc.style & CS_DBLCLKS) != 0;
}

}  // namespace

// The place is worked out from the press, not from the previous move, so steps cannot add up to
// drift. With the window at (100, 80) and a press at (105, 85), a cursor at (125, 95) puts it at
// (120, 90).
void InputRouter::MoveWindowTo(POINT screen) {
  SetWindowPos(m_Top, nullptr, m_DragOrigin.x + screen.x - m_DragFrom.x,
               m_DragOrigin.y + screen.y - m_DragFrom.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

POINT InputRouter::ToScreen(int x, int y) const {
  RECT r{};
  GetWindowRect(m_Top, &r);
  return POINT{r.left + x, r.top + y};
}

HWND InputRouter::KeyTarget() const {
  HWND focus = GetFocus();
  if (focus != nullptr && (focus == m_Top || IsChild(m_Top, focus))) return focus;
  return m_Top;
}

void InputRouter::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      Mouse(WM_MOUSEMOVE, ToScreen(event.motion.x, event.motion.y), 0);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      UINT message = 0;
      if (event.button.button == SDL_BUTTON_LEFT) message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
      if (event.button.button == SDL_BUTTON_RIGHT) message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
      if (event.button.button == SDL_BUTTON_MIDDLE) message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
      // A button other than left, right or middle leaves the message at 0 and is dropped before it
      // touches the cursor or key state.
      if (message != 0)
        Mouse(message, ToScreen(event.button.x, event.button.y), event.button.clicks);
      break;
    }
    case SDL_MOUSEWHEEL: {
      int notches = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches == 0) break;
      POINT cursor{};
      GetCursorPos(&cursor);
      // The delta travels as a signed 16-bit value in the high word: two notches down give -240,
      // or 0xFF10. Narrowing to WORD before the shift keeps sign bits out of the rest of wParam.
      const WPARAM delta =
          static_cast<WPARAM>(static_cast<WORD>(static_cast<short>(notches * kWheelDelta)));
      platform::win::PostMouseInput(WM_MOUSEWHEEL, cursor, delta << 16);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(event.key);
      break;
    case SDL_TEXTINPUT:
      Text(event.text.text);
      break;
    default:
      break;
  }
}

void InputRouter::Held(int virtualKey, bool down) {
  platform::win::SetKeyDown(virtualKey, down);
  // Key repeat sends several downs for one key; erasing first keeps a single entry for it.
  std::erase(m_Held, virtualKey);
  if (down) m_Held.push_back(virtualKey);
}

void InputRouter::ReleaseHeld() {
  for (int vk : m_Held) platform::win::SetKeyDown(vk, false);
  m_Held.clear();
  m_Dragging = false;
  m_LastKey = 0;
}

void InputRouter::Mouse(UINT message, POINT screen, int clicks) {
  platform::win::SetCursorPosition(screen);
  // This runs before the drag and target checks, so a release is recorded even when no window gets
  // the message.
  if (const int key = ButtonKey(message)) Held(key, IsPress(message));

  if (m_Dragging) {
    if (message == WM_MOUSEMOVE) {
      MoveWindowTo(screen);
      return;
    }
    if (message == WM_LBUTTONUP) {
      m_Dragging = false;
      return;
    }
  }

  HWND target = platform::win::MouseTarget(m_Top, screen);
  if (target == nullptr) return;
  if (GetCapture() != target) {
    const LRESULT hit = SendMessageA(target, WM_NCHITTEST, 0, PointParam(screen));
    // The window's own code runs inside SendMessageA and may destroy it, so the handle is tested
    // after these calls and again before posting.
    if (IsWindow(target)) {
      SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                   MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
    }
    // The hit test may have taken the capture (a skinned button does).
    if (HWND capture = GetCapture(); capture != nullptr && IsWindow(capture))
      target = capture;
    else if (hit != HTCLIENT) {  // non-client parts take no client messages
      if (hit == HTCAPTION && message == WM_LBUTTONDOWN) {
        RECT r{};
        GetWindowRect(m_Top, &r);
        m_Dragging = true;
        m_DragFrom = screen;
        m_DragOrigin = POINT{r.left, r.top};
      }
      return;
    }
  }
  if (!IsWindow(target)) return;

  if (IsPress(message)) {
    // SDL counts presses in a row, so 2 and 4 can be double clicks while 3 is a plain press again.
    // The window and button must also match the previous press.
    const bool again =
        clicks >= 2 && clicks % 2 == 0 && target == m_LastPress && message == m_LastPressMessage;
    m_LastPress = target;
    m_LastPressMessage = message;
    if (again && WantsDoubleClicks(target)) {
      message = message == WM_LBUTTONDOWN   ? WM_LBUTTONDBLCLK
                : message == WM_RBUTTONDOWN ? WM_RBUTTONDBLCLK
                                            : kMButtonDblClk;
    }
  }
  // The old window's leave message is queued before the new window's first mouse message.
  if (target != m_Hover) PointerLeft();
  m_Hover = target;
  POINT client = screen;
  ScreenToClient(target, &client);
  PostMessageA(target, message, MouseKeys(), PointParam(client));
}

void InputRouter::PointerLeft() {
  if (m_Hover != nullptr && IsWindow(m_Hover)) PostMessageA(m_Hover, WM_MOUSELEAVE, 0, 0);
  m_Hover = nullptr;
}

void InputRouter::Key(const SDL_KeyboardEvent& key) {
  const int vk = VirtualKeyFromSdl(key.keysym.sym);
  if (vk == 0) return;
  const bool down = key.type == SDL_KEYDOWN;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0 || (down && vk == VK_MENU);
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  Held(vk, down);
  if (down) {
    m_LastKey = vk;
    m_LastKeyShift = (key.keysym.mod & KMOD_SHIFT) != 0;
  }
  platform::win::PostKeyInput(KeyMessageFor(vk, down, alt, ctrl), static_cast<WPARAM>(vk),
                              KeyTarget());
}

void InputRouter::Text(const char* utf8) {
  const std::string_view text(utf8);
  const bool typed = TypedByKey(text, m_LastKey, m_LastKeyShift);
  // A key accounts for one text event at most; later text without a new key press is posted.
  m_LastKey = 0;
  if (typed) return;
  HWND target = KeyTarget();
  const bool unicode = IsWindowUnicode(target) != FALSE;
  for (const CharMessage& m : CharMessagesFor(text, unicode)) {
    PostMessageA(target, m.message, m.wParam, 1);
  }
}

}  // namespace platform::live

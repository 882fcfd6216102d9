/*
 * Turns window messages into per-frame input using two copies of the state. Messages change only
 * m_Pending; BeginFrame copies it to m_Frame, which the getters read, and EndFrame clears the
 * one-frame parts. The mutex covers message handling, the frame steps and SetMousePos.
 */
#include "engines/hge/input_state.h"

#include "engines/hge/hge_keys.h"
#include "platform/win/win_constants.h"

namespace hge {

// Position, mouse-over and held keys are left alone, as they last beyond a frame.
void InputState::State::ClearFrameParts() {
  key = 0;
  chr = 0;
  wheel = 0;
  pressed.fill(false);
  released.fill(false);
}

void InputState::Press(int key) {
  if (!Valid(key)) return;
  // Only a change from up to down counts as a press. A press and lift between two frames leaves
  // pressed and released both set and held false, so a quick click is still seen.
  if (!m_Pending.held[key]) m_Pending.pressed[key] = true;
  m_Pending.held[key] = true;
  m_Pending.key = key;
}

void InputState::Lift(int key) {
  if (!Valid(key)) return;
  if (m_Pending.held[key]) m_Pending.released[key] = true;
  m_Pending.held[key] = false;
}

void InputState::Pointer(LPARAM lParam, int width, int height) {
  // Client coordinates, signed 16-bit each (a captured pointer can be left of the window).
  int x = static_cast<int16_t>(LOWORD(static_cast<DWORD_PTR>(lParam)));
  // For example, a high word of 0xFFFB becomes -5; without the cast it would read as 65531.
  int y = static_cast<int16_t>(HIWORD(static_cast<DWORD_PTR>(lParam)));
  m_Pending.x = static_cast<float>(x);
  m_Pending.y = static_cast<float>(y);
  m_Pending.over = x >= 0 && y >= 0 && x < width && y < height;
}

bool InputState::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, int width, int height) {
  std::lock_guard lock(m_Mutex);
  switch (message) {
    case WM_MOUSEMOVE:
      Pointer(lParam, width, height);
      return true;
    case WM_MOUSELEAVE:
      // The last position stays; only mouse-over ends.
      m_Pending.over = false;
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Pointer(lParam, width, height);
      Press(HGEK_LBUTTON);
      return true;
    case WM_LBUTTONUP:
      Pointer(lParam, width, height);
      Lift(HGEK_LBUTTON);
      return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      Pointer(lParam, width, height);
      Press(HGEK_RBUTTON);
      return true;
    case WM_RBUTTONUP:
      Pointer(lParam, width, height);
      Lift(HGEK_RBUTTON);
      return true;
    case WM_MBUTTONDOWN:
      Pointer(lParam, width, height);
      Press(HGEK_MBUTTON);
      return true;
    case WM_MBUTTONUP:
      Pointer(lParam, width, height);
      Lift(HGEK_MBUTTON);
      return true;
    // Movement adds up over the messages of a frame: deltas of 240 and -120 give 2 - 1 = 1.
    case WM_MOUSEWHEEL:
      // The wheel message carries screen coordinates: the position is left alone.
      m_Pending.wheel += static_cast<int16_t>(HIWORD(wParam)) / WHEEL_DELTA;
      return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      int key = static_cast<int>(wParam & 0xFF);
      // Auto-repeat gives the frame's key again but is no new press.
      bool wasHeld = Valid(key) && m_Pending.held[key];
      Press(key);
      if (wasHeld) m_Pending.key = key;
      return true;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      Lift(static_cast<int>(wParam & 0xFF));
      return true;
    case WM_CHAR:
      m_Pending.chr = static_cast<int>(wParam & 0xFFFF);
      return true;
    default:
      return false;
  }
}

void InputState::BeginFrame() {
  std::lock_guard lock(m_Mutex);
  // Copy and clear happen under one lock, so a message arriving between them cannot be wiped
  // unseen.
  m_Frame = m_Pending;
  m_Pending.ClearFrameParts();
}

void InputState::EndFrame() {
  std::lock_guard lock(m_Mutex);
  // m_Pending is not touched: it may already hold input for the next frame.
  m_Frame.ClearFrameParts();
}

void InputState::SetMousePos(float x, float y) {
  std::lock_guard lock(m_Mutex);
  // Both copies change, or the next BeginFrame would bring the old position back. Mouse-over is
  // not worked out again.
  m_Frame.x = m_Pending.x = x;
  m_Frame.y = m_Pending.y = y;
}

}  // namespace hge

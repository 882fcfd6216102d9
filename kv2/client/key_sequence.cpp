/*
 * Tracks progress through the key sequence in one counter: an even state waits for a press, an odd
 * one for a release, and half the state selects the key.
 */
#include "kv2/client/key_sequence.h"

#include "platform/win/window.h"

namespace {

// The key of each pair of transitions; compared one at a time.
bool IsKeyOfStep(int step, WPARAM key) {
  switch (step) {
    case 0:
      return key == 'D';
    case 1:
      return key == 'R';
    case 2:
      return key == 'V';
  }
  return false;
}

bool ModifiersHeld() {
  return (GetKeyState(VK_CONTROL) & 0x8000) != 0 && (GetKeyState(VK_SHIFT) & 0x8000) != 0 &&
         (GetKeyState(VK_MENU) & 0x8000) != 0;
}

}  // namespace

bool KeySequenceDetector::OnKeyMessage(UINT message, WPARAM key, LPARAM lParam) {
  if (message != WM_KEYDOWN && message != WM_KEYUP) return false;
  const bool press = message == WM_KEYDOWN;
  // State 3, for example, accepts only the release of step 1's key.
  const bool expected = (lParam & 0xFFFF) == 1 && ModifiersHeld() &&
                        press == (m_State % 2 == 0) && IsKeyOfStep(m_State / 2, key);
  // The failing transition is not tried again as a first step.
  if (!expected) {
    m_State = 0;
    return false;
  }
  if (++m_State < 6) return false;
  m_State = 0;
  return true;
}

// A sequence of three letter keys, each pressed and released in turn while Ctrl, Shift and
// Alt are held. Every key transition is examined: the next expected one (with a repeat count
// of 1 and the three modifiers down) advances the state, any other starts it over.
#pragma once

#include "platform/win/user_types.h"

class KeySequenceDetector {
 public:
  // True when this transition completed the sequence (the state starts over).
  bool OnKeyMessage(UINT message, WPARAM key, LPARAM lParam);
  int State() const { return m_State; }

 private:
  int m_State = 0;  // transitions matched so far, 0 to 5
};

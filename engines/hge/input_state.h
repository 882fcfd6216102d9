// The engine's input, built from the engine window's messages. Messages gather between
// frames; a frame takes what gathered (BeginFrame) and sees the same key, character and
// wheel on every call until EndFrame clears them. Position and held buttons carry over.
#pragma once

#include <array>
#include <mutex>

#include "platform/win/win_types.h"

namespace hge {

class InputState {
 public:
  // One window message; width and height are the window's client size, for mouse-over.
  // Answers whether the message was input.
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, int width, int height);
  void BeginFrame();
  void EndFrame();

  float MouseX() const { return m_Frame.x; }
  float MouseY() const { return m_Frame.y; }
  bool MouseOver() const { return m_Frame.over; }
  // Moves the pointer as the engine sees it (from now on, this frame included).
  void SetMousePos(float x, float y);
  int Wheel() const { return m_Frame.wheel; }
  bool KeyState(int key) const { return Valid(key) && m_Frame.held[key]; }
  bool KeyDown(int key) const { return Valid(key) && m_Frame.pressed[key]; }
  bool KeyUp(int key) const { return Valid(key) && m_Frame.released[key]; }
  // The key pressed in this frame (the last one when there were several), 0 for none.
  int Key() const { return m_Frame.key; }
  int Char() const { return m_Frame.chr; }

 private:
  static bool Valid(int key) { return key > 0 && key < 256; }
  struct State {
    float x = 0, y = 0;
    bool over = false;
    int key = 0;
    int chr = 0;
    int wheel = 0;
    std::array<bool, 256> held{};
    std::array<bool, 256> pressed{};
    std::array<bool, 256> released{};
    void ClearFrameParts();
  };
  void Press(int key);
  void Lift(int key);
  void Pointer(LPARAM lParam, int width, int height);

  mutable std::mutex m_Mutex;  // messages may be sent from another thread's SendMessage
  State m_Pending;
  State m_Frame;
};

}  // namespace hge

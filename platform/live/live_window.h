// A top-level window shown to a person: an SDL window at 1:1 with the window's picture
// (platform::gfx::ComposeWindow), refreshed when it changes, taking the person's mouse, keys and
// text as window messages (live_input.h). Closing the SDL window sends WM_CLOSE to the window.
//
// Nothing here runs unless the live program opens a live window: SDL's video starts with
// the first one and stops with the last. Every call belongs on the thread that owns the
// top-level window. Typical main loop: LiveWindow::Open(hwnd, error)->RunUntilDestroyed().
#pragma once

#include <SDL_video.h>

#include <memory>
#include <string>

#include "platform/gfx/surface.h"
#include "platform/live/live_cursor.h"
#include "platform/live/live_input.h"
#include "platform/win/win_types.h"

namespace platform::live {

class LiveWindow {
 public:
  // Opens the SDL window for `top` at the top-level window's place and client size; null
  // with `error` set when `top` is no top-level window or there is no display.
  static std::unique_ptr<LiveWindow> Open(HWND top, std::string& error);
  ~LiveWindow();
  LiveWindow(const LiveWindow&) = delete;
  LiveWindow& operator=(const LiveWindow&) = delete;

  // Turns the waiting SDL events of every open live window into window messages (posted to
  // the windows' queues; WM_CLOSE and the hit tests are sent). False once `top` is gone.
  bool Pump();
  // Composes the window's picture and shows it when it changed since the last time (or the
  // SDL window was uncovered); the SDL window follows the window's size and place, the mouse
  // cursor the shape the program set. True when shown.
  bool Present();
  // Pump, dispatch the thread's messages, present; until `top` is destroyed or WM_QUIT
  // comes (which stays posted for the caller). Sleeps up to 10 ms when idle.
  void RunUntilDestroyed();

  HWND Window() const { return m_Top; }
  Uint32 SdlWindowId() const;
  SDL_Window* SdlWindow() const { return m_Window; }
  // The pixels the SDL window holds now (its window surface, read back).
  platform::gfx::Surface ReadBack() const;
  const LiveCursor& Cursor() const { return m_Cursor; }

 private:
  LiveWindow(HWND top, SDL_Window* window);
  void HandleEvent(const SDL_Event& event);

  HWND m_Top;
  SDL_Window* m_Window;
  InputRouter m_Input;
  platform::gfx::Surface m_Frame;
  platform::gfx::Surface m_Shown;
  bool m_Exposed = true;
  int m_CursorShown = -1;
  LiveCursor m_Cursor;
  POINT m_Placed{};  // where the SDL window was last put, in screen coordinates
};

}  // namespace platform::live

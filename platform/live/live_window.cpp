/*
 * Shows a top-level window through an SDL window and feeds SDL's input back to it. Open enters
 * each live window in a map by SDL id; Pump drains SDL's one event queue and hands each event to
 * the window registered for it, which turns it into messages or a repaint flag. Present composes
 * the picture, brings cursor, place and size into line, and copies pixels only when needed.
 * RunUntilDestroyed repeats pump, dispatch and present in that order, so a frame shows the effect
 * of the input before it.
 */
#include "platform/live/live_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/gfx/window_surface.h"
#include "platform/text/gbk.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace platform::live {
namespace {

using platform::gfx::Surface;

// Open live windows by SDL window id, so one pump serves them all.
std::map<Uint32, LiveWindow*>& OpenWindows() {
  static std::map<Uint32, LiveWindow*> windows;
  return windows;
}

// Event types not listed give 0, which SDL never uses as a window id, so Pump finds no entry and
// drops them.
Uint32 EventWindowId(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      return e.window.windowID;
    case SDL_MOUSEMOTION:
      return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return e.button.windowID;
    case SDL_MOUSEWHEEL:
      return e.wheel.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return e.key.windowID;
    case SDL_TEXTINPUT:
      return e.text.windowID;
    default:
      return 0;
  }
}

// SDL's video starts with the first live window and stays for the rest of the process
// (starting and stopping it again for every window is slow and leaves X connections behind).
bool StartVideo(std::string& error) {
  static bool started = false;
  if (started) return true;
  // The picture goes to the X server as plain pixels; no GL renderer behind the window surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  // Set only after success: a failed start can be tried again by a later Open, and the exit
  // handler is registered once.
  started = true;
  std::atexit(&SDL_Quit);  // SDL gives back what it holds (its D-Bus connection too)
  return true;
}

std::string TitleOf(HWND hwnd) {
  char text[512] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  return platform::text::GbkToUtf8(text);
}

}  // namespace

std::unique_ptr<LiveWindow> LiveWindow::Open(HWND top, std::string& error) {
  if (!IsWindow(top) || (GetWindowLongPtrA(top, GWL_STYLE) & WS_CHILD) != 0) {
    error = "not a top-level window";
    return nullptr;
  }
  RECT rect{};
  GetWindowRect(top, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // Checked before SDL video starts, so a bad size is refused even without a display. A rect from
  // (100, 80) to (300, 230) gives 200 x 150.
  if (width <= 0 || height <= 0 || !Surface::SizeAllowed(width, height)) {
    error = "the window has no size to show";
    return nullptr;
  }
  if (!StartVideo(error)) return nullptr;
  SDL_Window* window =
      SDL_CreateWindow(TitleOf(top).c_str(), rect.left, rect.top, width, height, SDL_WINDOW_SHOWN);
  if (window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<LiveWindow> live(new LiveWindow(top, window));
  live->m_Placed = POINT{rect.left, rect.top};
  // The map holds a plain pointer while the caller owns the object; the destructor takes the entry
  // out again.
  OpenWindows()[SDL_GetWindowID(window)] = live.get();
  SDL_StartTextInput();
  return live;
}

LiveWindow::LiveWindow(HWND top, SDL_Window* window) : m_Top(top), m_Window(window), m_Input(top) {}

LiveWindow::~LiveWindow() {
  // The id is read from the SDL window, so the entry has to go before that window is destroyed.
  OpenWindows().erase(SDL_GetWindowID(m_Window));
  SDL_DestroyWindow(m_Window);
}

Uint32 LiveWindow::SdlWindowId() const { return SDL_GetWindowID(m_Window); }

bool LiveWindow::Pump() {
  SDL_Event event;
  // This serves all open live windows, not just this one. The map is searched afresh for each
  // event, because handling one can run program code that closes a window.
  while (SDL_PollEvent(&event)) {
    const Uint32 id = EventWindowId(event);
    auto it = OpenWindows().find(id);
    if (it != OpenWindows().end()) it->second->HandleEvent(event);
  }
  return IsWindow(m_Top) != FALSE;
}

void LiveWindow::HandleEvent(const SDL_Event& event) {
  // An earlier event of the same batch, such as a close, may have destroyed the window.
  if (!IsWindow(m_Top)) return;
  if (event.type != SDL_WINDOWEVENT) {
    m_Input.Handle(event);
    return;
  }
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      SendMessageA(m_Top, WM_CLOSE, 0, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetForegroundWindow(m_Top);
      // The top window takes the focus only when the router names it as key target and it lacks
      // the focus; with another target the focus stays as it is.
      if (m_Input.KeyTarget() == m_Top && GetFocus() != m_Top) SetFocus(m_Top);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      m_Input.ReleaseHeld();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      m_Input.PointerLeft();
      break;
    case SDL_WINDOWEVENT_MOVED:
      // The person moved it (through the desktop's own frame): the window follows.
      m_Placed = POINT{event.window.data1, event.window.data2};
      // m_Placed is recorded first, so the next Present sees no difference and does not move the
      // SDL window in answer to its own move.
      SetWindowPos(m_Top, nullptr, m_Placed.x, m_Placed.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      m_Exposed = true;
      break;
    default:
      break;
  }
}

bool LiveWindow::Present() {
  if (!IsWindow(m_Top) || !platform::gfx::WindowSurface(m_Top)) return false;
  m_Frame = platform::gfx::ComposeWindow(m_Top);
  if (m_Frame.Empty()) return false;
  const int cursor = platform::win::CursorShowCount() >= 0 ? SDL_ENABLE : SDL_DISABLE;
  // m_CursorShown starts at -1, which matches neither SDL value, so the first call sets the cursor
  // state.
  if (cursor != m_CursorShown) {
    SDL_ShowCursor(cursor);
    m_CursorShown = cursor;
  }
  m_Cursor.Follow(GetCursor());
  RECT rect{};
  GetWindowRect(m_Top, &rect);
  if (rect.left != m_Placed.x || rect.top != m_Placed.y) {  // the program moved its window
    m_Placed = POINT{rect.left, rect.top};
    SDL_SetWindowPosition(m_Window, rect.left, rect.top);
  }
  int w = 0, h = 0;
  SDL_GetWindowSize(m_Window, &w, &h);
  if (w != m_Frame.Width() || h != m_Frame.Height()) {
    SDL_SetWindowSize(m_Window, m_Frame.Width(), m_Frame.Height());
    // A resized SDL window needs its pixels again, even when the picture equals the last one
    // shown.
    m_Exposed = true;
  }
  // Cursor, place and size are already updated here, so a false return means only that no pixels
  // were copied.
  if (!m_Exposed && m_Frame == m_Shown) return false;
  SDL_Surface* target = SDL_GetWindowSurface(m_Window);
  if (target == nullptr) return false;
  // The SDL surface may not have the requested size, so only the overlap is copied: a 200 x 150
  // frame on a 120 x 90 surface copies 120 x 90.
  const int cw = std::min(target->w, m_Frame.Width());
  const int ch = std::min(target->h, m_Frame.Height());
  if (SDL_LockSurface(target) != 0) return false;
  SDL_ConvertPixels(cw, ch, SDL_PIXELFORMAT_ARGB8888, m_Frame.Pixels(), m_Frame.Width() * 4,
                    target->format->format, target->pixels, target->pitch);
  SDL_UnlockSurface(target);
  SDL_UpdateWindowSurface(m_Window);
  // Recorded only after the copy; an early return above leaves the flag and the old picture, so
  // the next call tries again.
  m_Shown = m_Frame;
  m_Exposed = false;
  return true;
}

void LiveWindow::RunUntilDestroyed() {
  while (Pump()) {
    if (!platform::win::PumpPending()) break;
    Present();
    // Dispatching may have destroyed the window, and then there is no reason to wait.
    if (!IsWindow(m_Top)) break;
    // With a null event SDL leaves what arrived in the queue for the next Pump. The 10 ms limit
    // keeps timers and posted messages served when no input comes.
    SDL_WaitEventTimeout(nullptr, 10);
  }
}

Surface LiveWindow::ReadBack() const {
  SDL_Surface* source = SDL_GetWindowSurface(m_Window);
  if (source == nullptr) return Surface();
  Surface out(source->w, source->h);
  if (out.Empty() || SDL_LockSurface(source) != 0) return Surface();
  SDL_ConvertPixels(source->w, source->h, source->format->format, source->pixels, source->pitch,
                    SDL_PIXELFORMAT_ARGB8888, out.Pixels(), out.Width() * 4);
  SDL_UnlockSurface(source);
  // Forces full alpha, so the result compares directly with opaque ARGB colours: 0x000000FF
  // becomes 0xFF0000FF.
  for (int i = 0; i < out.Width() * out.Height(); ++i) out.Pixels()[i] |= 0xFF000000u;
  return out;
}

}  // namespace platform::live

// The mouse cursor over a live window: the shape the program set with SetCursor when it is a
// cursor picture it loaded (a .cur file, a resource module's cursor), at its hotspot; SDL's
// own arrow for the stock cursors and for none. Belongs on the live window's thread.
#pragma once

#include <SDL_mouse.h>

#include "platform/win/user_types.h"

namespace platform::live {

class LiveCursor {
 public:
  LiveCursor() = default;
  ~LiveCursor();
  LiveCursor(const LiveCursor&) = delete;
  LiveCursor& operator=(const LiveCursor&) = delete;

  // Shows `cursor`'s shape; a handle destroyed since is shown as the arrow. True when the
  // shape shown changed.
  bool Follow(HCURSOR cursor);
  // True while the program's picture is shown (false: SDL's arrow).
  bool ShowsPicture() const { return m_Sdl != nullptr; }

 private:
  HCURSOR m_Handle = nullptr;
  const void* m_Picture = nullptr;  // the handle's picture when it was made (handles are reused)
  SDL_Cursor* m_Sdl = nullptr;
};

}  // namespace platform::live

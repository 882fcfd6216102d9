/*
 * Turns the program's current cursor handle into an SDL cursor and owns that cursor until the next
 * change or destruction. The handle and picture last seen are remembered, so repeated calls with
 * the same cursor return early.
 */
#include "platform/live/live_cursor.h"

#include <SDL.h>

#include "platform/gfx/resource_pictures.h"

namespace platform::live {

LiveCursor::~LiveCursor() {
  if (m_Sdl) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(m_Sdl);
  }
}

bool LiveCursor::Follow(HCURSOR cursor) {
  const platform::gfx::IconPicture* picture = cursor ? platform::gfx::IconPictureOf(cursor) : nullptr;
  if (picture && picture->pixels.Empty()) picture = nullptr;
  if (cursor == m_Handle && picture == m_Picture) return false;
  m_Handle = cursor;
  m_Picture = picture;
  SDL_Cursor* made = nullptr;
  if (picture) {
    const platform::gfx::Surface& pixels = picture->pixels;
    // SDL copies the pixels into the cursor it makes; the picture may go afterwards.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<platform::gfx::Argb*>(pixels.Pixels()), pixels.Width(), pixels.Height(), 32,
        pixels.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
      // A hotspot outside the picture falls back to 0 on that axis alone.
      const int x = picture->hotspotX >= 0 && picture->hotspotX < pixels.Width() ? picture->hotspotX : 0;
      const int y = picture->hotspotY >= 0 && picture->hotspotY < pixels.Height() ? picture->hotspotY : 0;
      made = SDL_CreateColorCursor(surface, x, y);
      SDL_FreeSurface(surface);
    }
  }
  // The new cursor is set before the old one is freed, so the one in use is never freed.
  SDL_SetCursor(made ? made : SDL_GetDefaultCursor());
  if (m_Sdl) SDL_FreeCursor(m_Sdl);
  // Going from one stock cursor to another keeps the arrow, so it reports no change.
  const bool changed = made != nullptr || m_Sdl != nullptr;
  m_Sdl = made;
  return changed;
}

}  // namespace platform::live

// Plain surface-to-surface blits for sprite engines that copy rectangles rather than draw
// quads: with a colour key, and alpha blended (the source's own alpha, a constant alpha, or
// both). Everything is clipped to the destination and the clip rectangle.
#pragma once

#include <cstdint>

#include "platform/gfx/surface.h"

namespace platform::gfx {

// Copies `from` of src to (x, y), leaving out pixels whose colour (alpha ignored) is `key`.
void BlitKeyed(Surface& dst, int x, int y, const Surface& src, PixelRect from, Argb key,
               PixelRect clip);

// Blends `from` of src over dst at (x, y): pixel alpha = (source alpha when useSourceAlpha,
// else 255) x alpha / 255.
void BlitBlended(Surface& dst, int x, int y, const Surface& src, PixelRect from, uint32_t alpha,
                 bool useSourceAlpha, PixelRect clip);

}  // namespace platform::gfx

// Icon and cursor files (.ico, .cur): a directory of pictures, each a PNG or a bitmap without
// its file header whose height counts the colour rows and the one-bit mask rows together.
// The reader takes outside bytes: every entry is range checked, and a bad file is refused
// with a short reason, leaving `out` untouched.
#pragma once

#include <span>
#include <string>

#include "platform/gfx/surface.h"

namespace platform::gfx {

struct IconPicture {
  Surface pixels;
  int hotspotX = 0;  // cursors only; 0 for icons
  int hotspotY = 0;
  bool cursor = false;
};

// The largest picture of the file (ties: the most bits per pixel). Colour pixels the mask
// marks transparent read with alpha 0, unless the picture carries alpha of its own.
bool DecodeIco(std::span<const uint8_t> bytes, IconPicture& out, std::string& error);

// A file with one 32-bit picture (used by tests and by generators of our own art).
std::vector<uint8_t> EncodeIco(const Surface& picture, bool cursor = false, int hotspotX = 0,
                               int hotspotY = 0);

}  // namespace platform::gfx

// Uncompressed 32-bit TGA files (type 2, top-left origin, 8 alpha bits): the pictures of the
// Vantor skins (their ".zpc" files hold the same bytes).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/surface.h"

namespace skingen {

std::vector<uint8_t> EncodeTga32(const platform::gfx::Surface& picture);

}  // namespace skingen

// Windows icon files: each picture as a 32-bit DIB with its AND mask.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/surface.h"

namespace skingen {

// Pictures up to 256 x 256.
std::vector<uint8_t> WriteIco(const std::vector<platform::gfx::Surface>& pictures);

}  // namespace skingen

// One picture showing many: each at its size (wide ones halved) with its name under it, on a
// checkerboard so transparency shows.
#pragma once

#include <vector>

#include "tools/skingen/skin_set.h"

namespace skingen {

platform::gfx::Surface ContactSheet(const std::vector<NamedPicture>& pictures, int width);

}  // namespace skingen

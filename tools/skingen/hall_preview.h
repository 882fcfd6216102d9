// The table of each build composed from its pictures at the window's positions, as the game
// window will draw it at the start of a game (red's first move made, the check banner shown):
// the previews people look at.
#pragma once

#include <map>
#include <string>

#include "tools/skingen/hall_art.h"

namespace skingen::hall {

// `pictures`: the tree's pictures by file path (as on disk).
Surface ComposeTable(Build build, bool small, const std::map<std::string, Surface>& pictures);

}  // namespace skingen::hall

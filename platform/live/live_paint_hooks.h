// Connects the window service to the window surfaces: a surface takes its window's client
// size, and BeginPaint takes (and validates) the window's invalid area. Installed when the
// first live window opens, unless hooks are already in place.
#pragma once

namespace platform::live {

void InstallPaintHooks();

}  // namespace platform::live

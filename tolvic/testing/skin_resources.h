// Test support: the generated tolvic skin as the client's resource modules. Installs the
// class layer's bitmap loader over build/<preset>/skins/tolvic (the resource module and the
// face module), makes the resource module the resource handle, and records every load.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/win/win_types.h"

namespace tolvic::testing {

// Stand-in handles of the two modules.
HINSTANCE SkinResourceModule();
HINSTANCE SkinFaceModule();

// Installs the loader and sets AfxSetResourceHandle(SkinResourceModule()).
void InstallSkinResources();
void RemoveSkinResources();

// The ids loaded since the last clear, in order (module handles dropped).
std::vector<int> LoadedBitmapIds();
void ClearLoadedBitmapIds();

// A bitmap of the resource module as a picture (empty when missing).
platform::gfx::Surface SkinBitmap(int id);

// Where test pictures go: build/<preset>/test-work/tolvic/<name>.png.
std::string TestPicturePath(const std::string& name);

}  // namespace tolvic::testing

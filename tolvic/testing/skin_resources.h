// Test support: the generated tolvic skin (build/<preset>/skins/tolvic) as the client's
// resource modules, loaded with LoadLibraryA as the host loads them; the resource module
// becomes the framework's resource handle.
#pragma once

#include <string>

#include "platform/gfx/surface.h"
#include "platform/win/win_types.h"

namespace tolvic::testing {

// The skin's folder.
std::string SkinFolder();

// Loads both modules and sets AfxSetResourceHandle(resource module).
void InstallSkinResources();
void RemoveSkinResources();
HINSTANCE SkinResourceModule();
HINSTANCE SkinFaceModule();

// A bitmap of the resource module as a picture (empty when missing).
platform::gfx::Surface SkinBitmap(int id);

// Where test pictures go: build/<preset>/test-work/tolvic/<name>.png.
std::string TestPicturePath(const std::string& name);

}  // namespace tolvic::testing

/*
 * Gives tests the generated skin, both as loaded modules and as plain files on disk.
 * InstallSkinResources must run before the module getters return anything but null. The handles
 * are kept for the whole process, so removal only clears the framework's resource handle.
 */
#include "tolvic/testing/skin_resources.h"

#include <filesystem>

#include "platform/files/resource_module.h"
#include "platform/gfx/image_codec.h"
#include "platform/ui/wnd.h"

namespace tolvic::testing {

namespace {
HMODULE g_Resources = nullptr;
HMODULE g_Faces = nullptr;
}  // namespace

std::string SkinFolder() { return std::string(DRAVO_BINARY_DIR) + "/skins/tolvic"; }

void InstallSkinResources() {
  // Loads only while the handle is null, so later tests reuse the module and a failed load is
  // tried again.
  if (g_Resources == nullptr)
    g_Resources = LoadLibraryA((SkinFolder() + "/dravo-tolvic.res").c_str());
  if (g_Faces == nullptr) g_Faces = LoadLibraryA((SkinFolder() + "/Res.dll").c_str());
  AfxSetResourceHandle(g_Resources);
}

void RemoveSkinResources() { AfxSetResourceHandle(nullptr); }

HINSTANCE SkinResourceModule() { return g_Resources; }
HINSTANCE SkinFaceModule() { return g_Faces; }

platform::gfx::Surface SkinBitmap(int id) {
  platform::gfx::Surface picture;
  std::vector<uint8_t> bytes;
  std::string error;
  const std::string path = SkinFolder() + "/dravo-tolvic.res/bitmap/" + std::to_string(id) + ".bmp";
  // A failed read skips decoding and returns the default picture; the error text is dropped.
  if (platform::gfx::ReadFileBytes(path, bytes, error))
    platform::gfx::DecodeBmp(bytes, picture, error);
  return picture;
}

std::string TestPicturePath(const std::string& name) {
  const std::filesystem::path dir =
      std::filesystem::path(DRAVO_BINARY_DIR) / "test-work" / "tolvic";
  // With the error code overload a failure here does not throw.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return (dir / (name + ".png")).string();
}

}  // namespace tolvic::testing

#include "tolvic/testing/skin_resources.h"

#include <filesystem>
#include <mutex>

#include "platform/gfx/gdi.h"
#include "platform/gfx/image_codec.h"
#include "platform/ui/gdi_classes.h"
#include "platform/ui/wnd.h"

namespace tolvic::testing {

namespace {

std::mutex g_Lock;
std::vector<int> g_Loaded;

std::string ModuleFolder(HINSTANCE module) {
  const std::string root = std::string(DRAVO_BINARY_DIR) + "/skins/tolvic/";
  return root + (module == SkinFaceModule() ? "Res.dll" : "dravo-tolvic.res");
}

platform::gfx::Surface Decode(HINSTANCE module, int id) {
  platform::gfx::Surface picture;
  std::vector<uint8_t> bytes;
  std::string error;
  const std::string path = ModuleFolder(module) + "/bitmap/" + std::to_string(id) + ".bmp";
  if (!platform::gfx::ReadFileBytes(path, bytes, error)) return picture;
  platform::gfx::DecodeBmp(bytes, picture, error);
  return picture;
}

}  // namespace

HINSTANCE SkinResourceModule() {
  return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x7E50));
}
HINSTANCE SkinFaceModule() { return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x7E51)); }

void InstallSkinResources() {
  platform::ui::SetBitmapResourceLoader([](HINSTANCE module, UINT id) -> HBITMAP {
    {
      std::lock_guard<std::mutex> guard(g_Lock);
      g_Loaded.push_back(static_cast<int>(id));
    }
    const platform::gfx::Surface picture = Decode(module, static_cast<int>(id));
    return picture.Empty() ? nullptr : platform::gfx::CreateBitmapFromSurface(picture);
  });
  AfxSetResourceHandle(SkinResourceModule());
  ClearLoadedBitmapIds();
}

void RemoveSkinResources() {
  platform::ui::SetBitmapResourceLoader(nullptr);
  AfxSetResourceHandle(nullptr);
}

std::vector<int> LoadedBitmapIds() {
  std::lock_guard<std::mutex> guard(g_Lock);
  return g_Loaded;
}

void ClearLoadedBitmapIds() {
  std::lock_guard<std::mutex> guard(g_Lock);
  g_Loaded.clear();
}

platform::gfx::Surface SkinBitmap(int id) { return Decode(SkinResourceModule(), id); }

std::string TestPicturePath(const std::string& name) {
  const std::filesystem::path dir =
      std::filesystem::path(DRAVO_BINARY_DIR) / "test-work" / "tolvic";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return (dir / (name + ".png")).string();
}

}  // namespace tolvic::testing

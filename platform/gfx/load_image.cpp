/*
 * Turns a picture request into a bitmap, icon or cursor handle by one of two routes. With
 * LR_LOADFROMFILE the name is resolved to a Linux path, and the file is read whole and decoded
 * into a new bitmap or icon picture; otherwise the request goes to the resource loader for its
 * type. The arguments are checked before the routes part, so both see a non-null name and a type
 * from 0 to 2.
 */
#include "platform/gfx/load_image.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/diag/diag.h"
#include "platform/files/last_error.h"
#include "platform/files/path_map.h"
#include "platform/gfx/ico_codec.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/resource_pictures.h"

namespace {

HANDLE LoadFromFile(LPCSTR name, UINT type) {
  auto resolved = platform::files::ResolvePath(name);
  if (!resolved || !resolved->exists) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  // A failed read and a failed decode both fall through to the log line below, with the reason in
  // `error`.
  if (platform::gfx::ReadFileBytes(resolved->linuxPath, bytes, error)) {
    if (type == IMAGE_BITMAP) {
      platform::gfx::Surface picture;
      if (platform::gfx::DecodeImage(bytes, picture, error))
        return reinterpret_cast<HANDLE>(platform::gfx::CreateBitmapFromSurface(picture));
    } else {
      auto picture = std::make_shared<platform::gfx::IconPicture>();
      if (platform::gfx::DecodeIco(bytes, *picture, error))
        return reinterpret_cast<HANDLE>(platform::gfx::AddIconPicture(std::move(picture)));
    }
  }
  platform::diag::Log("gfx", platform::diag::Level::Warn, "LoadImageA: %s: %s",
                      resolved->linuxPath.c_str(), error.c_str());
  SetLastError(ERROR_BAD_FORMAT);
  return nullptr;
}

}  // namespace

HANDLE LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int, int, UINT flags) {
  if (name == nullptr || type > IMAGE_CURSOR) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if ((flags & LR_LOADFROMFILE) != 0) return LoadFromFile(name, type);
  switch (type) {
    case IMAGE_BITMAP:
      return reinterpret_cast<HANDLE>(LoadBitmapA(module, name));
    case IMAGE_ICON:
      return reinterpret_cast<HANDLE>(LoadIconA(module, name));
    default:
      return reinterpret_cast<HANDLE>(LoadCursorA(module, name));
  }
}

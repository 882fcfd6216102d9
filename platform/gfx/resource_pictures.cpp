/*
 * Turns a module and resource name into a relative file path, reads and decodes that file, and
 * hands back a handle. Icons and cursors share one mutex-guarded table keyed by handle value,
 * while bitmaps leave through CreateBitmapFromSurface and never enter it. Stock icons and cursors
 * are pure arithmetic on the resource number, so they need neither file nor table entry. A failed
 * step sets the last error before null is returned.
 */
#include "platform/gfx/resource_pictures.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/diag/diag.h"
#include "platform/files/last_error.h"
#include "platform/files/resource_module.h"
#include "platform/gfx/image_codec.h"

namespace {

using platform::gfx::IconPicture;

// "<folder>/<id or name>.<ext>", or nullopt for a name that is not a plain resource name.
std::optional<std::string> ResourceFileName(const char* folder, LPCSTR name, const char* ext) {
  if (!name) return std::nullopt;
  std::string stem;
  // Must be tested before the loop below: a numeric name is a number in pointer form and cannot be
  // dereferenced. MAKEINTRESOURCEA(311) in folder "bitmap" becomes "bitmap/311.bmp".
  if (IS_INTRESOURCE(name)) {
    stem = std::to_string(reinterpret_cast<uintptr_t>(name));
  } else {
    for (const char* p = name; *p; ++p) {
      const char c = *p;
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-';
      // Refusing '.' and '/' keeps the path inside the folder: "../x" stops at its first
      // character.
      if (!plain) return std::nullopt;
      stem += c;
    }
    if (stem.empty() || stem.size() > 64) return std::nullopt;
  }
  return std::string(folder) + "/" + stem + "." + ext;
}

// The bytes of a module's resource; empty with the last error set when there is none.
std::optional<std::vector<uint8_t>> ReadResource(HINSTANCE module, const char* folder, LPCSTR name,
                                                 const char* ext) {
  std::optional<std::string> relative = ResourceFileName(folder, name, ext);
  // A refused name and a failed module lookup both end as an empty path, so callers see the same
  // error for either.
  std::optional<std::string> path =
      relative ? platform::files::ResourceModuleFile(module, *relative) : std::nullopt;
  if (!path) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  if (!platform::gfx::ReadFileBytes(*path, bytes, error)) {
    DRAVO_WARN("gfx", "resource %s: %s", path->c_str(), error.c_str());
    SetLastError(ERROR_BAD_FORMAT);
    return std::nullopt;
  }
  return bytes;
}

// The mutex guards both the map and the counter; hold it for every access to either.
struct IconTable {
  std::mutex mutex;
  std::map<uintptr_t, std::shared_ptr<const IconPicture>> icons;
  // Starts above the highest stock handle, 0x6B000000 + 0x10000 + 32650 = 0x6B017F8A, so the two
  // kinds cannot collide.
  uintptr_t next = 0x6C000000;
};

IconTable& Icons() {
  static IconTable table;
  return table;
}

// Stock handles: a fixed range holding the resource number.
constexpr uintptr_t kStockBase = 0x6B000000;
// Lies above every stock number, so it can be added and masked off without changing the number.
// 32512 gives 0x6B007F00 as an icon and 0x6B017F00 as a cursor.
constexpr uintptr_t kStockCursorBit = 0x10000;

HICON StockHandle(LPCSTR name, bool cursor) {
  if (!IS_INTRESOURCE(name)) return nullptr;
  const uintptr_t id = reinterpret_cast<uintptr_t>(name);
  // A null name counts as number 0 and is refused here.
  if (id < 32512 || id > 32650) return nullptr;
  return reinterpret_cast<HICON>(kStockBase + (cursor ? kStockCursorBit : 0) + id);
}

HICON LoadIconPicture(HINSTANCE module, LPCSTR name, bool cursor) {
  if (!module) {
    HICON stock = StockHandle(name, cursor);
    SetLastError(stock ? ERROR_SUCCESS : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return stock;
  }
  auto bytes = ReadResource(module, cursor ? "cursor" : "icon", name, cursor ? "cur" : "ico");
  if (!bytes) return nullptr;
  auto picture = std::make_shared<IconPicture>();
  std::string error;
  if (!platform::gfx::DecodeIco(*bytes, *picture, error)) {
    DRAVO_WARN("gfx", "resource: %s", error.c_str());
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  return platform::gfx::AddIconPicture(std::move(picture));
}

}  // namespace

HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name) {
  auto bytes = ReadResource(module, "bitmap", name, "bmp");
  if (!bytes) return nullptr;
  platform::gfx::Surface picture;
  std::string error;
  if (!platform::gfx::DecodeImage(*bytes, picture, error)) {
    DRAVO_WARN("gfx", "resource: %s", error.c_str());
    SetLastError(ERROR_BAD_FORMAT);
    return nullptr;
  }
  return platform::gfx::CreateBitmapFromSurface(picture);
}

HICON LoadIconA(HINSTANCE module, LPCSTR name) { return LoadIconPicture(module, name, false); }
HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name) { return LoadIconPicture(module, name, true); }

BOOL DestroyIcon(HICON icon) {
  // Stock handles are not in the table, so without this return the erase below would report them
  // as invalid.
  if (platform::gfx::IsStockIcon(icon)) return TRUE;
  IconTable& table = Icons();
  std::lock_guard<std::mutex> guard(table.mutex);
  if (table.icons.erase(reinterpret_cast<uintptr_t>(icon)) == 0) {
    // Destroyed already, or never made: a caller that keeps handles it has destroyed.
    DRAVO_WARN("gfx", "DestroyIcon: %p is no live icon or cursor", static_cast<void*>(icon));
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

namespace platform::gfx {

HICON AddIconPicture(std::shared_ptr<const IconPicture> picture) {
  IconTable& table = Icons();
  std::lock_guard<std::mutex> guard(table.mutex);
  const uintptr_t handle = table.next;
  // The counter only moves forward, so a destroyed handle is not handed out again for a newer
  // picture and a second DestroyIcon on it fails.
  table.next += 0x10;
  table.icons[handle] = std::move(picture);
  return reinterpret_cast<HICON>(handle);
}

// The table keeps ownership. Unless someone else shares the picture, the pointer is valid only
// until DestroyIcon, because the lock ends with this call.
const IconPicture* IconPictureOf(HICON icon) {
  IconTable& table = Icons();
  std::lock_guard<std::mutex> guard(table.mutex);
  auto it = table.icons.find(reinterpret_cast<uintptr_t>(icon));
  return it == table.icons.end() ? nullptr : it->second.get();
}

bool IsStockIcon(HICON icon) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(icon);
  // Folds cursor handles onto the icon range so that one comparison covers both.
  const uintptr_t id = value & ~kStockCursorBit;
  return id >= kStockBase + 32512 && id <= kStockBase + 32650;
}

}  // namespace platform::gfx

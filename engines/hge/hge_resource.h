// Resource files of the engine: attached zip packs searched first, in attach order, then the
// disk under the application directory. The HGE calls keep their names; the engine object
// forwards its Resource_* calls here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engines/hge/app_directory.h"
#include "engines/hge/resource_pack.h"
#include "platform/win/win_types.h"

namespace hge {

class ResourceFiles {
 public:
  ResourceFiles() = default;
  ResourceFiles(const ResourceFiles&) = delete;
  ResourceFiles& operator=(const ResourceFiles&) = delete;

  AppDirectory& AppDir() { return m_AppDir; }
  const AppDirectory& AppDir() const { return m_AppDir; }
  // Where failures are reported (the engine's log); never given a password.
  void SetLog(std::function<void(const std::string&)> log) { m_Log = std::move(log); }

  // Opens the zip file (a name under the application directory) with the password (null:
  // none). False when it is missing, damaged, or the password does not open it. Attaching
  // the same file again keeps the first attachment and answers true.
  bool Resource_AttachPack(const char* filename, const char* password = nullptr);
  void Resource_RemovePack(const char* filename);
  void Resource_RemoveAllPacks();
  // The whole resource in a buffer the caller gives back with Resource_Free; null (and a
  // log line) when no pack holds it and no file on disk has that name, or it is damaged.
  void* Resource_Load(const char* filename, DWORD* size = nullptr);
  void Resource_Free(void* res);
  // The Windows name ("C:\\...", GBK) of where a name lies under the application directory
  // (empty when refused); no name: the directory itself with a trailing backslash.
  std::string Resource_MakePath(const char* filename = nullptr) const;

  // The same lookup for C++ callers.
  bool Load(std::string_view gbkName, std::vector<uint8_t>& out, std::string& error);
  size_t PackCount() const;

 private:
  struct Attached {
    std::string key;  // the resolved file
    std::unique_ptr<ResourcePack> pack;
  };
  void Report(const std::string& text) const;

  AppDirectory m_AppDir;
  std::function<void(const std::string&)> m_Log;
  mutable std::mutex m_Mutex;
  std::vector<Attached> m_Packs;
};

}  // namespace hge

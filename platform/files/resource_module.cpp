/*
 * Stands in for Windows module handles with a table of resource folders: loading a "library" means
 * finding a folder and counting references to it, and no code is ever loaded. LoadLibraryA gives
 * out the handle, the ResourceModule functions turn it back into a folder or a file inside it, and
 * FreeLibrary drops the entry with the last reference. One mutex guards the table.
 */
#include "platform/files/resource_module.h"

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <mutex>

#include "platform/diag/diag.h"
#include "platform/files/last_error.h"
#include "platform/files/path_map.h"

namespace {

using platform::files::ResolvePath;

struct LoadedModule {
  std::string folder;  // Linux path
  int references = 0;
};

struct ModuleTable {
  std::mutex mutex;
  std::map<uintptr_t, LoadedModule> modules;
  // Only moves forward, so a freed handle's number is not given out again and a stale handle is
  // not mistaken for a newer module.
  uintptr_t next = 0x5E000000;
};

ModuleTable& Table() {
  static ModuleTable table;
  return table;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsAbsoluteName(std::string_view name) {
  if (!name.empty() && (name[0] == '\\' || name[0] == '/')) return true;
  // A drive letter and colon are enough, so "C:name" without a backslash counts as absolute too.
  return name.size() >= 2 && name[1] == ':';
}

std::string ParentOf(const std::string& linuxPath) {
  size_t slash = linuxPath.rfind('/');
  // Covers files directly under the root, where cutting at the slash would leave an empty string.
  if (slash == std::string::npos || slash == 0) return "/";
  return linuxPath.substr(0, slash);
}

// The existing path the name stands for: the host program's folder first for a relative name,
// then the current directory. nullopt (last error set) when the name is refused or absent.
std::optional<std::string> FindModulePath(std::string_view name) {
  if (!IsAbsoluteName(name)) {
    // The program's folder is a Linux path and ResolvePath takes Windows names, so it is converted
    // back before the name is joined on.
    std::string beside = platform::files::ToWindowsName(ParentOf(platform::files::ModulePath()));
    auto resolved = ResolvePath(beside + "\\" + std::string(name));
    if (resolved && resolved->exists) return resolved->linuxPath;
  }
  auto resolved = ResolvePath(name);
  if (!resolved) return std::nullopt;
  if (!resolved->exists) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return std::nullopt;
  }
  return resolved->linuxPath;
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR fileName) {
  if (!fileName || !fileName[0]) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::optional<std::string> path = FindModulePath(fileName);
  if (!path) return nullptr;
  // A path that exists but is a regular file, such as a real DLL, ends here with the bad format
  // error.
  if (!IsDirectory(*path)) {
    DRAVO_WARN("files", "LoadLibraryA: refused (not a resource folder): %s", path->c_str());
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  ModuleTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mutex);
  for (auto& [handle, module] : table.modules) {
    // The same folder gives the same handle with one more reference, so each successful load needs
    // its own FreeLibrary.
    if (module.folder == *path) {
      ++module.references;
      SetLastError(ERROR_SUCCESS);
      return reinterpret_cast<HMODULE>(handle);
    }
  }
  uintptr_t handle = table.next;
  table.next += 0x10;
  table.modules[handle] = LoadedModule{*path, 1};
  SetLastError(ERROR_SUCCESS);
  return reinterpret_cast<HMODULE>(handle);
}

BOOL FreeLibrary(HMODULE module) {
  ModuleTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mutex);
  auto it = table.modules.find(reinterpret_cast<uintptr_t>(module));
  if (it == table.modules.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The handle stays valid until the count reaches zero; after that it is unknown to each function
  // here.
  if (--it->second.references == 0) table.modules.erase(it);
  return TRUE;
}

// Modules are folders and export nothing, so the lookup fails for any handle and name.
void* GetProcAddress(HMODULE, LPCSTR) {
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

namespace platform::files {

std::optional<std::string> ResourceModuleFolder(HMODULE module) {
  ModuleTable& table = Table();
  std::lock_guard<std::mutex> guard(table.mutex);
  auto it = table.modules.find(reinterpret_cast<uintptr_t>(module));
  if (it == table.modules.end()) return std::nullopt;
  // Returns a copy, so the caller's string stays valid if another thread frees the module.
  return it->second.folder;
}

std::optional<std::string> ResourceModuleFile(HMODULE module, const std::string& relative) {
  // The lock is released again before the path work below, which needs only the copied folder
  // name.
  std::optional<std::string> folder = ResourceModuleFolder(module);
  if (!folder) return std::nullopt;
  // Relative names of resources never leave the module's folder.
  if (relative.find("..") != std::string::npos || IsAbsoluteName(relative)) return std::nullopt;
  auto resolved = ResolvePath(ToWindowsName(*folder) + "\\" + relative);
  // Refused, unmapped and absent files all give nullopt, as an unknown handle does.
  if (!resolved || !resolved->exists) return std::nullopt;
  return resolved->linuxPath;
}

}  // namespace platform::files

/*
 * Loads the plug-in and keeps its module handle and entry point as a pair: Open sets both only
 * once both are found, and Close clears both. A creator belongs to the loaded module, so it must
 * not be used after Close or another Open.
 */
#include "hosts/tolvic/simulator/plugin_library.h"

#include <dlfcn.h>

#include <cstring>

namespace tolvic::sim {

bool PluginLibrary::Open(const std::string& path, std::string& error) {
  Close();
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    error = "cannot load " + path + ": " + (why ? why : "unknown error");
    return false;
  }
  dlerror();
  void* entry = dlsym(handle, kGetGameCreatorName);
  if (!entry) {
    error = "no " + std::string(kGetGameCreatorName) + " in " + path;
    dlclose(handle);
    return false;
  }
  m_Handle = handle;
  // Copies the bits of the pointer, since C++ does not guarantee a cast from an object pointer to
  // a function pointer.
  std::memcpy(&m_Entry, &entry, sizeof m_Entry);
  return true;
}

void PluginLibrary::Close() {
  if (m_Handle) dlclose(m_Handle);
  m_Handle = nullptr;
  m_Entry = nullptr;
}

IGameCreator* PluginLibrary::GetCreator() {
  IGameCreator* creator = nullptr;
  if (!m_Entry || m_Entry(&creator) != 1) return nullptr;
  return creator;
}

#ifndef DRAVO_TOLVIC_PLUGIN
#define DRAVO_TOLVIC_PLUGIN "libdravo-tolvic.so"
#endif

#ifndef DRAVO_TOLVIC_SKIN
#define DRAVO_TOLVIC_SKIN "skins/tolvic"
#endif

std::string DefaultPluginPath() { return DRAVO_TOLVIC_PLUGIN; }
std::string DefaultSkinFolder() { return DRAVO_TOLVIC_SKIN; }

}  // namespace tolvic::sim

/*
 * Owns one dlopen handle: Open replaces the library held before, Find searches it, and Close or
 * the destructor gives it up.
 */
#include "hosts/hall/kerrow25/sim/plugin_library.h"

#include <dlfcn.h>

namespace kerrow25::sim {

PluginLibrary::~PluginLibrary() { Close(); }

bool PluginLibrary::Open(const std::string& path, std::string& error) {
  Close();
  // RTLD_NOW makes an unresolved function fail the load here instead of at its first call;
  // RTLD_LOCAL keeps the plug-in's symbols from libraries loaded later.
  m_Handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m_Handle) {
    const char* why = dlerror();
    error = "cannot load " + path + ": " + (why ? why : "unknown reason");
    return false;
  }
  m_Path = path;
  return true;
}

void* PluginLibrary::Find(const char* name, std::string& error) const {
  if (!m_Handle) {
    error = "no plug-in loaded";
    return nullptr;
  }
  dlerror();
  void* address = dlsym(m_Handle, name);
  if (!address) {
    error = m_Path + " does not export " + name;
    return nullptr;
  }
  return address;
}

void PluginLibrary::Close() {
  if (m_Handle) dlclose(m_Handle);
  m_Handle = nullptr;
}

}  // namespace kerrow25::sim

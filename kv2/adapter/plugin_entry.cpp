// The plug-in's entry: the module records of the class library are made when the library is
// loaded, and the two exports the host finds by name. A library cannot refuse its own load
// here, so a failed module or socket set-up is remembered and makes LoadGame answer null.
#include <new>

#include "hosts/kerrowv2/log.h"
#include "hosts/kerrowv2/plugin_seam.h"
#include "kv2/adapter/room_manager.h"
#include "platform/ui/extension_module.h"

namespace {

AFX_EXTENSION_MODULE g_Module;
CDynLinkLibrary* g_Library = nullptr;
bool g_LoadFailed = false;

__attribute__((constructor)) void OnLibraryLoad() {
  if (!AfxInitExtensionModule(g_Module, nullptr)) {
    g_LoadFailed = true;
    return;
  }
  g_Library = new CDynLinkLibrary(g_Module);
  if (!AfxSocketInit(nullptr)) g_LoadFailed = true;
}

__attribute__((destructor)) void OnLibraryUnload() {
  AfxTermExtensionModule(g_Module);
  delete g_Library;
  g_Library = nullptr;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) CRoomManager* LoadGame(HWND hall,
                                                                           const std::string& s1,
                                                                           const std::string& s2,
                                                                           const std::string& s3) {
  if (g_LoadFailed) {
    glog.log("LoadGame", "the library's module or socket set-up failed at load");
    return nullptr;
  }
  return new (std::nothrow) CMyRoomManager(hall, s1, s2, s3);
}

extern "C" __attribute__((visibility("default"))) void UnLoadGame(CRoomManager* manager) {
  delete manager;
}

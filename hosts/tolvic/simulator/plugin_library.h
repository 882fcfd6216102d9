// The plug-in as the host loads it: dlopen of libdravo-tolvic.so and dlsym of its one entry,
// GetGameCreator, with a clear error for each way that fails.
#pragma once

#include <string>

#include "hosts/tolvic/seam/game_creator.h"

namespace tolvic::sim {

class PluginLibrary {
 public:
  PluginLibrary() = default;
  ~PluginLibrary() { Close(); }
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  // Loads the library and finds its entry. False with `error` set ("cannot load ...", "no
  // GetGameCreator in ...").
  bool Open(const std::string& path, std::string& error);
  void Close();
  bool IsOpen() const { return m_Handle != nullptr; }
  // GetGameCreator's answer: the module's creator, or null when it did not return 1.
  IGameCreator* GetCreator();

 private:
  void* m_Handle = nullptr;
  GetGameCreatorFn m_Entry = nullptr;
};

// libdravo-tolvic.so of this build.
std::string DefaultPluginPath();
// The tolvic skin of this build (a host folder: "dravo-tolvic.res", "Res.dll", "Dravo/").
std::string DefaultSkinFolder();
// The name of the skin's resource module inside it.
inline constexpr const char kSkinResourceModule[] = "dravo-tolvic.res";

}  // namespace tolvic::sim

// The simulator's run folder: the base directory the plug-in finds as its host program's
// folder. It holds a copy of the kv2 skin tree (Skin/, share/, sound/, config.ini, Log/), the
// host program "Hall.exe" with its version block ("Hall.exe.version"), and whatever the run
// writes (settings, screenshots, records).
#pragma once

#include <string>

namespace kerrowv2::sim {

struct RunFolderOptions {
  std::string parent = "/tmp";  // the folder is made below it (mkdtemp)
  std::string skin;             // the kv2 skin tree to copy in; "" for none
  std::string hallVersion = "2.0.1.5";  // "" for a Hall.exe without a version block
};

// The folder's Linux path; "" when it cannot be made.
std::string MakeRunFolder(const RunFolderOptions& options);
// The skin tree the build makes (build/<preset>/skins/kv2), from the binary's own folder.
std::string BuiltSkinFolder();
void RemoveRunFolder(const std::string& folder);

}  // namespace kerrowv2::sim

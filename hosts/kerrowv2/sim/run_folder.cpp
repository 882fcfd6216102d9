/*
 * Makes a fresh directory for one simulated run, finds the skin tree relative to the running
 * binary, and deletes the directory afterwards. An empty string stands for failure throughout, and
 * removal skips it.
 */
#include "hosts/kerrowv2/sim/run_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kerrowv2::sim {

namespace fs = std::filesystem;

std::string MakeRunFolder(const RunFolderOptions& options) {
  std::string pattern = options.parent + "/kerrowv2_run_XXXXXX";
  // mkdtemp replaces the X's in place, so the pattern holds the real path from here on. The parent
  // must already exist.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  const fs::path folder = pattern;
  std::error_code error;
  if (!options.skin.empty()) {
    fs::copy(options.skin, folder, fs::copy_options::recursive | fs::copy_options::skip_existing,
             error);
    if (error) return {};
  }
  // Written after the copy, so it overwrites a Hall.exe that the skin tree brings.
  std::ofstream(folder / "Hall.exe") << "KerrowV2 hall (simulated)\n";
  if (!options.hallVersion.empty()) {
    std::string dotted = options.hallVersion;
    std::ofstream version(folder / "Hall.exe.version");
    version << "[Version]\nFileVersion=" << dotted << "\nProductVersion=" << dotted
            << "\nTranslation=080404B0\n[080404B0]\nFileVersion=" << dotted
            << "\nProductName=KerrowV2\n";
  }
  return folder.string();
}

std::string BuiltSkinFolder() {
  char self[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  // Two levels up from the binary: /b/p/bin/tool gives /b/p/skins/kv2.
  const fs::path skin = fs::path(std::string(self, static_cast<size_t>(n))).parent_path().parent_path() /
                        "skins" / "kv2";
  return fs::is_directory(skin) ? skin.string() : std::string();
}

void RemoveRunFolder(const std::string& folder) {
  std::error_code error;
  if (!folder.empty()) fs::remove_all(folder, error);
}

}  // namespace kerrowv2::sim

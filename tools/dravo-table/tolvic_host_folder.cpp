/*
 * Builds a temporary folder of links to the generated skin, plus a records folder, and deletes it
 * with the object.
 */
#include "tools/dravo-table/tolvic_host_folder.h"

#include <stdlib.h>

#include <string>

#include "hosts/tolvic/simulator/plugin_library.h"

namespace dravo_table {

namespace fs = std::filesystem;

TolvicHostFolder::TolvicHostFolder() {
  std::string pattern = (fs::temp_directory_path() / "dravo-tolvic-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return;
  m_Path = pattern;
  std::error_code ec;
  for (const char* entry : {tolvic::sim::kSkinResourceModule, "Res.dll", "Dravo"}) {
    fs::create_directory_symlink(fs::path(tolvic::sim::DefaultSkinFolder()) / entry, m_Path / entry, ec);
  }
  fs::create_directories(Records(), ec);
}

TolvicHostFolder::~TolvicHostFolder() {
  std::error_code ec;
  // An empty path means mkdtemp failed. remove_all deletes the links themselves, not the skin they
  // point to.
  if (!m_Path.empty()) fs::remove_all(m_Path, ec);
}

}  // namespace dravo_table

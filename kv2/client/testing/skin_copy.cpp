/*
 * Makes a private skin directory under the system temp path and deletes it on destruction. The
 * root member is set only after the whole copy succeeds, so an empty root means failure and leaves
 * the destructor nothing to remove.
 */
#include "kv2/client/testing/skin_copy.h"

#include <stdlib.h>

#include <system_error>
#include <vector>

#include "platform/files/path_map.h"

namespace kv2::testing {

std::filesystem::path SkinCopy::Source() { return DRAVO_KV2_SKIN_DIR; }

SkinCopy::SkinCopy() {
  std::error_code ec;
  if (!std::filesystem::is_directory(Source(), ec)) return;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "dravo-kv2-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  // mkdtemp fills in the X's in place, so it needs a writable, terminated array.
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) return;
  std::filesystem::path root(buffer.data());
  std::filesystem::copy(Source(), root, std::filesystem::copy_options::recursive, ec);
  if (ec) {
    std::filesystem::remove_all(root, ec);
    return;
  }
  m_Root = root;
}

SkinCopy::~SkinCopy() {
  std::error_code ec;
  if (!m_Root.empty()) std::filesystem::remove_all(m_Root, ec);
}

std::string SkinCopy::InstallDir() const {
  return platform::files::ToWindowsName(m_Root.string()) + "\\";
}

}  // namespace kv2::testing

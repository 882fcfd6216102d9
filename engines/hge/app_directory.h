// The application directory and the disk side of resource lookup. Names are GBK with `\` or
// `/` in any letter case; each component is matched without regard to ASCII case; "C:\x"
// (any drive letter) is the Linux path /x, as everywhere in the platform. Lookup is
// confined to the application directory: a relative name resolves inside it, an absolute
// name must lie inside it, and `..` is refused, so a name taken from a skin file cannot
// reach other files. Disk matching is the platform's file-name mapping (platform/files).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hge {

class AppDirectory {
 public:
  // Until a root is set, the platform's base directory (the host program's directory).
  AppDirectory() = default;
  void SetRoot(const std::filesystem::path& root);
  std::filesystem::path Root() const;

  // The name relative to the root ('/'-separated, UTF-8, letter case as written), or
  // nullopt when it is empty, uses `..` or is absolute outside the root.
  std::optional<std::string> Relative(std::string_view gbkName) const;
  // The existing regular file the name denotes.
  std::optional<std::filesystem::path> Find(std::string_view gbkName) const;
  // Where the name lies, whether or not it exists (empty when refused).
  std::filesystem::path MakePath(std::string_view gbkName) const;

 private:
  std::filesystem::path m_Root;  // empty: follow the base directory
};

}  // namespace hge

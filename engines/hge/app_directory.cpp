/*
 * Turns a GBK resource name into a path under one root directory. Relative does all the checking
 * and yields a UTF-8 path with '/' separators. Find and MakePath both begin with it, so a refused
 * name goes no further. Find then matches the path against the disk, while MakePath joins it to
 * the root as written.
 */
#include "engines/hge/app_directory.h"

#include <system_error>
#include <vector>

#include "platform/files/path_map.h"
#include "platform/text/gbk.h"
#include "platform/text/name_case.h"

namespace hge {
namespace {

// Empty pieces are dropped, so "/a//b/" gives "a" and "b". "." and ".." are kept for Relative to
// judge.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::filesystem::path AppDirectory::Root() const {
  return m_Root.empty() ? std::filesystem::path(platform::files::BaseDirectory()) : m_Root;
}

void AppDirectory::SetRoot(const std::filesystem::path& root) {
  std::error_code ec;
  auto absolute = std::filesystem::absolute(root, ec);
  m_Root = (ec ? root : absolute).lexically_normal();
  // A normalized "/srv/app/" ends in an empty file name, and parent_path cuts it to "/srv/app".
  // The file system root itself is left alone.
  if (m_Root.has_filename() == false && m_Root != m_Root.root_path()) {
    m_Root = m_Root.parent_path();
  }
}

std::optional<std::string> AppDirectory::Relative(std::string_view gbkName) const {
  std::string name = platform::text::GbkToUtf8(gbkName);
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  // A drive letter names the one Linux root, as everywhere in the platform.
  if (name.size() >= 2 && name[1] == ':' && ((name[0] | 0x20) >= 'a' && (name[0] | 0x20) <= 'z')) {
    name.erase(0, 2);
    if (name.empty() || name[0] != '/') return std::nullopt;  // "C:x" is relative to nothing
  }
  std::vector<std::string> parts = Split(name);
  if (!name.empty() && name[0] == '/') {
    // Absolute: the leading components must be the root's.
    std::vector<std::string> root = Split(Root().generic_string());
    // An equal count would at best name the root itself, not something in it. With root /srv/app,
    // "/srv/app/a.png" has three parts against two and leaves "a.png".
    if (parts.size() <= root.size()) return std::nullopt;
    for (size_t i = 0; i < root.size(); ++i) {
      if (!platform::text::SameNameIgnoringCase(parts[i], root[i], platform::text::NameBytes::Utf8))
        return std::nullopt;
    }
    parts.erase(parts.begin(), parts.begin() + static_cast<long>(root.size()));
  }
  std::string relative;
  for (const std::string& part : parts) {
    if (part == ".") continue;
    // Refused even where it would stay inside, as in "a/../b".
    if (part == "..") return std::nullopt;
    if (!relative.empty()) relative += '/';
    relative += part;
  }
  if (relative.empty()) return std::nullopt;
  return relative;
}

std::optional<std::filesystem::path> AppDirectory::Find(std::string_view gbkName) const {
  auto relative = Relative(gbkName);
  if (!relative) return std::nullopt;
  auto resolved =
      platform::files::ResolvePath(platform::files::ToWindowsName((Root() / *relative).string()));
  std::error_code ec;
  // Passing ec makes a failed status query count as "not a regular file" instead of throwing.
  // Directories are turned down here too.
  if (!resolved || !resolved->exists ||
      !std::filesystem::is_regular_file(resolved->linuxPath, ec)) {
    return std::nullopt;
  }
  return std::filesystem::path(resolved->linuxPath);
}

std::filesystem::path AppDirectory::MakePath(std::string_view gbkName) const {
  auto relative = Relative(gbkName);
  if (!relative) return {};
  return Root() / *relative;
}

}  // namespace hge

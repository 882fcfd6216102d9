#include "engines/hge/app_directory.h"

#include <system_error>
#include <vector>

#include "platform/text/gbk.h"

namespace hge {
namespace {

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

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

AppDirectory::AppDirectory() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  m_Root = ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

void AppDirectory::SetRoot(const std::filesystem::path& root) {
  std::error_code ec;
  auto absolute = std::filesystem::absolute(root, ec);
  m_Root = (ec ? root : absolute).lexically_normal();
  if (m_Root.has_filename() == false && m_Root != m_Root.root_path()) {
    m_Root = m_Root.parent_path();
  }
}

std::optional<std::string> AppDirectory::Relative(std::string_view gbkName) const {
  std::string name = platform::text::GbkToUtf8(gbkName);
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  std::vector<std::string> parts = Split(name);
  if (!name.empty() && name[0] == '/') {
    // Absolute: the leading components must be the root's.
    std::vector<std::string> root = Split(m_Root.generic_string());
    if (parts.size() <= root.size()) return std::nullopt;
    for (size_t i = 0; i < root.size(); ++i) {
      if (!SameIgnoringAsciiCase(parts[i], root[i])) return std::nullopt;
    }
    parts.erase(parts.begin(), parts.begin() + static_cast<long>(root.size()));
  } else if (name.size() >= 2 && name[1] == ':') {
    return std::nullopt;  // a drive letter names nothing here
  }
  std::string relative;
  for (const std::string& part : parts) {
    if (part == ".") continue;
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
  std::error_code ec;
  std::filesystem::path at = m_Root;
  for (const std::string& part : Split(*relative)) {
    std::filesystem::path exact = at / part;
    if (std::filesystem::exists(exact, ec)) {
      at = exact;
      continue;
    }
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(at, ec)) {
      if (SameIgnoringAsciiCase(entry.path().filename().string(), part)) {
        at = entry.path();
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(at, ec)) return std::nullopt;
  return at;
}

std::filesystem::path AppDirectory::MakePath(std::string_view gbkName) const {
  auto relative = Relative(gbkName);
  if (!relative) return {};
  return m_Root / *relative;
}

}  // namespace hge

#include "platform/audio/sound_path.h"

#include <string>
#include <system_error>
#include <vector>

namespace platform::audio {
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

}  // namespace

std::optional<std::filesystem::path> FindSoundFile(std::string_view utf8Name) {
  if (utf8Name.empty()) return std::nullopt;
  std::string name(utf8Name);
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (end > start) parts.emplace_back(name.substr(start, end - start));
    start = end + 1;
  }
  std::error_code ec;
  std::filesystem::path at = name[0] == '/' ? std::filesystem::path("/") : std::filesystem::path(".");
  for (const std::string& part : parts) {
    if (part == "." ) continue;
    if (part == "..") {
      at /= part;
      continue;
    }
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

}  // namespace platform::audio

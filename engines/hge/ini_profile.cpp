/*
 * Looks up a value in an ini file through a small in-process cache of parsed files. A lookup
 * checks the file's time and size on disk, parses the text again if either differs from the cached
 * copy, then searches sections and entries in file order. One mutex guards the cache during the
 * parse and the search.
 */
#include "engines/hge/ini_profile.h"

#include <fstream>
#include <mutex>
#include <vector>

namespace hge {
namespace {

struct Entry {
  std::string key;
  std::string value;
};
struct Section {
  std::string name;
  std::vector<Entry> entries;
};
struct Parsed {
  std::filesystem::path path;
  std::filesystem::file_time_type time;
  uintmax_t size = 0;
  std::vector<Section> sections;
};

// Returns a view into the caller's text, valid only as long as that text. '\r' is cut at the end
// alone, because Parse splits at '\n' and CRLF files leave it there.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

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

std::vector<Section> Parse(const std::string& text) {
  std::vector<Section> sections;
  std::string_view all(text);
  // With the UTF-8 mark left in place, a '[' on the first line would not be the line's first
  // character and that section would be lost.
  if (all.substr(0, 3) == "\xEF\xBB\xBF") all.remove_prefix(3);
  while (!all.empty()) {
    size_t end = all.find('\n');
    std::string_view line = Trim(all.substr(0, end));
    all.remove_prefix(end == std::string_view::npos ? all.size() : end + 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      size_t close = line.find(']');
      // A header without ']' is skipped, so the keys below it join the section before it.
      if (close == std::string_view::npos) continue;
      sections.push_back({std::string(Trim(line.substr(1, close - 1))), {}});
      continue;
    }
    // The first '=' splits the line: a=b=c gives key a and value b=c. Keys before any section are
    // dropped.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos || sections.empty()) continue;
    std::string_view value = Trim(line.substr(eq + 1));
    // The length check keeps a lone quote from matching itself. Trimming came first, so spaces
    // inside the quotes survive.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    sections.back().entries.push_back({std::string(Trim(line.substr(0, eq))), std::string(value)});
  }
  return sections;
}

std::mutex g_Mutex;
std::vector<Parsed> g_Cache;  // a few files per process
constexpr uintmax_t kMaxProfileBytes = 4u << 20;

}  // namespace

std::optional<std::string> ReadProfileValue(const std::filesystem::path& file,
                                            std::string_view section, std::string_view key) {
  std::error_code ec;
  auto time = std::filesystem::last_write_time(file, ec);
  if (ec) return std::nullopt;
  uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxProfileBytes) return std::nullopt;

  // Held until return, because parsed points into g_Cache and another call could move or erase its
  // elements.
  std::lock_guard<std::mutex> lock(g_Mutex);
  Parsed* parsed = nullptr;
  for (Parsed& p : g_Cache) {
    if (p.path == file) parsed = &p;
  }
  if (parsed == nullptr || parsed->time != time || parsed->size != size) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (parsed == nullptr) {
      // Drops the entry added longest ago, however recently it was used. This must come before
      // parsed is set, since erasing and appending move elements.
      if (g_Cache.size() >= 16) g_Cache.erase(g_Cache.begin());
      g_Cache.push_back({file, time, size, {}});
      parsed = &g_Cache.back();
    }
    parsed->time = time;
    parsed->size = size;
    parsed->sections = Parse(text);
  }
  for (const Section& s : parsed->sections) {
    if (!SameIgnoringAsciiCase(s.name, section)) continue;
    for (const Entry& e : s.entries) {
      if (SameIgnoringAsciiCase(e.key, key)) return e.value;
    }
    return std::nullopt;  // only the first matching section counts
  }
  return std::nullopt;
}

}  // namespace hge

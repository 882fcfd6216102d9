/*
 * Turns the text of the floor table into lookup tables and answers questions about paths from
 * them. Parse fills the patterns, tiers, seams and test lists line by line, and the const queries
 * then only read them, so a table that has not been parsed places no file. The queries work on the
 * text of a path and never touch the disk. PlaceOf picks the unit first and then the tier inside
 * it, while IsTestCode, InTestReach and InSeam answer the separate questions that decide whether
 * an include gets an exception.
 */
#include "tools/floors/floor_table.h"

#include <cctype>
#include <sstream>

namespace floors {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> out;
  std::istringstream in{std::string(s)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string DirOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

// Inside `prefix/`: the path below it.
std::optional<std::string_view> Below(std::string_view path, std::string_view prefix) {
  // The length test comes first so that indexing the character after the prefix stays in range,
  // and the '/' test keeps prefixes to whole folder names. With prefix "platform", "platform/a.h"
  // gives "a.h", while "platformx/a.h" and a bare "platform/" give nothing.
  if (path.size() <= prefix.size() + 1 || !StartsWith(path, prefix) || path[prefix.size()] != '/')
    return std::nullopt;
  return path.substr(prefix.size() + 1);
}

// "*_test.cpp" / "test_*.h" / "name" against a file name.
bool NameMatches(std::string_view pattern, std::string_view name) {
  size_t star = pattern.find('*');
  if (star == std::string_view::npos) return pattern == name;
  std::string_view head = pattern.substr(0, star), tail = pattern.substr(star + 1);
  // The length check keeps head and tail from sharing characters: "ab*ba" needs at least four, so
  // "aba" does not match even though it starts with "ab" and ends with "ba".
  return name.size() >= head.size() + tail.size() && StartsWith(name, head) &&
         name.substr(name.size() - tail.size()) == tail;
}

}  // namespace

std::optional<std::string> FloorTable::BlockOf(std::string_view markdown) {
  const std::string_view open = "```floors\n";
  size_t start = markdown.find(open);
  if (start == std::string_view::npos) return std::nullopt;
  start += open.size();
  // The search starts at the newline that ends the opening fence, so an empty block still finds
  // its closing fence. With the block at offset 0, start is 10 and end is 9, which gives a length
  // of 0. Otherwise the last line keeps its newline.
  size_t end = markdown.find("\n```", start - 1);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(markdown.substr(start, end + 1 - start));
}

bool FloorTable::Parse(std::string_view text, std::string& error) {
  int lineNo = 0;
  std::istringstream in{std::string(text)};
  for (std::string raw; std::getline(in, raw);) {
    ++lineNo;
    std::string_view line = raw;
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) return fail("no ':'");
    std::vector<std::string> head = Words(line.substr(0, colon));
    std::string_view rest = line.substr(colon + 1);
    std::vector<std::string> items = Words(rest);
    if (head.empty()) return fail("nothing before ':'");
    const std::string& kind = head[0];
    if (kind == "floor" && head.size() == 2) {
      int floor = 0;
      try {
        floor = std::stoi(head[1]);
      } catch (...) {
        return fail("floor number \"" + head[1] + "\"");
      }
      for (const auto& item : items) {
        bool perChild = item.size() > 2 && item.substr(item.size() - 2) == "/*";
        m_Patterns.push_back({perChild ? item.substr(0, item.size() - 2) : item, perChild, floor});
      }
    } else if (kind == "tiers" && head.size() == 2) {
      Tiers tiers;
      int tier = 0;
      std::string all(rest);
      std::istringstream steps(all);
      // '<' separates tiers from the lowest up, and ',' separates folders that share one: "a, b <
      // c" puts a and b in tier 0 and c in tier 1. In "a < < b" the middle step trims to nothing
      // and is refused.
      for (std::string step; std::getline(steps, step, '<'); ++tier) {
        std::istringstream folders(step);
        for (std::string folder; std::getline(folders, folder, ',');) {
          std::string name(Trim(folder));
          if (name.empty()) return fail("an empty tier in \"" + all + "\"");
          tiers.tierOf[name] = tier;
        }
      }
      // A second tiers line for the same unit replaces the first, as with seams, whereas floor
      // lines add up.
      m_Tiers[head[1]] = std::move(tiers);
    } else if (kind == "seam" && head.size() == 2) {
      m_Seams[head[1]] = items;
    } else if (kind == "test-code" && head.size() == 1) {
      m_TestNames = items;
    } else if (kind == "test-reach" && head.size() == 1) {
      m_TestReach = items;
    } else {
      return fail("unknown rule \"" + std::string(line.substr(0, colon)) + "\"");
    }
  }
  if (m_Patterns.empty()) {
    error = "no floors";
    return false;
  }
  return true;
}

std::optional<Place> FloorTable::PlaceOf(const std::string& path, std::string& why) const {
  const Pattern* best = nullptr;
  std::string unit;
  int bestScore = -1;
  for (const Pattern& p : m_Patterns) {
    auto below = Below(path, p.prefix);
    if (!below) continue;
    std::string u = p.prefix;
    if (p.perChild) {
      size_t slash = below->find('/');
      if (slash == std::string_view::npos) continue;  // a file directly in the parent folder
      u += "/" + std::string(below->substr(0, slash));
    }
    // Longer prefixes win; a named folder wins over a "/*" pattern of the same length.
    int score = static_cast<int>(u.size()) * 2 + (p.perChild ? 0 : 1);
    if (score > bestScore) {
      best = &p;
      bestScore = score;
      unit = u;
    }
  }
  if (!best) {
    why = "no floor holds it";
    return std::nullopt;
  }
  Place place{best->floor, unit, -1, {}};
  auto tiers = m_Tiers.find(unit);
  if (tiers != m_Tiers.end()) {
    // Below has a value here because the unit was itself cut from the front of this file path, up
    // to a '/'.
    std::string_view below = *Below(path, unit);
    size_t slash = below.find('/');
    // A file directly in the unit's folder gets the empty name. Parse never stores an empty tier
    // name, so such a file is refused in a unit with tiers.
    std::string folder = slash == std::string_view::npos ? "" : std::string(below.substr(0, slash));
    auto tier = tiers->second.tierOf.find(folder);
    if (tier == tiers->second.tierOf.end()) {
      why = "folder \"" + folder + "\" is in no tier of " + unit;
      return std::nullopt;
    }
    place.tier = tier->second;
    place.tierFolder = folder;
  }
  return place;
}

// A name ending in '/' matches a folder of that name at any depth of the path; other names are
// compared with the file name alone.
bool FloorTable::IsTestCode(const std::string& path) const {
  const std::string base = BaseOf(path);
  for (const auto& name : m_TestNames) {
    if (!name.empty() && name.back() == '/') {
      std::string folder = name.substr(0, name.size() - 1);
      if (StartsWith(path, folder + "/") || path.find("/" + folder + "/") != std::string::npos)
        return true;
    } else if (NameMatches(name, base)) {
      return true;
    }
  }
  return false;
}

bool FloorTable::InTestReach(const std::string& target) const {
  for (const auto& folder : m_TestReach) {
    if (Below(target, folder)) return true;
  }
  return false;
}

bool FloorTable::InSeam(const std::string& unit, const std::string& target, bool testCode) const {
  auto seams = m_Seams.find(unit);
  if (seams == m_Seams.end()) return false;
  const std::string dir = DirOf(target);
  for (const auto& folder : seams->second) {
    // The folder must be equal, not just a parent: a seam of "hosts/kerrowv2" does not open
    // "hosts/kerrowv2/sim" to ordinary code.
    if (dir == folder) return true;
    if (testCode) {
      // The host's own folder: "hosts/<host>".
      size_t second = folder.find('/', kHostsFolder.size());
      // The search began after "hosts/", so "hosts/tolvic/seam" is cut to "hosts/tolvic". A seam
      // that is the host folder itself has no second slash, and substr with npos keeps it whole.
      std::string host = folder.substr(0, second);
      if (Below(target, host)) return true;
    }
  }
  return false;
}

}  // namespace floors

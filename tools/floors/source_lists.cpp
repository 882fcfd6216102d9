/*
 * Finds the .cpp files that no CMake list in their own or an enclosing folder mentions. The source
 * list comes from ReadIncludes, so both checks skip the same folders. Each name in a CMake file
 * becomes a regex, and each source is tried against the names of its folder and then of the
 * folders above it until one fits.
 */
#include "tools/floors/source_lists.h"

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "tools/floors/include_check.h"

namespace floors {
namespace {

namespace fs = std::filesystem;

// The .cpp names a CMake file mentions, as patterns ("${kind}" matches anything).
std::vector<std::regex> NamesIn(const fs::path& file) {
  // '/' is not in the character class, so a match starts after the last slash of a listed path.
  static const std::regex kName(R"re([A-Za-z0-9_.${}\-]+\.cpp)re");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  std::vector<std::regex> out;
  for (auto it = std::sregex_iterator(s.begin(), s.end(), kName); it != std::sregex_iterator();
       ++it) {
    std::string name = it->str();
    size_t slash = name.rfind('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    std::string pattern;
    for (size_t i = 0; i < name.size(); ++i) {
      if (name[i] == '$' && i + 1 < name.size() && name[i + 1] == '{') {
        size_t close = name.find('}', i);
        if (close == std::string::npos) break;
        pattern += ".*";
        // Jumps to the closing brace, and the loop's own step moves past it.
        i = close;
      } else if (std::isalnum(static_cast<unsigned char>(name[i])) || name[i] == '_') {
        pattern += name[i];
      } else {
        // Other characters are escaped so that '.' means a dot: "hall_engine_${kind}_test.cpp"
        // becomes "hall_engine_.*_test\.cpp".
        pattern += std::string("\\") + name[i];
      }
    }
    out.emplace_back(pattern);
  }
  return out;
}

}  // namespace

std::vector<std::string> UnlistedSources(const fs::path& root) {
  std::vector<std::string> sources;
  ReadIncludes(root, &sources);
  std::map<std::string, std::vector<std::regex>> namesByFolder;  // folder -> names of its files
  // Each folder's lists are read once and then kept, since many sources share their parent
  // folders. The returned reference stays valid because inserting into a std::map does not move
  // its other entries.
  auto namesOf = [&](const std::string& folder) -> const std::vector<std::regex>& {
    auto it = namesByFolder.find(folder);
    if (it != namesByFolder.end()) return it->second;
    std::vector<std::regex> names;
    if (fs::is_directory(root / folder)) {
      for (const auto& entry : fs::directory_iterator(root / folder)) {
        std::string n = entry.path().filename().string();
        if (n == "CMakeLists.txt" || entry.path().extension() == ".cmake") {
          for (auto& r : NamesIn(entry.path())) names.push_back(std::move(r));
        }
      }
    }
    return namesByFolder[folder] = std::move(names);
  };
  std::vector<std::string> out;
  for (const auto& source : sources) {
    if (fs::path(source).extension() != ".cpp") continue;
    const std::string base = fs::path(source).filename().string();
    bool listed = false;
    // For "tools/xq/cli.cpp" this tries "tools/xq", then "tools", and ends when the path is empty.
    for (fs::path folder = fs::path(source).parent_path(); !listed && !folder.empty();
         folder = folder.parent_path()) {
      for (const auto& name : namesOf(folder.generic_string())) {
        // The whole name must match, so an entry for xq_bench.cpp does not cover a file called
        // bench.cpp.
        if (std::regex_match(base, name)) {
          listed = true;
          break;
        }
      }
    }
    if (!listed) out.push_back(source);
  }
  return out;
}

}  // namespace floors

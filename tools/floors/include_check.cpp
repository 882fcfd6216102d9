/*
 * Collects the quoted includes of a source tree and holds each one against the floor table.
 * ReadIncludes walks the disk and yields sorted root-relative paths, Judge gives the verdict on
 * one include from the table alone, and CheckTree joins the two. An unplaced file is reported once
 * as a file, and its includes are then left unjudged.
 */
#include "tools/floors/include_check.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>

namespace floors {
namespace {

namespace fs = std::filesystem;

// Top-level folders that hold no sources of ours.
bool Skipped(const std::string& top) {
  static const std::set<std::string> kSkipped = {"build", "docs", "scripts", "cmake", "testdata"};
  // The prefix test also covers names such as "build-debug". Only top-level names come here, so a
  // folder called "docs" deeper in the tree is still read.
  return top.empty() || top[0] == '.' || kSkipped.count(top) != 0 || top.rfind("build", 0) == 0;
}

bool IsSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".cpp" || ext == ".hpp" || ext == ".cc";
}

std::string Describe(const Place& p) {
  std::string s = "floor " + std::to_string(p.floor) + " " + p.unit;
  if (p.tier >= 0) s += "/" + p.tierFolder;
  return s;
}

}  // namespace

std::vector<Include> ReadIncludes(const fs::path& root, std::vector<std::string>* sources) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> files;
  for (const auto& top : fs::directory_iterator(root)) {
    if (!top.is_directory() || Skipped(top.path().filename().string())) continue;
    for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
      if (entry.is_regular_file() && IsSource(entry.path()))
        files.push_back(fs::relative(entry.path(), root).generic_string());
    }
  }
  // Directory iteration has no fixed order; sorting makes the reports the same from run to run.
  std::sort(files.begin(), files.end());
  std::vector<Include> out;
  for (const auto& file : files) {
    std::ifstream in(root / file);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
      ++lineNo;
      std::smatch m;
      if (!std::regex_search(line, m, kInclude)) continue;
      fs::path named = m[1].str();
      std::string target;
      if (fs::is_regular_file(root / named)) {
        // Normalising removes "." and ".." steps, which matters because the table compares paths
        // as plain text: "platform/win/../text/gbk.h" has to count as platform/text.
        target = named.lexically_normal().generic_string();
      } else {
        fs::path near = (fs::path(file).parent_path() / named).lexically_normal();
        if (fs::is_regular_file(root / near)) target = near.generic_string();
      }
      if (!target.empty()) out.push_back({file, lineNo, target});
    }
  }
  // The list is moved out only after the loop above has finished with it.
  if (sources) *sources = std::move(files);
  return out;
}

std::string Judge(const FloorTable& table, const Include& inc) {
  std::string why;
  auto from = table.PlaceOf(inc.from, why);
  if (!from) return "the including file is unplaced: " + why;
  auto to = table.PlaceOf(inc.target, why);
  if (!to) return "the included file is unplaced: " + why;
  const bool test = table.IsTestCode(inc.from);
  // The exceptions come before the floor comparison, since they hold whatever floors the two files
  // are on.
  if (test && table.InTestReach(inc.target)) return "";
  // For a unit with a seam rule this branch settles every include of a host, so a host on a lower
  // floor is refused too if it is outside the seam.
  if (table.HasSeamRule(from->unit) && inc.target.rfind(FloorTable::kHostsFolder, 0) == 0) {
    if (table.InSeam(from->unit, inc.target, test)) return "";
    return "into a host folder that is not the seam of " + from->unit;
  }
  if (from->unit == to->unit) {
    // Within a unit an include may go to a lower tier or stay in its folder. Two different folders
    // on the same tier are sideways to each other, and a unit without tiers has tier -1 and no
    // inner limits.
    if (test || from->tier < 0 || to->tier < from->tier || to->tierFolder == from->tierFolder)
      return "";
    return std::string(to->tier > from->tier ? "upward" : "sideways") + ": " + Describe(*from) +
           " -> " + Describe(*to);
  }
  // Different units on the same floor may not include each other, so an equal floor falls through
  // to "sideways".
  if (to->floor < from->floor) return "";
  return std::string(to->floor > from->floor ? "upward" : "sideways") + ": " + Describe(*from) +
         " -> " + Describe(*to);
}

std::vector<Violation> CheckTree(const FloorTable& table, const fs::path& root) {
  std::vector<std::string> sources;
  std::vector<Include> includes = ReadIncludes(root, &sources);
  std::vector<Violation> out;
  for (const auto& file : sources) {
    std::string why;
    if (!table.PlaceOf(file, why)) out.push_back({{file, 0, ""}, "unplaced: " + why});
  }
  for (const auto& inc : includes) {
    std::string why;
    if (!table.PlaceOf(inc.from, why)) continue;  // reported once above
    std::string verdict = Judge(table, inc);
    if (!verdict.empty()) out.push_back({inc, verdict});
  }
  return out;
}

}  // namespace floors

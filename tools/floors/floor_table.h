// The floor table of the house (the `floors` block of docs/ARCHITECTURE.md): which floor and
// unit each source file is on, the tiers inside a unit, what a deliverable may include of
// the hosts, and what counts as test code and where it may reach. Parsed from its text, so
// the document and the test that holds the tree to it are one table.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace floors {

// Where one file sits.
struct Place {
  int floor = 0;
  std::string unit;  // "platform", "engines/hge", "kv2", "hosts/kerrowv2", ...
  int tier = -1;     // inside a unit with tiers; -1 otherwise
  std::string tierFolder;  // the unit's sub-folder that gave the tier ("win", "client")
};

class FloorTable {
 public:
  // Parses the table's lines; false with `error` ("line 3: ...") on a malformed one.
  bool Parse(std::string_view text, std::string& error);
  // The `floors` block of a Markdown document (between "```floors" and "```").
  static std::optional<std::string> BlockOf(std::string_view markdown);

  // The place of a file given by its path from the repository root ('/'-separated); nothing
  // when no pattern holds it or its unit has tiers and its folder is not among them
  // (`why` says which).
  std::optional<Place> PlaceOf(const std::string& path, std::string& why) const;
  bool IsTestCode(const std::string& path) const;
  // True when test code may include `target` whatever its floor.
  bool InTestReach(const std::string& target) const;
  // The seam folders of a unit (empty: no seam rule) and whether `target` is one of its seam
  // files; test code may include anything of its seams' hosts.
  bool HasSeamRule(const std::string& unit) const { return m_Seams.count(unit) != 0; }
  bool InSeam(const std::string& unit, const std::string& target, bool testCode) const;
  // The folder of the hosts that a seam rule governs ("hosts").
  static constexpr std::string_view kHostsFolder = "hosts/";

 private:
  struct Pattern {
    std::string prefix;  // "engines" for "engines/*", "hosts/table" for "hosts/table"
    bool perChild = false;
    int floor = 0;
  };
  struct Tiers {
    std::map<std::string, int> tierOf;  // sub-folder -> tier
  };
  std::vector<Pattern> m_Patterns;
  std::map<std::string, Tiers> m_Tiers;
  std::map<std::string, std::vector<std::string>> m_Seams;
  std::vector<std::string> m_TestNames;    // "*_test.cpp", "test_*.h", "testing/"
  std::vector<std::string> m_TestReach;    // "testsupport", "platform/testing"
};

}  // namespace floors

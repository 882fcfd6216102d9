// The floor table of docs/ARCHITECTURE.md holds the tree: planted arrows in a small fixture
// tree are judged by it (upward, sideways, into a host that is not the seam, unplaced), and
// the repository itself has none of them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tools/floors/floor_table.h"
#include "tools/floors/include_check.h"
#include "tools/floors/source_lists.h"

namespace {

namespace fs = std::filesystem;

// Reads the real table, so the tests that use it judge by the document and not by a copy. The
// expectations are not fatal: if the document cannot be read, its text is empty, no block is
// found, and the caller goes on with an empty table after the failure has been recorded.
floors::FloorTable TheTable() {
  std::ifstream in(fs::path(DRAVO_SOURCE_DIR) / "docs" / "ARCHITECTURE.md");
  std::stringstream text;
  text << in.rdbuf();
  auto block = floors::FloorTable::BlockOf(text.str());
  floors::FloorTable table;
  std::string error;
  EXPECT_TRUE(block.has_value()) << "docs/ARCHITECTURE.md has no floors block";
  // The && keeps an absent block from being dereferenced.
  EXPECT_TRUE(block && table.Parse(*block, error)) << error;
  return table;
}

// A source tree in a temporary folder of its own, removed with everything in it when the object
// goes out of scope. Paths given to Write are relative to its root.
class FixtureTree {
 public:
  FixtureTree() {
    // mkdtemp replaces the six X characters in place, so the template has to be a writable string
    // and not a literal.
    std::string pattern = (fs::temp_directory_path() / "dravo-floors-XXXXXX").string();
    m_Root = mkdtemp(pattern.data());
  }
  ~FixtureTree() { fs::remove_all(m_Root); }
  void Write(const std::string& path, const std::string& text) {
    // Creating the parents first lets a test plant a deep path in one call; folders that already
    // exist are left as they are.
    fs::create_directories((m_Root / path).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // check reads the tree.
    std::ofstream(m_Root / path) << text;
  }
  const fs::path& Root() const { return m_Root; }

 private:
  fs::path m_Root;
};

// One planted include in an otherwise empty tree: what the table says of it.
std::string VerdictOf(const floors::FloorTable& table, const std::string& from,
                      const std::string& target) {
  FixtureTree tree;
  // The target has to exist too, because ReadIncludes drops an include that names no file and the
  // arrow would then never be judged. Its only line is no include, so it adds no arrow of its own.
  tree.Write(target, "#pragma once\n");
  // The angle-bracket include is there to be ignored; only the quoted one is followed.
  tree.Write(from, "// planted\n#include <vector>\n#include \"" + target + "\"\n");
  auto violations = floors::CheckTree(table, tree.Root());
  if (violations.empty()) return "";
  std::string all;
  // Reasons are joined with ';' so that a case can look for its part in any of them.
  for (const auto& v : violations) all += v.reason + ";";
  return all;
}

TEST(Floors, PlantedIncludesAreJudgedByTheTable) {
  const floors::FloorTable table = TheTable();
  struct Case {
    const char* from;
    const char* target;
    const char* verdict;  // a part of the reason, "" when allowed
  };
  // The verdicts depend on the table in the document, so moving a unit or a tier there can call
  // for a change here. Several pairs differ in one point only, to show which rule decides:
  // platform/clock/clock.h may not reach up into platform/win, but clock_test.cpp may, since test
  // code is free inside its own unit. Test code still stops at the hosts of its own seams and at
  // units beside it.
  const Case cases[] = {
      // Down a tier or a floor, or inside one folder: allowed.
      {"platform/win/window.cpp", "platform/text/gbk.h", ""},
      {"platform/win/window.cpp", "platform/win/window.h", ""},
      {"platform/ui/wnd.cpp", "platform/gfx/gdi.h", ""},
      {"engines/hge/engine.cpp", "platform/gfx/surface.h", ""},
      {"hosts/kerrowv2/sim/room.cpp", "hosts/kerrowv2/room_manager.h", ""},
      {"hosts/pellum3/host/app.cpp", "hosts/hall/kerrow25/v_ret.h", ""},
      {"kv2/adapter/adapter.cpp", "kv2/client/board_model.h", ""},
      {"tools/xq/tolvic_engine.cpp", "tolvic/board/board_core.h", ""},
      {"bench/table_bench.cpp", "hosts/table/table_server.h", ""},
      // Up a tier or a floor, or sideways: refused.
      {"platform/win/message_box.cpp", "platform/testing/capture.h", "upward"},
      {"platform/clock/clock.h", "platform/win/win_types.h", "upward"},
      {"platform/audio/mixer.cpp", "platform/gfx/surface.h", "sideways"},
      {"platform/files/path_map.cpp", "platform/registry/registry_api.h", "upward"},
      {"engines/hge/engine.cpp", "engines/vantor/sprite.h", "sideways"},
      {"engines/hge/engine.cpp", "kv2/client/board_model.h", "upward"},
      {"kv2/client/board_model.cpp", "kv2/adapter/adapter.h", "upward"},
      {"kv2/client/board_model.cpp", "tolvic/board/board_core.h", "sideways"},
      {"tolvic/board/board_core.cpp", "testsupport/position.h", "upward"},
      {"hosts/kerrowv2/sim/room.cpp", "kv2/adapter/adapter.h", "upward"},
      {"hosts/table/table_server.cpp", "hosts/kerrowv2/server/hall_packets.h", "upward"},
      {"hosts/tolvic/simulator/sim.cpp", "hosts/kerrowv2/room_manager.h", "sideways"},
      {"testsupport/position.cpp", "tools/xq/engine.h", "upward"},
      {"tools/xq/cli.cpp", "tools/skingen/canvas.h", "sideways"},
      // A deliverable sees only its own host's seam and library.
      {"kv2/adapter/adapter.cpp", "hosts/kerrowv2/room_manager.h", ""},
      {"tolvic/view/view.cpp", "hosts/tolvic/seam/game_ids.h", ""},
      {"hallclient/hall/traits.h", "hosts/hall/host/cwnd_game.h", ""},
      {"hallclient/pellum/traits.h", "hosts/pellum3/host/app_core.h", ""},
      {"kv2/adapter/adapter.cpp", "hosts/kerrowv2/sim/simulator.h", "not the seam of kv2"},
      {"kv2/adapter/adapter.cpp", "hosts/kerrowv2/server/hall_packets.h", "not the seam"},
      {"kv2/adapter/adapter.cpp", "hosts/tolvic/seam/game_ids.h", "not the seam of kv2"},
      {"hallclient/Common/x.cpp", "hosts/kerrowv2/room_manager.h", "not the seam"},
      // Test code reaches further: test support, the platform's test hooks, its own unit,
      // and a deliverable's own host.
      {"kv2/client/testing/perft.cpp", "testsupport/position.h", ""},
      {"tolvic/board/board_core_test.cpp", "testsupport/position.h", ""},
      {"hallclient/Common/Dravo_GameModule/module_harness.h", "testsupport/position.h", ""},
      {"platform/win/message_box_test.cpp", "platform/testing/capture.h", ""},
      {"platform/clock/clock_test.cpp", "platform/win/timer.h", ""},
      {"kv2/adapter/adapter_test.cpp", "hosts/kerrowv2/sim/simulator.h", ""},
      {"kv2/adapter/adapter_test.cpp", "hosts/tolvic/simulator/sim.h", "not the seam"},
      {"kv2/client/board_model_test.cpp", "tolvic/board/board_core.h", "sideways"},
      {"engines/hge/engine_test.cpp", "engines/vantor/sprite.h", "sideways"},
      // Every source file has a place.
      {"platform/newservice/thing.cpp", "platform/win/window.h", "in no tier of platform"},
      {"newtop/thing.cpp", "platform/win/window.h", "no floor holds it"},
      {"kv2/thing.cpp", "kv2/client/board_model.h", "in no tier of kv2"},
  };
  for (const Case& c : cases) {
    std::string verdict = VerdictOf(table, c.from, c.target);
    // An allowed case must give no reason at all, so the whole text is compared. A refused one is
    // searched for its part, because the full reason also carries floor numbers and unit names.
    if (*c.verdict == '\0') {
      EXPECT_EQ(verdict, "") << c.from << " -> " << c.target;
    } else {
      EXPECT_NE(verdict.find(c.verdict), std::string::npos)
          << c.from << " -> " << c.target << ": \"" << verdict << "\"";
    }
  }
}

// Of the five lines in b.cpp just two yield an include: the commented one does not start with '#',
// the angle-bracket one has no quotes, and no/such/file.h is found neither from the root nor
// beside b.cpp.
TEST(Floors, IncludesAreReadAsWritten) {
  FixtureTree tree;
  tree.Write("platform/win/a.h", "#pragma once\n");
  tree.Write("platform/text/b.cpp",
             "// #include \"platform/win/a.h\" in a comment is no include\n"
             "  #  include \"platform/win/a.h\"\n"
             "#include \"a_near.h\"\n"
             "#include \"no/such/file.h\"\n"
             "#include <platform/win/a.h>\n");
  tree.Write("platform/text/a_near.h", "#pragma once\n");
  // This include would resolve, so the count below also shows that the build folder is not
  // entered.
  tree.Write("build/dev/platform/x.cpp", "#include \"platform/win/a.h\"\n");
  auto includes = floors::ReadIncludes(tree.Root());
  // Fatal on a wrong count, since the lines below index both entries.
  ASSERT_EQ(includes.size(), 2u);
  EXPECT_EQ(includes[0].from, "platform/text/b.cpp");
  EXPECT_EQ(includes[0].line, 2);
  EXPECT_EQ(includes[0].target, "platform/win/a.h");
  EXPECT_EQ(includes[1].target, "platform/text/a_near.h");  // found beside the file
}

// Each text must make Parse return false and also leave a message. The last one starts with a
// valid floor line, so its refusal comes from the tiers line and not from the check for a table
// without floors.
TEST(Floors, MalformedTablesAreRefused) {
  const char* bad[] = {
      "",                               // no floors at all
      "floor x: platform\n",            // not a number
      "floor 0 platform\n",             // no colon
      "storey 0: platform\n",           // unknown rule
      "floor 0: platform\ntiers platform: a < < b\n",  // an empty tier
  };
  for (const char* text : bad) {
    floors::FloorTable table;
    std::string error;
    EXPECT_FALSE(table.Parse(text, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(SourceLists, EverySourceIsNamedByACMakeListAbove) {
  FixtureTree tree;
  // The list sits one folder above the sources and names them with a sub-folder; only the file
  // name is compared, so "win/window.cpp" covers window.cpp.
  tree.Write("platform/CMakeLists.txt", "SOURCES win/window.cpp\n  win/window_test.cpp)\n");
  tree.Write("platform/win/window.cpp", "");
  tree.Write("platform/win/window_test.cpp", "");
  tree.Write("platform/win/forgotten.cpp", "");
  // The variable becomes "any text", so this one entry covers hall_engine_e2e_test.cpp.
  tree.Write("tools/xq/CMakeLists.txt", "SOURCES hall_engine_${kind}_test.cpp\n");
  tree.Write("tools/xq/hall_engine_e2e_test.cpp", "");
  // A *.cmake file counts like a CMakeLists.txt, and the "${DIR}/" in front of the name plays no
  // part in the match.
  tree.Write("tools/xq/bench.cmake", "dravo_add_bench(x SOURCES ${DIR}/xq_bench.cpp)\n");
  tree.Write("tools/xq/xq_bench.cpp", "");
  tree.Write("tools/xq/hall_engine.cpp", "");  // the pattern is of whole names
  tree.Write("tools/skingen/tolvic_set.cpp", "");  // named nowhere above it
  // A list that names no .cpp covers nothing, so the files below tools still need an entry of
  // their own.
  tree.Write("tools/CMakeLists.txt", "dravo_add_child_folders()\n");
  // The order is that of the sorted source list: platform first, then tools/skingen before
  // tools/xq.
  EXPECT_EQ(floors::UnlistedSources(tree.Root()),
            (std::vector<std::string>{"platform/win/forgotten.cpp", "tools/skingen/tolvic_set.cpp",
                                      "tools/xq/hall_engine.cpp"}));
}

TEST(SourceLists, TheRepositoryBuildsEverySource) {
  // Each unlisted file adds a failure without ending the test, so one run shows them all.
  for (const auto& source : floors::UnlistedSources(DRAVO_SOURCE_DIR)) {
    ADD_FAILURE() << source << ": no CMake list names it";
  }
}

// Compares two sets in both directions: a target that is made but not in the README fails, and so
// does a name in the README that is no longer made.
TEST(Readme, NamesEveryBenchmarkAndFuzzTargetThatIsMade) {
  std::ifstream list(fs::path(DRAVO_BINARY_DIR) / "dravo-targets.txt");
  std::set<std::string> made;
  // The list holds pairs of a kind and a name; the kind is read only to step over it.
  for (std::string kind, name; list >> kind >> name;) made.insert(name);
  // An absent or empty list would let the first loop below pass without checking a thing, so the
  // test stops here.
  ASSERT_FALSE(made.empty()) << "no dravo-targets.txt in " << DRAVO_BINARY_DIR;
  std::ifstream in(fs::path(DRAVO_SOURCE_DIR) / "README.md");
  std::stringstream text;
  text << in.rdbuf();
  std::set<std::string> named;
  const std::regex kName("`([a-z0-9_]+_(bench|fuzzer))`");
  // The regex iterators point into this string, so it needs a name and must outlive the loop.
  const std::string readme = text.str();
  for (auto it = std::sregex_iterator(readme.begin(), readme.end(), kName);
       it != std::sregex_iterator(); ++it) {
    // Group 1 is the name without its backquotes.
    named.insert((*it)[1].str());
  }
  for (const auto& name : made) EXPECT_TRUE(named.count(name)) << name << " is not in README.md";
  for (const auto& name : named) EXPECT_TRUE(made.count(name)) << "README.md names " << name;
}

TEST(Floors, TheRepositoryKeepsItsFloors) {
  const floors::FloorTable table = TheTable();
  auto violations = floors::CheckTree(table, DRAVO_SOURCE_DIR);
  for (const auto& v : violations) {
    ADD_FAILURE() << v.include.from << ":" << v.include.line << ": \"" << v.include.target
                  << "\": " << v.reason;
  }
}

}  // namespace

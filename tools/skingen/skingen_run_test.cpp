// The generator as a program: two runs give the same bytes, and a bad command line is
// refused without writing anything.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Maps each regular file's path relative to root to its bytes, so trees under different roots can
// be compared directly. Directories are skipped, so an empty one leaves no trace in the result.
std::map<std::string, std::string> ReadTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[fs::relative(e.path(), root).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// Clears what an earlier run left, since stale files would upset the file counts and the check for
// an empty directory. Callers running at the same time need different names.
fs::path Scratch(const std::string& name) {
  auto dir = fs::path(DRAVO_BINARY_DIR) / "test-work" / "skingen" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// minFiles is an exclusive bound on everything one run writes, previews included: 100 means at
// least 101 files.
struct SetCase {
  const char* name;    // the set, as --set takes it
  const char* subdir;  // its base directory under the output root
  size_t minFiles;
};

class SkingenRunSet : public ::testing::TestWithParam<SetCase> {};

TEST_P(SkingenRunSet, TwoRunsWriteIdenticalTrees) {
  const SetCase& set = GetParam();
  fs::path a = Scratch(std::string(set.subdir) + "-a"), b = Scratch(std::string(set.subdir) + "-b");
  int rcA = -1, rcB = -1;
  // Paths are in single quotes because the command goes through the shell. The two runs work side
  // by side in separate directories, each thread writing its own status through std::ref, so both
  // must be joined before rcA and rcB are read.
  auto run = [&set](const fs::path& dir, int& rc) {
    std::string cmd = std::string("'") + DRAVO_SKINGEN + "' --set " + set.name + " --out '" +
                      dir.string() + "/out' --preview '" + dir.string() + "/previews'";
    rc = std::system(cmd.c_str());
  };
  std::thread ta(run, a, std::ref(rcA)), tb(run, b, std::ref(rcB));
  ta.join();
  tb.join();
  ASSERT_EQ(rcA, 0);
  ASSERT_EQ(rcB, 0);
  auto treeA = ReadTree(a), treeB = ReadTree(b);
  EXPECT_GT(treeA.size(), set.minFiles);
  // Equal counts, plus every name of A being found in B, mean that the two trees hold the same
  // names.
  ASSERT_EQ(treeA.size(), treeB.size());
  for (const auto& [name, bytes] : treeA) {
    auto it = treeB.find(name);
    ASSERT_NE(it, treeB.end()) << name;
    EXPECT_TRUE(it->second == bytes) << name << " differs between runs";
  }
  // The build's own tree is the same as well (nothing depends on where or when it ran).
  auto built = ReadTree(fs::path(DRAVO_SKIN_ROOT) / set.subdir);
  // Only the "out" part is compared here; the previews lie beside it, under "previews".
  auto fresh = ReadTree(a / "out" / set.subdir);
  ASSERT_EQ(built.size(), fresh.size());
  for (const auto& [name, bytes] : fresh) EXPECT_TRUE(built[name] == bytes) << name;
}

// The suffix comes from subdir because test names may hold only letters, digits and underscores,
// which rules out the hyphen in "dravo-kv2".
INSTANTIATE_TEST_SUITE_P(Sets, SkingenRunSet,
                         ::testing::Values(SetCase{"dravo-kv2", "kv2", 100},
                                           SetCase{"dravo-tolvic", "tolvic", 240},
                                           SetCase{"dravo-hall", "hall", 30},
                                           SetCase{"dravo-pellum", "pellum", 30}),
                         [](const auto& param) { return std::string(param.param.subdir); });

// Any non-zero status counts as a refusal: main returns 2 for bad usage and 1 for an unknown set.
// The unknown set is the one case that names a usable output directory, so it is the one the final
// emptiness check is about.
TEST(SkingenRun, RefusesBadCommandLines) {
  fs::path dir = Scratch("bad");
  const std::string cases[] = {
      "",                                           // no output directory
      "--out '" + dir.string() + "' --set nosuch",  // unknown set
      "--out",                                      // option without its value
      "--frobnicate x",
  };
  for (const std::string& args : cases) {
    std::string cmd = std::string("'") + DRAVO_SKINGEN + "' " + args + " >/dev/null 2>&1";
    EXPECT_NE(std::system(cmd.c_str()), 0) << args;
  }
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace

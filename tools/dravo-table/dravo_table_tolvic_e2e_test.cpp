// dravo-table --client tolvic, the binary: two tolvic clients in two processes play master
// games by clicks through the table server's Tolvic end, headless, each game ending as two
// tolvic boards end it; a watcher sees one; records, panel lines and pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "tools/dravo-table/dravo_table_test_support.h"

namespace {

namespace fs = std::filesystem;
using dravo_table::testing::MasterGames;
using dravo_table::testing::Plies;
using dravo_table::testing::TempDir;

// Each test runs whole games through RunTable, which fixes the client and leaves the rest of the
// command line to the caller, then reads the printed lines with Plies, Count and Find. The exit
// code is asserted before any output or file is looked at, since a failed run may have left
// neither. All of them need the master-game collection and skip without it. The expected endings
// belong to numbered games in that collection, so another file under the same path would break
// them.
dravo_table::testing::Result RunTable(const std::string& args) {
  return dravo_table::testing::RunTool("--client tolvic " + args);
}

// rfind with position 0 can match only at the start of the line, so this is a prefix test; the
// bool adds 0 or 1.
size_t Count(const std::vector<std::string>& lines, const std::string& start) {
  size_t n = 0;
  for (const std::string& line : lines) n += line.rfind(start, 0) == 0;
  return n;
}

// Returns the first match, or an empty string when there is none, so a missing line shows up as a
// failed comparison.
std::string Find(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines) {
    if (line.rfind(start, 0) == 0) return line;
  }
  return {};
}

TEST(DravoTableTolvic, MasterGamesEndAsTwoTolvicBoardsEndThem) {
  const std::string games = MasterGames();
  if (games.empty()) GTEST_SKIP() << "the master games are not here";
  // An empty `seat` adds no --seat, which gives the game between two client processes.
  struct Case {
    int game;
    const char* seat;
    std::string result;
    int plies;
  } cases[] = {
      {1, "", "result resignation: black wins after 76 plies", 76},
      {83, "watch", "result mate: black wins after 62 plies", 62},
      {198, "", "result repetition draw: draw after 58 plies", 58},
      {553, "", "result time: black wins after 116 plies", 116},
      {700, "", "result time: red wins after 161 plies", 161},
      {1073, "", "result repetition draw: draw after 45 plies", 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("game " + std::to_string(c.game));
    TempDir dir;
    const std::string record = dir.File("game.rqm");
    std::string args = "--pgn " + games + " --game " + std::to_string(c.game) + " --record " + record;
    if (*c.seat) args += std::string(" --seat ") + c.seat;
    const auto r = RunTable(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Find(r.out, "result"), c.result);
    // A line a ply, then the panel's line a ply ("红  1:炮二平五"), then the time.
    EXPECT_EQ(Plies(r).size(), static_cast<size_t>(c.plies));
    // Ply lines begin with a digit and panel lines with the side's character, so the two counts do
    // not overlap.
    EXPECT_EQ(Count(r.out, "红") + Count(r.out, "黑"), static_cast<size_t>(c.plies));
    EXPECT_EQ(Count(r.out, "time wall"), 1u);
    // Every seat saved its record (1 byte, then 7 a move) and exported the panel's lines.
    for (const std::string tag : {"", "-black"}) {
      // The tool derives the other names from the one passed: game.rqm also gives game-black.rqm,
      // and each record has a .txt beside it. Both exist in the watched game too.
      const fs::path file = dir.File("game" + std::string(tag) + ".rqm");
      ASSERT_TRUE(fs::exists(file)) << file;
      // For the 62 plies of game 83 that is 1 + 7 * 62 = 435 bytes.
      EXPECT_EQ(fs::file_size(file), 1u + 7u * static_cast<unsigned>(c.plies));
      EXPECT_TRUE(fs::exists(dir.File("game" + std::string(tag) + ".txt")));
    }
    if (std::string(c.seat) == "watch") {
      EXPECT_EQ(fs::file_size(dir.File("game-watch.rqm")), 1u + 7u * static_cast<unsigned>(c.plies));
    }
  }
}

TEST(DravoTableTolvic, ThePlyLinesAreTheMovesAndTheirNotation) {
  const std::string games = MasterGames();
  if (games.empty()) GTEST_SKIP() << "the master games are not here";
  const auto r = RunTable("--pgn " + games + " --game 1");
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_GE(r.out.size(), 4u);
  EXPECT_EQ(r.out[0], "1 h2e2 red 炮二平五");
  // Each side counts files from its own right: red's h to e is 二 to 五, while black's b to c is 2
  // to 3.
  EXPECT_EQ(r.out[1], "2 b9c7 black 马2进3");
  // The panel numbers moves per side, so ply 1 and ply 2 are both move 1.
  EXPECT_EQ(Find(r.out, "红  1:"), "红  1:炮二平五");
  EXPECT_EQ(Find(r.out, "黑  1:"), "黑  1:马2进3");
}

TEST(DravoTableTolvic, PicturesOfTheTableTheResultAndThePanel) {
  const std::string games = MasterGames();
  if (games.empty()) GTEST_SKIP() << "the master games are not here";
  // A folder in the build tree, not a TempDir, so the pictures stay after the test.
  const fs::path frames = fs::path(DRAVO_BINARY_DIR) / "test-work" / "dravo-table-tolvic";
  // Pictures of an earlier run would otherwise satisfy the exists checks below.
  fs::remove_all(frames);
  const auto r = RunTable("--pgn " + games + " --game 83 --seat watch --frames " + frames.string() +
                          " --frame-plies 30");
  ASSERT_EQ(r.code, 0) << r.err;
  // Watching yields pictures of both players as well as the watcher, four each, so twelve files.
  for (const char* seat : {"red", "black", "watch"}) {
    for (const char* what : {"opening", "ply-30", "result", "panel"}) {
      const fs::path png = frames / (std::string("tolvic-") + seat + "-" + what + ".png");
      EXPECT_TRUE(fs::exists(png)) << png;
    }
  }
}

TEST(DravoTableTolvic, AGameAgainstTheServersRobot) {
  const std::string games = MasterGames();
  if (games.empty()) GTEST_SKIP() << "the master games are not here";
  const auto r = RunTable("--pgn " + games + " --game 1 --seat black");
  ASSERT_EQ(r.code, 0) << r.err;
  // The robot replays red's side of the record, so the ending equals that of game 1 between two
  // clients.
  EXPECT_EQ(Find(r.out, "result"), "result resignation: black wins after 76 plies");
}

TEST(DravoTableTolvic, ASoakOfRequestsAndMalformedMessages) {
  const std::string games = MasterGames();
  if (games.empty()) GTEST_SKIP() << "the master games are not here";
  const auto r = RunTable("--pgn " + games + " --soak 3 --seed 11");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Count(r.out, "soak game "), 3u);
  // "0 failed" has eight characters, so it must stand at the very end of the line. With no such
  // line, find gives npos while 0 - 8 wraps to a different value, and the check fails.
  EXPECT_EQ(Find(r.out, "soak: ").find("0 failed"), Find(r.out, "soak: ").size() - 8);
}

}  // namespace

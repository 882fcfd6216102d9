// dravo-table with the dravo-hall and dravo-pellum plug-ins, end to end: master games with
// two client processes over TCP in both layouts, their move lists against `xq play`, both
// seats' records; the time-rule negotiation: refused (both seats leave) and values the dialog
// keeps (a minus sign, 75 seconds, read 0:00).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "tools/dravo-table/testing/tool_run.h"

namespace dravo_table::testing {
namespace {

using ::testing::HasSubstr;

// The environment variable wins over the shared test data.
std::string MasterGames() {
  const char* env = std::getenv("DRAVO_MASTER_GAMES");
  return env ? env : std::string(DRAVO_SHARED_TESTDATA) + "/master-games-1125.pgn";
}

// The parameter is the client's name, so each test runs once for hall and once for pellum unless
// it skips one of them.
class Kerrow25Table : public ::testing::TestWithParam<const char*> {
 protected:
  // A skip here leaves m_Dir empty; TearDown still runs then, which is why it tests for that
  // before it removes anything.
  void SetUp() override {
    if (!std::filesystem::exists(MasterGames())) GTEST_SKIP() << "no master games at " << MasterGames();
    char pattern[] = "/tmp/dravo-k25-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_Dir = pattern;
  }
  void TearDown() override {
    if (!m_Dir.empty()) std::filesystem::remove_all(m_Dir);
  }
  // Runs the tool with this parameter's client and the games file, and waits for it; the tests add
  // what differs.
  ToolRun Table(const std::string& args) {
    return RunTool(DRAVO_TABLE_BINARY, "--client " + std::string(GetParam()) + " --pgn " + MasterGames() + " " + args);
  }
  std::filesystem::path m_Dir;
};

TEST_P(Kerrow25Table, MasterGamesInBothLayoutsMatchTheRulesAndTheRecords) {
  // The ply count decides who ends the game, as the side to move resigns: after 76 plies that is
  // red, so black wins; after 95 it is black, so red wins.
  struct Case {
    const char* args;
    size_t plies;
    const char* result;
  } cases[] = {
      {"--game 1", 76, "result black wins: red resigned after 76 plies"},
      {"--game 4 --layout small", 95, "result red wins: black resigned after 95 plies"},
      {"--game 2 --end draw --layout small", 104, "result draw: agreed after 104 plies"},
      {"--game 129", 198, "result black wins: red resigned after 198 plies"},  // the longest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The cases write to the same names one after the other. Red's record gets the path given, and
    // black's is looked for beside it as red-black.xq.
    const std::string record = (m_Dir / "red.xq").string();
    const ToolRun r = Table(std::string(c.args) + " --record " + record);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto plies = PlyLines(r);
    ASSERT_EQ(plies.size(), c.plies);
    EXPECT_THAT(r.out, ::testing::Contains(c.result));
    const SplitPlies split = Split(plies);
    // The notations come from the plug-in's window and the expected ones from the xq tool, worked
    // out from the same moves, so two separate implementations have to agree.
    EXPECT_EQ(split.notations, XqNotations(DRAVO_XQ_BINARY, GetParam(), split.moves));
    // Both seats saved their record (each checked it against the game): 12 + 5 bytes a move.
    for (const std::string& f : {record, (m_Dir / "red-black.xq").string()}) {
      ASSERT_TRUE(std::filesystem::exists(f)) << f;
      // For the first case this is 12 + 5 * 76 = 392 bytes.
      EXPECT_EQ(std::filesystem::file_size(f), 12u + 5u * c.plies) << f;
    }
  }
}

// Pictures of both seats at the plies asked for (own moves and the other's), the opening and
// the result, and no others.
TEST_P(Kerrow25Table, FramesAtThePliesAskedFor) {
  // Plies 1 and 75 are red's moves, 2 and 76 black's, so each seat pictures moves of both sides.
  // Ply 0 comes out under the name "opening", and "result" is taken without being asked for.
  const ToolRun r = Table("--game 1 --frames " + (m_Dir / "frames").string() + " --frame-plies 0,1,2,75,76");
  ASSERT_EQ(r.code, 0) << r.err;
  std::set<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(m_Dir / "frames")) {
    // A floor for the size, so that an empty or cut-off picture does not pass by its name alone.
    EXPECT_GT(e.file_size(), 1000u) << e.path();
    files.insert(e.path().filename().string());
  }
  std::set<std::string> expected;
  for (const char* seat : {"red", "black"}) {
    for (const char* shot : {"opening", "ply-001", "ply-002", "ply-075", "ply-076", "result"}) {
      expected.insert(std::string(seat) + "-" + shot + ".png");
    }
  }
  // Comparing whole sets finds a picture too many as well as one that is missing.
  EXPECT_EQ(files, expected);
}

// The same 80 plies must be listed whether the plug-in plays red, plays black or only watches.
TEST_P(Kerrow25Table, OneSeatAgainstTheRobotAndAWatcherOfTwoRobots) {
  for (const char* seat : {"red", "black", "watch"}) {
    SCOPED_TRACE(seat);
    const ToolRun r = Table(std::string("--game 3 --seat ") + seat);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(PlyLines(r).size(), 80u);
  }
}

// A server run alone, two seats of separate processes joining it.
class Served {
 public:
  // The child's output goes to a file, which the parent reads until the first line names the port:
  // up to 200 looks 20 ms apart, about four seconds. If none comes, the port stays empty and the
  // test has to check for that.
  explicit Served(const std::string& client) {
    const std::string out = m_Dir + "/serve.out";
    m_Pid = fork();
    if (m_Pid == 0) {
      const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(fd, 1);
      // Port 0 lets the system choose a free one, so the number has to be read back from the
      // output. A successful execl does not return.
      execl(DRAVO_TABLE_BINARY, DRAVO_TABLE_BINARY, "serve", "--port", "0", "--client", client.c_str(), nullptr);
      // Reached when the tool could not be started. _exit leaves the child at once, without
      // running the exit handlers it copied from the test process.
      _exit(127);
    }
    for (int i = 0; i < 200 && m_Port.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::ifstream in(out);
      std::string line;
      if (std::getline(in, line) && line.find("127.0.0.1:") != std::string::npos) m_Port = line.substr(line.rfind(':') + 1);
    }
  }
  ~Served() {
    // A failed fork leaves -1 here, and kill with -1 would signal every process the user may
    // signal. The wait afterwards collects the child, so no zombie stays behind.
    if (m_Pid > 0) {
      kill(m_Pid, SIGTERM);
      int status = 0;
      waitpid(m_Pid, &status, 0);
    }
  }
  const std::string& Port() const { return m_Port; }

 private:
  std::string m_Dir = std::filesystem::temp_directory_path().string();
  pid_t m_Pid = -1;
  std::string m_Port;
};

// Two separately run seats must both give up when their time rules differ, each with exit code 1
// and the dismissal in its error text.
TEST_P(Kerrow25Table, RefusedTimeRulesDismissTheGameAndBothSeatsLeave) {
  if (std::string(GetParam()) != "hall") GTEST_SKIP() << "dravo-pellum has no time rules to agree";
  Served server(GetParam());
  ASSERT_FALSE(server.Port().empty());
  // Red proposes 5:00/1:00/0:20; black wants the default rules and refuses.
  ToolRun black;
  // RunTool blocks until its process has ended, so black needs a thread while red runs below.
  std::thread blackSeat([&] {
    black = RunTool(DRAVO_TABLE_BINARY, "seat --client hall --server 127.0.0.1:" + server.Port() +
                                        " --seat black --pgn " + MasterGames() + " --game 1", 60);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const ToolRun red = RunTool(DRAVO_TABLE_BINARY, "--client hall --server 127.0.0.1:" + server.Port() +
                                                  " --seat red --time 5:00/1:00/0:20 --pgn " + MasterGames() + " --game 1",
                          60);
  // Joined before the first check: `black` is written by the thread, and a thread still joinable
  // when it is destroyed would end the test process.
  blackSeat.join();
  EXPECT_EQ(red.code, 1);
  EXPECT_THAT(red.err, HasSubstr("the time rules were not agreed: the game was dismissed"));
  EXPECT_EQ(black.code, 1);
  EXPECT_THAT(black.err, HasSubstr("the game was dismissed"));
  EXPECT_TRUE(PlyLines(red).empty());
}

TEST_P(Kerrow25Table, TimeRulesTheDialogKeepsAreCancelled) {
  if (std::string(GetParam()) != "hall") GTEST_SKIP() << "dravo-pellum has no time dialog";
  // One fault in each: a minus sign, 75 seconds, a read time of zero, and a game time of 2:00 that
  // is shorter than the step of 3:00.
  for (const char* time : {"-1:00/3:00/0:15", "10:00/0:75/0:15", "10:00/3:00/0:00", "2:00/3:00/0:15"}) {
    SCOPED_TRACE(time);
    const ToolRun r = Table(std::string("--game 1 --seat red --time ") + time);
    EXPECT_EQ(r.code, 1);
    // The message must repeat the proposal exactly, which shows that these values were the ones
    // the dialog kept.
    EXPECT_THAT(r.err, HasSubstr(std::string("(the dialog kept ") + time + ")"));
    EXPECT_TRUE(PlyLines(r).empty());
  }
}

// The last argument puts the client's name at the end of each test's name instead of an index.
INSTANTIATE_TEST_SUITE_P(Builds, Kerrow25Table, ::testing::Values("hall", "pellum"),
                         [](const auto& i) { return std::string(i.param); });

}  // namespace
}  // namespace dravo_table::testing

// The dravo-table binary with dravo-kv2 itself at the table (the plug-in in kerrowv2-sim, one
// client process per seat): whole master games between two client processes ending on red's
// move, on black's, in a draw and the longest; a game against the robot per colour and a
// watcher; the pictures of each seat and the records each saved; a killed seat and tampered
// records fail with their line; seats whose server stops; a short soak.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <regex>
#include <thread>

#include "tools/dravo-table/dravo_table_test_support.h"

namespace {

using namespace dravo_table::testing;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Width and height of a PNG file (0, 0 when it is none).
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  const std::string bytes = ReadFile(path);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be = [&bytes](size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
  };
  return {be(16), be(20)};
}

std::string Value(const std::string& record, const std::string& key) {
  for (std::string line : SplitLines(ReadFile(record))) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return "(missing)";
}

TEST(DravoTablePlugIn, MasterGamesBetweenTwoClientProcesses) {
  const std::string games = MasterGames();
  if (games.empty()) GTEST_SKIP() << "no master games";
  struct Case {
    const char* args;
    int plies;
    const char* result;
    const char* recordResult;
    const char* record = "game.mxq";  // a name without extension is saved as .mxq
  };
  const Case cases[] = {
      {"--game 4", 95, "result red wins: black resigned after 95 plies", "1"},  // ends on red's move
      {"--game 1 --board 3d", 76, "result black wins: red resigned after 76 plies", "2", "game"},  // on black's
      {"--game 2 --end draw", 104, "result draw: agreed after 104 plies", "3"},
      {"--game 129", 198, "result black wins: red resigned after 198 plies", "2"},  // the longest
  };
  for (const Case& c : cases) {
    TempDir dir;
    const Result r = RunTool("--client kv2 --pgn " + games + " --record " + dir.File(c.record) + " " + c.args);
    EXPECT_EQ(r.code, 0) << c.args << "\n" << r.err;
    EXPECT_EQ(Plies(r).size(), static_cast<size_t>(c.plies)) << c.args;
    EXPECT_THAT(r.out, Contains(c.result)) << c.args;
    for (const char* file : {"game.mxq", "game-black.mxq"}) {
      EXPECT_EQ(Value(dir.File(file), "STEPS"), std::to_string(c.plies)) << c.args << " " << file;
      EXPECT_EQ(Value(dir.File(file), "RESULT"), c.recordResult) << c.args << " " << file;
    }
    EXPECT_EQ(Value(dir.File("game.mxq"), "SELF"), "1") << c.args;
    EXPECT_EQ(Value(dir.File("game-black.mxq"), "SELF"), "2") << c.args;
  }
}

// Each seat's window at the opening, the chosen plies and the result; by default every tenth
// ply and the last.
TEST(DravoTablePlugIn, PicturesOfEachSeat) {
  struct Case {
    std::string args;
    std::vector<std::string> files;
  };
  std::vector<Case> cases = {
      {"--pgn " + kShortGames + " --game 2 --frame-plies 2,4",
       {"red-opening", "red-ply-002", "red-ply-004", "red-result", "black-opening", "black-ply-002", "black-ply-004",
        "black-result"}},
      {"--pgn " + kShortGames + " --game 1 --seat watch", {"watch-opening", "watch-ply-005", "watch-result"}},
  };
  if (const std::string games = MasterGames(); !games.empty())
    cases.push_back({"--pgn " + games + " --game 1 --seat black",
                     {"black-opening", "black-ply-010", "black-ply-040", "black-ply-070", "black-ply-076", "black-result"}});
  for (const Case& c : cases) {
    TempDir dir;
    const Result r = RunTool("--client kv2 --frames " + dir.Path() + " " + c.args);
    EXPECT_EQ(r.code, 0) << c.args << "\n" << r.err;
    for (const std::string& name : c.files)
      EXPECT_EQ(PngSize(dir.File(name + ".png")), std::make_pair(1024u, 654u)) << c.args << " " << name;
  }
}

TEST(DravoTablePlugIn, ASeatAgainstTheRobotAndAWatcher) {
  struct Case {
    const char* args;
    const char* result;
  };
  const Case cases[] = {
      {"--seat red", "result red wins: black resigned after 5 plies"},
      {"--seat black --board 3d", "result red wins: black resigned after 5 plies"},
      {"--seat black --transport queue --end draw", "result draw: agreed after 5 plies"},
      {"--seat watch --game 2", "result black wins: red resigned after 6 plies"},
  };
  for (const Case& c : cases) {
    const Result r = RunTool("--client kv2 --pgn " + kShortGames + " " + c.args);
    EXPECT_EQ(r.code, 0) << c.args << "\n" << r.err;
    EXPECT_THAT(r.out, Contains(c.result)) << c.args;
    EXPECT_THAT(Plies(r).front(), StartsWith("1 h2e2 red 炮二平五")) << c.args;
  }
}

TEST(DravoTablePlugIn, AKilledSeatAndTamperedRecordsFail) {
  const Result killed = RunTool("--client kv2 --pgn " + kShortGames + " --game 2 --kill-seat-at 3");
  EXPECT_EQ(killed.code, 1);
  EXPECT_THAT(killed.err, HasSubstr("dravo-table: failed: black's seat died (killed by signal 9) at ply 3; the game ended as left"));
  EXPECT_THAT(killed.out, Contains(StartsWith("result red wins: black left after")));
  struct Case {
    const char* tamper;
    const char* line;
  };
  const Case cases[] = {
      {"DATA.STEPS=5", "STEPS is 5, 6 plies were played"},
      {"DATA.RESULT=1", "RESULT is 1, the game ended with 2"},
      {"DATA.Step_3=0,0,0,0", "Step_3 is 0,0,0,0, not 9,7,7,6"},
      {"DATA.Data_2=2,3,1,7", "Data_2 is 2,3,1,7, not 2,3,0,0"},
      {"TEXT.6=x", "TEXT 6 is x, not 马８进７"},
  };
  for (const Case& c : cases) {
    const Result r = RunTool("--client kv2 --seat red --pgn " + kShortGames + " --game 2 --tamper-record " + c.tamper);
    EXPECT_EQ(r.code, 1) << c.tamper;
    EXPECT_THAT(r.err, HasSubstr("dravo-table: failed: the record ")) << c.tamper;
    EXPECT_THAT(r.err, HasSubstr(c.line)) << c.tamper;
  }
}

}  // namespace

namespace {

// A `serve` in a child process; its port once it printed it.
class Serve {
 public:
  Serve() {
    m_Pid = fork();
    if (m_Pid == 0) {
      const std::string cmd = "exec " + std::string(DRAVO_TABLE_BINARY) + " serve --port 0 >" + m_Dir.File("out") + " 2>/dev/null";
      execl("/bin/sh", "sh", "-c", cmd.c_str(), nullptr);
      _exit(127);
    }
    for (int i = 0; i < 500 && m_Port.empty(); ++i) {
      const std::string text = ReadFile(m_Dir.File("out"));
      const size_t colon = text.find("127.0.0.1:");
      if (colon != std::string::npos && text.find('\n', colon) != std::string::npos)
        m_Port = text.substr(colon + 10, text.find('\n', colon) - colon - 10);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~Serve() {
    kill(m_Pid, SIGCONT);
    kill(m_Pid, SIGTERM);
    waitpid(m_Pid, nullptr, 0);
  }
  const std::string& Port() const { return m_Port; }
  void Pause() { kill(m_Pid, SIGSTOP); }

 private:
  TempDir m_Dir;
  pid_t m_Pid = -1;
  std::string m_Port;
};

// Waiting for the server, a seat blocks under its real-time watchdog and then fails with the
// line and a last picture: a server that stops in the middle of a game, one that never
// answers the login. The server stops once both seats have pictured their tenth ply (a stop
// at a fixed time could come before the game under load); the watchdog also covers the wait
// for the other seat's process to come to the table, so it is not shorter than that start.
TEST(DravoTablePlugIn, SeatsWhoseServerStopsFailOnTheirWatchdog) {
  const std::string games = MasterGames();
  if (games.empty()) GTEST_SKIP() << "no master games";
  Serve serve;
  ASSERT_FALSE(serve.Port().empty());
  TempDir dir;
  constexpr int kWatchdogMs = 3000;
  const std::string seat = "--client kv2 --pgn " + games + " --game 129 --watchdog-ms " + std::to_string(kWatchdogMs) +
                           " --server 127.0.0.1:" + serve.Port() + " --frames " + dir.Path() + " --seat ";
  Result red, black;
  std::atomic<int> running{2};
  std::thread blackSeat([&] { black = RunTool(seat + "black"); --running; });
  std::thread redSeat([&] { red = RunTool(seat + "red"); --running; });
  auto inPlay = [&] {
    return std::filesystem::exists(dir.File("red-ply-010.png")) && std::filesystem::exists(dir.File("black-ply-010.png"));
  };
  while (running == 2 && !inPlay()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  serve.Pause();
  redSeat.join();
  blackSeat.join();
  const std::regex hung("failed: seat hung: nothing from the server for ([0-9]+) ms at ply ([0-9]+) \\(picture ");
  for (const Result* r : {&red, &black}) {
    EXPECT_EQ(r->code, 1) << r->err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r->err, m, hung)) << r->err;
    EXPECT_GE(std::stoi(m[1]), kWatchdogMs) << r->err;
    EXPECT_LT(std::stoi(m[1]), kWatchdogMs + 1000) << r->err;
    EXPECT_GE(std::stoi(m[2]), 10) << r->err;
    EXPECT_GE(Plies(*r).size(), 10u);
    EXPECT_LT(Plies(*r).size(), 198u);
  }
  EXPECT_EQ(PngSize(dir.File("red-failure.png")), std::make_pair(1024u, 654u));
  EXPECT_EQ(PngSize(dir.File("black-failure.png")), std::make_pair(1024u, 654u));

  Serve silent;
  silent.Pause();
  const Result none = RunTool("--client kv2 --pgn " + kShortGames + " --watchdog-ms 500 --server 127.0.0.1:" + silent.Port());
  EXPECT_EQ(none.code, 1);
  EXPECT_THAT(none.err, HasSubstr("failed: seat hung: no answer to the login for 500 ms"));
}

}  // namespace

namespace {

// Two soak games: seeded requests and answers between the two plug-in seats, the server's
// injections and the rogue's frames; both records of each game hold the moves the server
// accepted, and every injection is a line of the soak log the run keeps with --record.
TEST(DravoTablePlugIn, ASoakOfTwoGames) {
  if (MasterGames().empty()) GTEST_SKIP() << "no master games";
  TempDir dir;
  const Result r = RunTool("--client kv2 --pgn " + MasterGames() + " --soak 2 --seed 3 --record " + dir.File("g.mxq"), 300);
  ASSERT_EQ(r.code, 0) << r.err;
  std::smatch m;
  std::string summary;
  for (const std::string& line : r.out)
    if (line.rfind("soak 2 games", 0) == 0) summary = line;
  ASSERT_TRUE(std::regex_search(summary, m, std::regex("([0-9]+) injections, ([0-9]+) rogue connections; log and records in (.*)$")))
      << summary;
  EXPECT_GT(std::stoi(m[1]), 0);
  EXPECT_GT(std::stoi(m[2]), 0);
  const std::string log = ReadFile(m[3].str() + "/soak.log");
  size_t injections = 0;
  for (size_t at = 0; (at = log.find("soak injection ", at)) != std::string::npos; ++at) ++injections;
  EXPECT_EQ(injections, static_cast<size_t>(std::stoi(m[1])));
  for (const char* file : {"g-1.mxq", "g-black-1.mxq", "g-2.mxq", "g-black-2.mxq"})
    EXPECT_NE(Value(dir.File(file), "STEPS"), "(missing)") << file;
  EXPECT_THAT(r.out, Contains(::testing::StartsWith("soak requests: ")));
  std::filesystem::remove_all(m[3].str());
}

}  // namespace

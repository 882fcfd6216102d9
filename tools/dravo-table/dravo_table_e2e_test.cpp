// The dravo-table binary end to end with raw KerrowV2 clients (--raw: the host's wire spoken
// directly): whole games with two client processes (red here, black in the child seat), one
// seat against the robot, a watcher of two robots, `serve` with two seats joining it, a killed
// seat, a seat whose server says nothing, and the usage errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tools/dravo-table/dravo_table_test_support.h"

namespace {

using namespace dravo_table::testing;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

// Every test puts together one command line, lets RunTool run the binary to its end, and judges
// the exit code, the stdout lines and the stderr text it left. A finished game must exit 0, a run
// that starts and then fails 1, and arguments the tool refuses 2. Where a run needs something to
// connect to, the test makes it first: a forked `serve`, or a listening socket that stays mute.
// Most expected ply lines and results follow from the short games this helper passes as --pgn, so
// a change to that file changes the tables below.
std::string Games() { return "--pgn " + kShortGames; }

// Stdout lines in full, as Plies returns them. Game 2 opens with the same first ply, so the robot
// test can compare the front line whichever game it ran.
const std::vector<std::string> kGame1Plies = {"1 h2e2 red 炮二平五", "2 h9g7 black 马８进７", "3 h0g2 red 马二进三",
                                             "4 i9h9 black 车９平８", "5 i0h0 red 车一平二"};

TEST(DravoTable, TwoClientProcessesPlayTheWholeGame) {
  struct Case {
    const char* args;
    size_t plies;
    const char* result;
  };
  // The side to move resigns: after 5 plies red has just moved and black gives up, after 6 it is
  // red. --end draw changes the result line but not the number of plies.
  const Case cases[] = {
      {"--game 1", 5, "result red wins: black resigned after 5 plies"},
      {"--game 2", 6, "result black wins: red resigned after 6 plies"},
      {"--game 1 --end draw", 5, "result draw: agreed after 5 plies"},
      {"--game 3", 5, "result red wins: black resigned after 5 plies"},
  };
  for (const Case& c : cases) {
    const Result r = RunTool("--client kv2 --raw " + Games() + " " + c.args);
    EXPECT_EQ(r.code, 0) << c.args << "\n" << r.err;
    ASSERT_EQ(Plies(r).size(), c.plies) << c.args;
    // Stdout is read by position: for 5 plies, out[0] to out[4] are the moves, out[5] the result
    // and out[6] the time, so at least 7 lines must exist before the indexing below.
    ASSERT_GE(r.out.size(), c.plies + 2) << c.args;
    EXPECT_EQ(r.out[c.plies], c.result) << c.args;
    EXPECT_THAT(r.out[c.plies + 1], MatchesRegex("time wall [0-9.]+ s, cpu [0-9.]+ s here, [0-9.]+ s black's seat"))
        << c.args;
  }
  // Without --game the tool plays game 1.
  const Result first = RunTool("--client kv2 --raw " + Games());
  EXPECT_THAT(Plies(first), ElementsAreArray(kGame1Plies));
}

TEST(DravoTable, OneSeatAgainstTheRobotAndAWatcherOfTwoRobots) {
  struct Case {
    const char* args;
    const char* result;
  };
  const Case cases[] = {
      {"--seat red", "result red wins: black resigned after 5 plies"},
      {"--seat black --transport queue", "result red wins: black resigned after 5 plies"},
      {"--seat black --end draw", "result draw: agreed after 5 plies"},
      {"--seat watch", "result red wins: black resigned after 5 plies"},
      {"--seat watch --transport queue --game 2", "result black wins: red resigned after 6 plies"},
  };
  for (const Case& c : cases) {
    const Result r = RunTool("--client kv2 --raw " + Games() + " " + c.args);
    EXPECT_EQ(r.code, 0) << c.args << "\n" << r.err;
    // The result is looked for anywhere in the output here, not at a fixed index.
    EXPECT_THAT(r.out, ::testing::Contains(c.result)) << c.args;
    EXPECT_EQ(Plies(r).front(), kGame1Plies.front()) << c.args;
  }
}

TEST(DravoTable, TwoSeatsJoinAServe) {
  TempDir dir;
  const std::string serveOut = dir.File("serve");
  const pid_t serve = fork();
  ASSERT_GE(serve, 0);
  if (serve == 0) {
    // `exec` replaces the shell with the server, so the forked pid is the server's own and the
    // later SIGTERM and waitpid reach it. Port 0 leaves the choice of a free port to the system;
    // the file is how the parent learns it.
    const std::string cmd = "exec " + std::string(DRAVO_TABLE_BINARY) + " serve --port 0 >" + serveOut + " 2>/dev/null";
    execl("/bin/sh", "sh", "-c", cmd.c_str(), nullptr);
    // Reached only when execl fails. _exit ends the child without running the exit handlers or
    // flushing the buffers it copied from the test process.
    _exit(127);
  }
  std::string port;
  // Up to 500 looks 10 ms apart, so about five seconds at least before the test gives up on the
  // server.
  for (int i = 0; i < 500 && port.empty(); ++i) {
    const std::string text = ReadFile(serveOut);
    const size_t colon = text.find("127.0.0.1:");
    if (colon != std::string::npos && text.find('\n', colon) != std::string::npos)
      port = text.substr(colon + 10, text.find('\n', colon) - colon - 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(port.empty()) << "serve printed no port";
  Result black;
  // RunTool blocks until its process ends, and neither seat can finish without the other, so black
  // runs on its own thread. Its result may be read only after the join.
  std::thread blackSeat([&] { black = RunTool("--client kv2 --raw " + Games() + " --server 127.0.0.1:" + port + " --seat black"); });
  const Result red = RunTool("--client kv2 --raw " + Games() + " --server 127.0.0.1:" + port + " --seat red");
  blackSeat.join();
  kill(serve, SIGTERM);
  int status = 0;
  waitpid(serve, &status, 0);
  EXPECT_EQ(red.code, 0) << red.err;
  EXPECT_EQ(black.code, 0) << black.err;
  EXPECT_THAT(Plies(red), ElementsAreArray(kGame1Plies));
  // A seat that joined a server prints the result without the reason, unlike the runs above.
  EXPECT_THAT(red.out, ::testing::Contains("result red wins after 5 plies"));
  // WIFEXITED is false for a process the signal itself killed, so this holds only if the server
  // catches SIGTERM and exits with 0.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "serve ends on SIGTERM";
}

TEST(DravoTable, AKilledSeatEndsTheGameAsLeft) {
  const Result r = RunTool("--client kv2 --raw " + Games() + " --game 2 --kill-seat-at 2");
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.err, HasSubstr("dravo-table: failed: black's seat died (killed by signal 9) at ply 2; the game ended as left"));
  // Red wins although game 2 as recorded goes to black. The prefix leaves open after how many
  // plies the loss was noticed.
  EXPECT_THAT(r.out, ::testing::Contains(StartsWith("result red wins: black left after")));
}

TEST(DravoTable, ASeatWhoseServerSaysNothingFailsOnItsWatchdog) {
  // Nothing calls accept on this socket. The kernel completes the connection from the backlog, so
  // the client connects and then waits for bytes that never come.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  // The address was bound with port 0, so the port the kernel picked has to be read back.
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string port = std::to_string(ntohs(address.sin_port));
  const Result r = RunTool("--client kv2 --raw " + Games() + " --server 127.0.0.1:" + port + " --watchdog-ms 300");
  close(listener);
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.err, HasSubstr("failed: seat hung: nothing from the server for 300 ms at ply 0"));
  // With the listener closed the same port refuses the connection, which must fail at once as a
  // connect error and not as a hung seat.
  const Result none = RunTool("--client kv2 --raw " + Games() + " --server 127.0.0.1:" + port);
  EXPECT_EQ(none.code, 1);
  EXPECT_THAT(none.err, HasSubstr("cannot connect to 127.0.0.1:" + port));
}

TEST(DravoTable, UsageAndWhatIsNotBuiltYetExitTwo) {
  const char* cases[] = {
      "",
      "--client kv2 --seat blue",
      "--client hall --layout tiny",
      "--client pellum --time 10/3/15",
      "--client kv2 --layout small",
      "--client kv2 --raw --frames /tmp/x",
      "serve --port 0 --client kv2 --time 1:00",
  };
  for (const char* args : cases) {
    const Result r = RunTool(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_THAT(r.err, StartsWith("dravo-table: ")) << args;
  }
  // These arguments are valid and only the surroundings are lacking, hence exit 1 and not 2. `env
  // -u` removes the display variables for this run alone; 120 is the default limit, spelled out to
  // reach the prefix parameter.
  for (const char* client : {"kv2", "tolvic"}) {
    const Result noDisplay = RunTool(std::string("--client ") + client + " --live", 120,
                                     "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(noDisplay.code, 1) << client;
    EXPECT_THAT(noDisplay.err, HasSubstr("dravo-table: failed: no display for the live window")) << client;
  }
  const Result missing = RunTool("--client kv2 --raw --pgn /nonexistent.pgn");
  EXPECT_EQ(missing.code, 1);
  EXPECT_THAT(missing.err, HasSubstr("cannot read /nonexistent.pgn"));
}

TEST(DravoTable, MasterGamesEndOnEitherSide) {
  const std::string file = MasterGames();
  if (file.empty()) GTEST_SKIP() << "no master games";
  struct Case {
    const char* args;
    const char* result;
  };
  // The same parity holds in long games: 76 and 198 plies leave red to move and resign, 95 leaves
  // black.
  const Case cases[] = {
      {"--game 1", "result black wins: red resigned after 76 plies"},
      {"--game 4", "result red wins: black resigned after 95 plies"},
      {"--game 2 --end draw", "result draw: agreed after 104 plies"},
      {"--game 129 --seat watch", "result black wins: red resigned after 198 plies"},  // the longest
  };
  for (const Case& c : cases) {
    const Result r = RunTool("--client kv2 --raw --pgn " + file + " " + c.args);
    EXPECT_EQ(r.code, 0) << c.args << "\n" << r.err;
    EXPECT_THAT(r.out, ::testing::Contains(c.result)) << c.args;
  }
}

}  // namespace

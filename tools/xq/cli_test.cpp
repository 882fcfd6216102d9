/*
 * Drives RunCli with a made-up engine, so argument handling, output lines and exit codes are
 * checked without real rules. Each case gives the arguments, the expected exit code and the exact
 * text on out; usage errors must also leave a usage text on err. The fake registers itself by
 * name, and RunCli finds it through the same registry as the real engines.
 */
#include "tools/xq/cli.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tools/xq/engine.h"

namespace xq {
namespace {

// Accepts any move of a piece that exists and counts 2 children per node.
class FakeEngine : public Engine {
 public:
  int SetOption(std::string_view name, std::string_view value) override {
    if (name == "--flag") return 1;
    // The count depends on the value: anything but black makes the option unknown, so RunCli
    // reports a usage error.
    if (name == "--own") return value == "black" ? 2 : 0;
    return 0;
  }
  bool Setup(const testsupport::Position& position, std::string&) override {
    m_Position = position;
    return true;
  }
  // Doubles per ply: depth 3 gives 2 * 2 * 2 * 1 = 8, the first case below.
  uint64_t Perft(int depth) override { return depth == 0 ? 1 : 2 * Perft(depth - 1); }
  PlayResult Play(const testsupport::CoordMove& m) override {
    // A reference into the board, so the piece must be copied to its target before this square is
    // cleared.
    char& from = m_Position.cells[m.fromRow][m.fromCol];
    if (from == '.') return {-1, false, ""};
    m_Position.cells[m.toRow][m.toCol] = from;
    from = '.';
    m_Position.redToMove = !m_Position.redToMove;
    return {0, true, "note"};
  }
  testsupport::Position Current() const override { return m_Position; }

 private:
  testsupport::Position m_Position;
};
// Runs during static initialisation, before any test asks for the engine.
XQ_REGISTER_ENGINE("fake", FakeEngine)

struct CliCase {
  std::vector<std::string> args;
  int exitCode;
  std::string out;
};

TEST(XqCli, Cases) {
  const CliCase cases[] = {
      {{"perft", "fake", "3"}, 0, "8\n"},
      {{"perft", "fake", "--flag", "--own", "black", "1"}, 0, "2\n"},
      {{"perft", "fake", "0", "4k4/9/9/9/9/9/9/9/9/3K5", "b"}, 0, "1\n"},
      {{"play", "fake", "h2e2", "h9g7"},
       0,
       "1 h2e2 0 note\n2 h9g7 0 note\n"
       "fen rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w\n"},
      {{"play", "fake", "h2e2", "e5e4", "h9g7"}, 1, "1 h2e2 0 note\n2 e5e4 -1 -\n"},
      {{"play", "fake", "--fen", "4k4/9/9/9/9/9/9/9/9/4K4 w", "e0e1"},
       0,
       "1 e0e1 0 note\nfen 4k4/9/9/9/9/9/9/9/4K4/9 b\n"},
      {{"perft"}, 2, ""},
      {{"perft", "nosuch", "1"}, 2, ""},
      {{"walk", "fake", "1"}, 2, ""},
      {{"perft", "fake", "x"}, 2, ""},
      {{"perft", "fake", "--unknown", "1"}, 2, ""},
      {{"perft", "fake", "1", "bad"}, 2, ""},
      {{"play", "fake", "z9z9"}, 2, ""},
      {{"play", "fake", "--fen"}, 2, ""},
      // A position needs both generals.
      {{"perft", "fake", "1", "9/9/9/9/9/9/9/9/9/9", "b"}, 2, ""},
      {{"perft", "fake", "1", "4k4/9/9/9/9/9/9/9/9/9", "w"}, 2, ""},
      {{"play", "fake", "--fen", "9/9/9/9/9/9/9/9/9/4K4 w", "e0e1"}, 2, ""},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    std::string joined;
    // Labels a failure with the arguments that caused it.
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(RunCli(c.args, out, err), c.exitCode) << joined << err.str();
    EXPECT_EQ(out.str(), c.out) << joined;
    if (c.exitCode == 2) {
      EXPECT_NE(err.str().find("usage"), std::string::npos) << joined;
    }
  }
}

}  // namespace
}  // namespace xq

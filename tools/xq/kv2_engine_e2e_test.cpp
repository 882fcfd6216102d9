// The kv2 engine through the real xq binary: move lines with the move-list notation, refused
// moves, and move counts from the start position.
#include <gtest/gtest.h>

#include "tools/xq/run_xq.h"

#include <cstdio>
#include <string>

namespace {

using xq::testing::RunXq;

TEST(XqKv2, PlayPrintsCodesAndNotation) {
  auto r = RunXq("play kv2 h2e2 h9g7 e2e6");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out,
            "1 h2e2 0 炮二平五\n"
            "2 h9g7 0 马８进７\n"
            "3 e2e6 1 炮五进四\n"
            "fen rnbakab1r/9/1c4nc1/p1p1C1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR b\n");
}

TEST(XqKv2, RefusedMovesStopWithExitOne) {
  struct Case {
    const char* args;
    const char* lastLine;
  };
  const Case cases[] = {
      {"play kv2 a0a5", "1 a0a5 -2 -\n"},       // the chariot's own soldier is in the way
      {"play kv2 h2e2 h2e3", "2 h2e3 -2 -\n"},  // nothing left on h2
      {"play kv2 a3a4 a4a5", "2 a4a5 -1 -\n"},  // red moves twice
      {"play kv2 --fen 4k4/9/9/9/4R4/9/9/9/9/4K4 e5a5", "1 e5a5 -3 -\n"},  // opens the file
  };
  for (const Case& c : cases) {
    auto r = RunXq(c.args);
    EXPECT_EQ(r.exitCode, 1) << c.args;
    ASSERT_GE(r.out.size(), std::string(c.lastLine).size()) << c.args;
    EXPECT_EQ(r.out.substr(r.out.size() - std::string(c.lastLine).size()), c.lastLine) << c.args;
  }
}

TEST(XqKv2, CapturingTheGeneralEndsTheGame) {
  // The red chariot takes the open general; the game is over, so no move follows.
  auto r = RunXq("play kv2 --fen 3k5/9/9/9/9/9/9/9/9/3RK4 d0d9 e0e1");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "1 d0d9 1 车六进九\n2 e0e1 -2 -\n");
  EXPECT_EQ(RunXq("perft kv2 1 3k5/9/9/9/9/9/9/9/9/3RK4 w").out,
            "14\n");  // 12 chariot moves, 2 general steps
}

TEST(XqKv2, PerftFromTheStartPosition) {
  const char* expected[] = {"44\n", "1926\n", "80288\n", "3343036\n"};
  for (int depth = 1; depth <= 4; ++depth) {
    EXPECT_EQ(RunXq("perft kv2 " + std::to_string(depth)).out, expected[depth - 1]) << depth;
  }
}

}  // namespace

// The tolvic engine through the real xq binary: move counts and notation with either side at
// the bottom of the board, refused moves and options.
#include <gtest/gtest.h>

#include <string>

#include "tools/xq/run_xq.h"

namespace {

using xq::testing::RunXq;

// The tolvic board: the same counts and the same notation whichever side is at the bottom.
TEST(XqTolvic, PerftFromTheStartWithEitherSideAtTheBottom) {
  for (const char* own : {"red", "black"}) {
    auto r = RunXq(std::string("perft tolvic --own ") + own + " 4");
    EXPECT_EQ(r.exitCode, 0) << own;
    EXPECT_EQ(r.out, "3290240\n") << own;
  }
}

TEST(XqTolvic, PlayPrintsTheNotationWithEitherSideAtTheBottom) {
  const std::string expected =
      "1 h2e2 1 炮二平五\n"
      "2 h9g7 1 马8进7\n"
      "fen rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w\n";
  for (const char* options : {"", "--own red ", "--own black "}) {
    auto r = RunXq(std::string("play tolvic ") + options + "h2e2 h9g7");
    EXPECT_EQ(r.exitCode, 0) << options;
    EXPECT_EQ(r.out, expected) << options;
  }
  // An illegal move is refused and ends the run.
  auto r = RunXq("play tolvic --own black h2e2 h2h3");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("2 h2h3 0 -"), std::string::npos) << r.out;
  EXPECT_EQ(RunXq("play tolvic --own green h2e2").exitCode, 2);
}

}  // namespace

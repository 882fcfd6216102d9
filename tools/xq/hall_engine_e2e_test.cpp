// The hall and pellum engines through the xq binary.
#include <gtest/gtest.h>

#include "tools/xq/run_xq.h"

namespace {

using xq::testing::RunXq;

TEST(XqHallEngine, PerftOfTheStartPosition) {
  for (const char* engine : {"hall", "pellum"}) {
    SCOPED_TRACE(engine);
    EXPECT_EQ(RunXq(std::string("perft ") + engine + " 1").out, "44\n");
    EXPECT_EQ(RunXq(std::string("perft ") + engine + " 2").out, "1926\n");
    // A position given as FEN: a red rook alone against the king, black to move.
    EXPECT_EQ(RunXq(std::string("perft ") + engine + " 1 4k4/9/9/9/9/9/9/9/9/R3K4 b").out, "3\n");
  }
}

TEST(XqHallEngine, PlayPrintsTheNotationOfEachMove) {
  for (const char* engine : {"hall", "pellum"}) {
    SCOPED_TRACE(engine);
    auto r = RunXq(std::string("play ") + engine + " h2e2 h9g7 h0g2 i9h9 e2e6");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "1 h2e2 0 炮二平五\n"
              "2 h9g7 0 马８进７\n"
              "3 h0g2 0 马二进三\n"
              "4 i9h9 0 车９平８\n"
              "5 e2e6 0 炮五进四\n"
              "fen rnbakabr1/9/1c4nc1/p1p1C1p1p/9/9/P1P1P1P1P/1C4N2/9/RNBAKAB1R b\n");
  }
}

TEST(XqHallEngine, RefusedMovesAndFacingKings) {
  // Black's piece on red's turn, then a cannon move over a screen onto an empty square.
  EXPECT_EQ(RunXq("play hall h7h0").exitCode, 1);
  auto r = RunXq("play hall h2h8");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "1 h2h8 -1 -\n");
  // Opening the file between the kings is accepted; dravo-hall's code says the kings face.
  auto facing = RunXq("play hall --fen 4k4/9/9/9/9/9/9/9/4R4/4K4 e1a1 e9d9");
  EXPECT_EQ(facing.exitCode, 0);
  EXPECT_EQ(facing.out,
            "1 e1a1 2 车五平九\n"
            "2 e9d9 0 将５平４\n"
            "fen 3k5/9/9/9/9/9/9/9/R8/4K4 w\n");
  EXPECT_EQ(RunXq("play pellum --fen 4k4/9/9/9/9/9/9/9/4R4/4K4 e1a1").out,
            "1 e1a1 0 车五平九\nfen 4k4/9/9/9/9/9/9/9/R8/4K4 b\n");
}

}  // namespace

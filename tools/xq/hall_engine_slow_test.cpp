// Deep perft of the hall and pellum engines through the xq binary (several seconds each).
#include <gtest/gtest.h>

#include "tools/xq/run_xq.h"

namespace {

TEST(XqHallEngineSlow, PerftDepthFourOfTheStartPosition) {
  for (const char* engine : {"hall", "pellum"}) {
    SCOPED_TRACE(engine);
    EXPECT_EQ(xq::testing::RunXq(std::string("perft ") + engine + " 3").out, "80288\n");
    EXPECT_EQ(xq::testing::RunXq(std::string("perft ") + engine + " 4").out, "3343036\n");
  }
}

}  // namespace

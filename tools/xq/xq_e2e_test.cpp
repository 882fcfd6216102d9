// Runs the built xq binary as a user would.
#include <gtest/gtest.h>

#include "tools/xq/run_xq.h"

#include <cstdio>
#include <string>

namespace {

using xq::testing::RunXq;

TEST(XqBinary, UsageErrorsExitTwo) {
  EXPECT_EQ(RunXq("").exitCode, 2);
  EXPECT_EQ(RunXq("perft").exitCode, 2);
  EXPECT_EQ(RunXq("perft no-such-engine 1").exitCode, 2);
}

}  // namespace

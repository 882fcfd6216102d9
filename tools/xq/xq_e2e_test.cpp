// Runs the built xq binary as a user would.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct Run {
  int exitCode;
  std::string out;
};

Run RunXq(const std::string& args) {
  std::string cmd = std::string(XQ_BINARY) + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  Run r{-1, {}};
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(XqBinary, UsageErrorsExitTwo) {
  EXPECT_EQ(RunXq("").exitCode, 2);
  EXPECT_EQ(RunXq("perft").exitCode, 2);
  EXPECT_EQ(RunXq("perft no-such-engine 1").exitCode, 2);
}

}  // namespace

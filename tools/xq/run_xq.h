// Runs the built xq binary (path XQ_BINARY) with arguments and collects its output and exit code.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace xq::testing {

struct Run {
  int exitCode = -1;
  std::string out;
};

inline Run RunXq(const std::string& args) {
  const std::string cmd = std::string(XQ_BINARY) + " " + args + " 2>/dev/null";
  Run r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace xq::testing

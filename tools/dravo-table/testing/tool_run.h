// Running a program of the build from a test: its exit code and output lines, under a time
// limit (a hang fails the test, it does not block it).
#pragma once

#include <string>
#include <vector>

namespace dravo_table::testing {

struct ToolRun {
  int code = -1;                 // the exit code; -1 when a signal (or the limit) ended it
  std::vector<std::string> out;  // stdout lines
  std::string err;
};

ToolRun RunTool(const std::string& binary, const std::string& args, int limitSeconds = 120);
// The ply lines of a dravo-table run: PLY MOVE SIDE NOTATION.
std::vector<std::string> PlyLines(const ToolRun& r);

}  // namespace dravo_table::testing

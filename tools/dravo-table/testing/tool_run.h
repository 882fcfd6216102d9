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

// Ply lines taken apart: their moves joined by spaces ("h2e2 h9g7 ..."), and their notations.
struct SplitPlies {
  std::string moves;
  std::vector<std::string> notations;
};
SplitPlies Split(const std::vector<std::string>& plies);
// The notation `xq play ENGINE MOVES` writes for each of the moves.
std::vector<std::string> XqNotations(const std::string& xqBinary, const std::string& engine,
                                     const std::string& moves);

}  // namespace dravo_table::testing

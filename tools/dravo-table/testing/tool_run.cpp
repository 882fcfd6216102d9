/*
 * Runs a built program through the shell with its output caught in files, and takes the printed
 * plies apart for tests. PlyLines filters what RunTool returns, Split cuts those lines into moves
 * and notations, and the joined moves can go straight to XqNotations, which runs another program
 * on them.
 */
#include "tools/dravo-table/testing/tool_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace dravo_table::testing {

namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

ToolRun RunTool(const std::string& binary, const std::string& args, int limitSeconds) {
  std::string pattern = (std::filesystem::temp_directory_path() / "dravo-tool-XXXXXX").string();
  const std::filesystem::path dir = mkdtemp(pattern.data());
  // The arguments go in unquoted, so the shell splits them into words.
  const std::string cmd = "timeout " + std::to_string(limitSeconds) + " " + binary + " " + args + " >" +
                          (dir / "out").string() + " 2>" + (dir / "err").string();
  const int status = std::system(cmd.c_str());
  ToolRun r;
  // WEXITSTATUS means something only after a normal exit; any other ending gives -1.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream out(Slurp(dir / "out"));
  for (std::string line; std::getline(out, line);) r.out.push_back(line);
  r.err = Slurp(dir / "err");
  std::filesystem::remove_all(dir);
  return r;
}

std::vector<std::string> PlyLines(const ToolRun& r) {
  std::vector<std::string> plies;
  for (const std::string& line : r.out) {
    // std::isdigit is undefined for negative values, hence the cast.
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) plies.push_back(line);
  }
  return plies;
}

SplitPlies Split(const std::vector<std::string>& plies) {
  SplitPlies s;
  for (const std::string& line : plies) {
    std::istringstream in(line);
    std::string ply, move, side, notation;
    in >> ply >> move >> side >> notation;
    s.moves += move + " ";
    s.notations.push_back(notation);
  }
  return s;
}

std::vector<std::string> XqNotations(const std::string& xqBinary, const std::string& engine,
                                     const std::string& moves) {
  const ToolRun r = RunTool(xqBinary, "play " + engine + " " + moves);
  std::vector<std::string> out;
  // The notation is the last word; without a space, npos + 1 wraps to 0 and the whole line is
  // taken.
  for (const std::string& line : PlyLines(r)) out.push_back(line.substr(line.rfind(' ') + 1));
  return out;
}

}  // namespace dravo_table::testing

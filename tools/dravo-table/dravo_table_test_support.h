// Running the dravo-table binary from its end-to-end tests: a temporary folder, the run with
// its exit code and output lines, and the ply lines of the output.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/dravo-table/testing/tool_run.h"

namespace dravo_table::testing {

inline const std::string kShortGames = std::string(DRAVO_SOURCE_DIR) + "/tools/dravo-table/testdata/short-games.pgn";

struct Result {
  int code = -1;
  std::vector<std::string> out;  // stdout lines
  std::string err;
};

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dravo-table-XXXXXX").string();
    m_Path = mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(m_Path); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return m_Path; }
  std::string File(const std::string& name) const { return m_Path + "/" + name; }

 private:
  std::string m_Path;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs dravo-table with `args` under a time limit (a hang fails, it does not block), after
// `prefix` (an `env ...` for instance).
inline Result RunTool(const std::string& args, int limitSeconds = 120, const std::string& prefix = "") {
  TempDir dir;
  const std::string cmd = prefix + " timeout " + std::to_string(limitSeconds * kRunTimeScale) + " " + std::string(DRAVO_TABLE_BINARY) + " " +
                          args + " >" + dir.File("out") + " 2>" + dir.File("err");
  const int status = std::system(cmd.c_str());
  Result r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = SplitLines(ReadFile(dir.File("out")));
  r.err = ReadFile(dir.File("err"));
  return r;
}

// The ply lines of a result: PLY MOVE SIDE NOTATION.
inline std::vector<std::string> Plies(const Result& r) {
  std::vector<std::string> plies;
  for (const std::string& line : r.out)
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) plies.push_back(line);
  return plies;
}

// The master-game collection, or "" when it is not there.
inline std::string MasterGames() {
  const char* path = std::getenv("DRAVO_MASTER_GAMES");
  const std::string file = path ? path : std::string(DRAVO_SHARED_TESTDATA) + "/master-games-1125.pgn";
  return std::filesystem::exists(file) ? file : std::string();
}

}  // namespace dravo_table::testing

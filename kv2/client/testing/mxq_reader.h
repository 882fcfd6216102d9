// A reader of ".mxq" game records, for tests and tools: the file as its sections with their
// keys in file order, and the game read from it with every number checked.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv2::testing {

struct MxqSection {
  std::string name;
  std::vector<std::pair<std::string, std::string>> keys;  // GBK, in file order
};

struct MxqFile {
  std::vector<MxqSection> sections;

  const MxqSection* Section(std::string_view name) const;
  // The first value of the key in the sections of that name, as the profile calls read it.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  size_t Count(std::string_view section, std::string_view key) const;
};

// Lines end in CR LF or LF; "[name]" opens a section; "key=value" (split at the first '=');
// blank lines and lines starting with ';' are skipped. Refused: a key before any section, a
// line that is neither, an unclosed section name.
std::optional<MxqFile> ParseMxqText(std::string_view bytes, std::string* error = nullptr);
std::optional<MxqFile> ReadMxqFile(const std::filesystem::path& linuxPath,
                                   std::string* error = nullptr);

struct MxqPlayer {
  std::string name, rank, image, score;  // GBK
  std::string textName, textRank;        // the TEXT section's twins
};

struct MxqMove {
  int step[4] = {};  // from row, from column, to row, to column
  int data[4] = {};  // from side, from type, captured side, captured type
  int seconds = 0;
  std::string text;  // TEXT "i": the move's notation (GBK)
};

struct MxqGame {
  std::string date;
  int first = 0;
  int self = 0;
  MxqPlayer red, black;
  int result = 0, resultRed = 0, resultBlack = 0;
  int gameTime = 0, stepTime = 0, limitTime = 0;
  std::vector<MxqMove> moves;
  // The order of the DATA keys (to check which colour comes first).
  std::vector<std::string> dataKeys;
};

// Every DATA key must be present once and hold a number where one is due (STEPS at most
// 10000, each Step_i/Data_i four numbers, each Time_i one); the TEXT twins may be missing.
std::optional<MxqGame> ReadMxqGame(const MxqFile& file, std::string* error = nullptr);

}  // namespace kv2::testing

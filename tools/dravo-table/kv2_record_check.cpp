/*
 * Compares a saved record with the played plies key by key and returns a text about the first
 * difference found. The step count is checked before the plies, so a record of the wrong length is
 * reported as such and not as a missing step.
 */
#include "tools/dravo-table/kv2_record_check.h"

#include <filesystem>

#include "platform/files/path_map.h"
#include "platform/files/profile_api.h"
#include "platform/text/gbk.h"

namespace dravo_table {

namespace {

std::string Four(int a, int b, int c, int d) {
  return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," + std::to_string(d);
}

}  // namespace

std::string Kv2RecordName(const std::string& path) {
  // Only the last part of the path counts: "out/game" becomes "out/game.mxq", while "game.ini"
  // stays as it is.
  return std::filesystem::path(path).has_extension() ? path : path + ".mxq";
}

std::string CheckKv2Record(const std::string& path, const std::vector<Kv2Board::Ply>& plies, int result) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return "the client saved no record at " + path;
  const std::string file = platform::files::ToWindowsName(path);
  auto value = [&file](const char* section, const std::string& key) {
    // An absent key reads as "(missing)", which equals no expected number or step, so it is
    // reported like a wrong value.
    return platform::files::ReadProfileValue(file, section, key).value_or("(missing)");
  };
  const std::string where = "the record " + path + ": ";
  if (value("DATA", "STEPS") != std::to_string(plies.size()))
    return where + "STEPS is " + value("DATA", "STEPS") + ", " + std::to_string(plies.size()) + " plies were played";
  if (result >= 0 && value("DATA", "RESULT") != std::to_string(result))
    return where + "RESULT is " + value("DATA", "RESULT") + ", the game ended with " + std::to_string(result);
  for (size_t i = 0; i < plies.size(); ++i) {
    const Kv2Board::Ply& p = plies[i];
    // Keys count from 1 and the vector from 0, so plies[0] is checked against Step_1, Data_1 and
    // TEXT 1.
    const std::string n = std::to_string(i + 1);
    // A move from row 9, column 1 to row 7, column 2 must read "9,1,7,2", without spaces.
    const std::string step = Four(p.from.row, p.from.column, p.to.row, p.to.column);
    const std::string data = Four(p.from.side, p.from.type, p.to.side, p.to.type);
    if (value("DATA", "Step_" + n) != step) return where + "Step_" + n + " is " + value("DATA", "Step_" + n) + ", not " + step;
    if (value("DATA", "Data_" + n) != data) return where + "Data_" + n + " is " + value("DATA", "Data_" + n) + ", not " + data;
    const std::string text = platform::text::GbkToUtf8(value("TEXT", n));
    if (text != p.notation) return where + "TEXT " + n + " is " + text + ", not " + p.notation;
  }
  return {};
}

}  // namespace dravo_table

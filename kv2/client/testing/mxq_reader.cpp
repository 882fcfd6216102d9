/*
 * Reads a game record in two stages. ParseMxqText cuts the bytes into sections and keys without
 * judging their meaning, and ReadMxqGame then looks the keys up by name, checks them and fills the
 * game. ReadMxqFile just loads a file and passes its bytes to the first stage. A failure at either
 * stage returns nullopt and puts a message in the caller's error string if there is one; on
 * success that string is left untouched.
 */
#include "kv2/client/testing/mxq_reader.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "platform/text/gbk.h"

namespace kv2::testing {

namespace {

// Callers may pass a null error when they don't want the reason.
bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Strips spaces and tabs; a closing CR is taken off by the caller beforehand. The result is a view
// into the same bytes.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The whole text has to be one number that fits an int, so "12x", " 12" and "+12" are refused.
// After a refusal out may still have changed: "12x" leaves 12 in it.
bool ParseInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// "a,b,c,d"
bool ParseFour(std::string_view text, int (&out)[4]) {
  // The first three numbers end at a comma and the fourth takes all that is left. So "1,2,3" fails
  // for want of a third comma, and "1,2,3,4,5" fails because the last piece is "4,5".
  for (int i = 0; i < 4; ++i) {
    const size_t comma = i < 3 ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return false;
    if (!ParseInt(text.substr(0, comma), out[i])) return false;
    text = i < 3 ? text.substr(comma + 1) : std::string_view();
  }
  return true;
}

}  // namespace

const MxqSection* MxqFile::Section(std::string_view name) const {
  for (const MxqSection& s : sections) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// Goes on to the next section of the same name when the key is not in the first, whereas Section
// stops at the first one.
std::optional<std::string> MxqFile::Value(std::string_view section, std::string_view key) const {
  for (const MxqSection& s : sections) {
    if (s.name != section) continue;
    for (const auto& [k, v] : s.keys) {
      if (k == key) return v;
    }
  }
  return std::nullopt;
}

// Adds up over all sections of the name, so a key repeated in a second section of that name counts
// as a duplicate too.
size_t MxqFile::Count(std::string_view section, std::string_view key) const {
  size_t n = 0;
  for (const MxqSection& s : sections) {
    if (s.name != section) continue;
    for (const auto& entry : s.keys) n += entry.first == key ? 1 : 0;
  }
  return n;
}

std::optional<MxqFile> ParseMxqText(std::string_view bytes, std::string* error) {
  MxqFile file;
  int lineNumber = 0;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    // On a last line without a line feed end is npos, and substr then takes everything that
    // remains.
    std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    // Counted before blank lines and comments are skipped, so messages give the line's place in
    // the file.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(line);
    if (line.empty() || line.front() == ';') continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (line.front() == '[') {
      if (line.back() != ']' || line.size() < 2) {
        Fail(error, where + "unclosed section name");
        return std::nullopt;
      }
      // A repeated name opens a new entry rather than joining the earlier one, which keeps the
      // file order. "[]" is accepted as a section with an empty name.
      file.sections.push_back({std::string(line.substr(1, line.size() - 2)), {}});
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      Fail(error, where + "neither a section nor a key");
      return std::nullopt;
    }
    if (file.sections.empty()) {
      Fail(error, where + "a key before any section");
      return std::nullopt;
    }
    // "a = b=c" gives the key "a" and the value "b=c"; an empty value is kept as an empty string.
    file.sections.back().keys.emplace_back(std::string(Trim(line.substr(0, eq))),
                                           std::string(Trim(line.substr(eq + 1))));
  }
  return file;
}

std::optional<MxqFile> ReadMxqFile(const std::filesystem::path& linuxPath, std::string* error) {
  // Binary mode hands the bytes over unchanged, so line ends are dealt with in ParseMxqText alone.
  std::ifstream in(linuxPath, std::ios::binary);
  if (!in) {
    Fail(error, "cannot open " + linuxPath.string());
    return std::nullopt;
  }
  // The extra parentheses stop the compiler from reading this as a function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseMxqText(bytes, error);
}

std::optional<MxqGame> ReadMxqGame(const MxqFile& file, std::string* error) {
  const MxqSection* data = file.Section("DATA");
  if (data == nullptr) {
    Fail(error, "no DATA section");
    return std::nullopt;
  }
  MxqGame game;
  for (const auto& entry : data->keys) game.dataKeys.push_back(entry.first);

  std::string why;
  auto text = [&](const std::string& key) {
    return file.Value("TEXT", key).value_or("");
  };
  // Demands exactly one occurrence, so a duplicate is an error rather than a silent choice of the
  // first. The count of 1 also guarantees that Value has something to dereference.
  auto get = [&](const std::string& key, std::string& out) {
    const size_t n = file.Count("DATA", key);
    if (n != 1) {
      why = n == 0 ? "missing DATA key " + key : "DATA key " + key + " appears " +
                                                     std::to_string(n) + " times";
      return false;
    }
    out = *file.Value("DATA", key);
    return true;
  };
  auto number = [&](const std::string& key, int& out) {
    std::string value;
    if (!get(key, value)) return false;
    if (!ParseInt(value, out)) {
      why = "DATA key " + key + " is not a number: " + value;
      return false;
    }
    return true;
  };
  auto player = [&](const char* colour, const std::string& textName, const std::string& textRank,
                    MxqPlayer& p) {
    const std::string c = colour;
    p.textName = text(textName);
    p.textRank = text(textRank);
    return get(c + "_Name", p.name) && get(c + "_Rank", p.rank) && get(c + "_Img", p.image) &&
           get(c + "_Score", p.score);
  };
  int steps = 0;
  // The chain stops at the first failure, so why describes the earliest key that went wrong.
  bool ok = get("DATE", game.date) && number("FIRST", game.first) && number("SELF", game.self) &&
            player("Red", GBK_TEXT("红方姓名"), GBK_TEXT("红方等级"), game.red) &&
            player("Black", GBK_TEXT("黑方姓名"), GBK_TEXT("黑方等级"), game.black) &&
            number("RESULT", game.result) && number("RESULT_RED", game.resultRed) &&
            number("RESULT_BLACK", game.resultBlack) && number("GAME_TIME", game.gameTime) &&
            number("STEP_TIME", game.stepTime) && number("LIMIT_TIME", game.limitTime) &&
            number("STEPS", steps);
  // Checked before the loop, so a damaged count cannot drive a huge number of lookups.
  if (ok && (steps < 0 || steps > 10000)) {
    why = "STEPS out of range: " + std::to_string(steps);
    ok = false;
  }
  // Moves are numbered from 1. A failed move is still appended, but the loop then ends and the
  // whole game is dropped below.
  for (int i = 1; ok && i <= steps; ++i) {
    MxqMove move;
    const std::string n = std::to_string(i);
    std::string step, pieces;
    ok = get("Step_" + n, step) && get("Data_" + n, pieces) && number("Time_" + n, move.seconds);
    // Tests ok first, so a missing key's message is not overwritten by this one.
    if (ok && (!ParseFour(step, move.step) || !ParseFour(pieces, move.data))) {
      why = "move " + n + " does not hold four numbers";
      ok = false;
    }
    move.text = text(n);
    game.moves.push_back(std::move(move));
  }
  if (!ok) {
    Fail(error, why);
    return std::nullopt;
  }
  return game;
}

}  // namespace kv2::testing

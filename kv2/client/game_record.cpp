/*
 * Turns the facts of one game into an ordered list of section, key and value, and saves that list
 * as an ini file. BuildGameRecord works from its argument alone and touches neither clock nor
 * disk, which is why the date arrives inside the facts. WriteGameRecordFile puts the list into a
 * temporary file key by key and moves it over the target as its last step.
 */
#include "kv2/client/game_record.h"

#include <cmath>
#include <string_view>

#include "kv2/client/client_paths.h"
#include "kv2/client/move_notation.h"
#include "platform/clock/clock.h"
#include "platform/files/file_api.h"
#include "platform/files/profile_api.h"
#include "platform/text/gbk.h"

namespace {

// A rule clock in whole seconds, truncated toward zero; a value that is not a number reads 0.
int WholeSeconds(float seconds) {
  // Infinity fails this test too and reads 0, while a huge finite value such as 1e10 is capped
  // below.
  if (!std::isfinite(seconds)) return 0;
  // Converting a float outside the int range is undefined. 2147483520 is the largest float below
  // 2^31, so from there on the limit is returned directly.
  if (seconds >= 2147483520.0f) return 2147483647;
  if (seconds <= -2147483520.0f) return -2147483647;
  return static_cast<int>(seconds);
}

// Player texts come from other users: a line break would add keys to the file.
std::string OneLine(std::string text) {
  // A NUL would also cut the value short, because the profile call takes C strings.
  for (char& c : text) {
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  }
  return text;
}

std::string Decimal(int value) { return std::to_string(value); }

// Per-side codes that go with a result the server announced.
void ServerResultCodes(int serverResult, int codes[3]) {
  // The winner's slot gets 9 and the loser's 6: server result 2 gives 2, 6, 9. The last branch is
  // the draw, as the caller passes only 1 to 3.
  codes[0] = serverResult;
  if (serverResult == SIDE_RED) {
    codes[1] = 9, codes[2] = 6;
  } else if (serverResult == SIDE_BLACK) {
    codes[1] = 6, codes[2] = 9;
  } else {
    codes[1] = codes[2] = 3;
  }
}

}  // namespace

std::string RecordDateText() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return FormatString(32, "%04d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour,
                      t.wMinute, t.wSecond);
}

std::vector<RecordEntry> BuildGameRecord(const GameRecordFacts& facts) {
  std::vector<RecordEntry> out;
  auto data = [&](std::string key, std::string value) {
    out.push_back({"DATA", std::move(key), std::move(value)});
  };
  auto text = [&](const std::string& key, std::string value) {
    out.push_back({"TEXT", key, std::move(value)});
  };

  data("DATE", facts.date);
  text(GBK_TEXT("比赛日期"), facts.date);
  data("FIRST", Decimal(facts.state.firstSide));
  text(GBK_TEXT("先手"), GetSideName(facts.state.firstSide));
  data("SELF", Decimal(facts.ownSide));
  text(GBK_TEXT("本方颜色"), GetSideName(facts.ownSide));

  // Any own side other than red, SIDE_NONE included, puts the own player in the black slot.
  const bool ownRed = facts.ownSide == SIDE_RED;
  const RecordPlayer& red = ownRed ? facts.self : facts.opponent;
  const RecordPlayer& black = ownRed ? facts.opponent : facts.self;
  auto player = [&](const char* colour, const std::string& nameKey, const std::string& gradeKey,
                    const RecordPlayer& p) {
    const std::string c = colour;
    data(c + "_Name", OneLine(p.name));
    text(nameKey, OneLine(p.name));
    data(c + "_Rank", OneLine(p.grade));
    text(gradeKey, OneLine(p.grade));
    data(c + "_Img", OneLine(p.face));
    data(c + "_Score", OneLine(p.scoreText));
  };
  if (ownRed) {
    player("Red", GBK_TEXT("红方姓名"), GBK_TEXT("红方等级"), red);
    player("Black", GBK_TEXT("黑方姓名"), GBK_TEXT("黑方等级"), black);
  } else {
    player("Black", GBK_TEXT("黑方姓名"), GBK_TEXT("黑方等级"), black);
    player("Red", GBK_TEXT("红方姓名"), GBK_TEXT("红方等级"), red);
  }

  int codes[3] = {facts.result[0], facts.result[1], facts.result[2]};
  // Only the overall code decides. Side codes already present are then overwritten: 0, 0, 99 with
  // server result 1 becomes 1, 9, 6. A server result outside 1 to 3 changes nothing.
  if (codes[0] == 0 && facts.serverResult >= 1 && facts.serverResult <= 3) {
    ServerResultCodes(facts.serverResult, codes);
  }
  data("RESULT", Decimal(codes[0]));
  text(GBK_TEXT("比赛结果"), GetResultText(codes[0]));
  data("RESULT_RED", Decimal(codes[1]));
  text(GBK_TEXT("红方结果"), GetResultText(codes[1]));
  data("RESULT_BLACK", Decimal(codes[2]));
  text(GBK_TEXT("黑方结果"), GetResultText(codes[2]));

  const int gameTime = WholeSeconds(facts.state.clocks[CLOCK_GAME]);
  const int stepTime = WholeSeconds(facts.state.clocks[CLOCK_STEP]);
  const int limitTime = WholeSeconds(facts.state.clocks[CLOCK_LIMIT]);
  data("GAME_TIME", Decimal(gameTime));
  text(GBK_TEXT("局时（秒）"), Decimal(gameTime));
  data("STEP_TIME", Decimal(stepTime));
  text(GBK_TEXT("步时（秒）"), Decimal(stepTime));
  data("LIMIT_TIME", Decimal(limitTime));
  text(GBK_TEXT("读秒（秒）"), Decimal(limitTime));
  const int steps = static_cast<int>(facts.state.moves.size());
  data("STEPS", Decimal(steps));
  text(GBK_TEXT("总步数"), Decimal(steps));

  for (int i = 1; i <= steps; ++i) {
    const MoveRecord& m = facts.state.moves[static_cast<size_t>(i - 1)];
    // Side and type are written as signed bytes, so 0xFF appears as -1.
    auto s = [](uint8_t byte) { return static_cast<int>(static_cast<int8_t>(byte)); };
    data("Step_" + Decimal(i), FormatString(32, "%d,%d,%d,%d", m.from.row, m.from.column,
                                            m.to.row, m.to.column));
    data("Data_" + Decimal(i), FormatString(32, "%d,%d,%d,%d", s(m.from.side), s(m.from.type),
                                            s(m.to.side), s(m.to.type)));
    data("Time_" + Decimal(i), Decimal(static_cast<int>(m.elapsedSeconds)));
    out.push_back({"TEXT", Decimal(i), FormatMoveText(m.from, m.to, 0)});
  }
  return out;
}

namespace {

// The folder part of a Windows name, with its trailing separator; "." for a bare name.
std::string FolderOf(std::string_view path) {
  const size_t cut = path.find_last_of("\\/");
  if (cut == std::string_view::npos) return ".\\";
  return std::string(path.substr(0, cut + 1));
}

}  // namespace

bool WriteGameRecordFile(const char* path, const GameRecordFacts& facts) {
  if (path == nullptr || *path == '\0') return false;
  // Renaming over a file ignores its permission, so a read-only target is refused here.
  if (PathFileExistsA(path)) {
    // A target whose attributes cannot be read is refused like a read-only one, and so is a
    // folder.
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
      return false;
    }
  }
  char temporary[MAX_PATH] = {};
  // The temporary file lies in the target's folder because MoveFileExA, without its copy flag,
  // cannot move across volumes. This call already creates the file, so each failure from here on
  // must delete it.
  if (GetTempFileNameA(FolderOf(path).c_str(), "MXQ", 0, temporary) == 0) return false;
  for (const RecordEntry& entry : BuildGameRecord(facts)) {
    // Entries switch between DATA and TEXT, but each key joins its own section, so the file ends
    // up with two sections.
    if (!WritePrivateProfileStringA(entry.section, entry.key.c_str(), entry.value.c_str(),
                                    temporary)) {
      DeleteFileA(temporary);
      return false;
    }
  }
  if (!MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(temporary);
    return false;
  }
  return true;
}

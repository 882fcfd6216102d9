// The game record: which keys in which order, what each move and result writes, and the
// file replaced only by a complete new one (read back with the record reader).
#include "kv2/client/game_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kv2/client/board_model.h"
#include "kv2/client/move_notation.h"
#include "kv2/client/testing/fake_tick.h"
#include "kv2/client/testing/mxq_reader.h"
#include "platform/files/path_map.h"
#include "platform/text/gbk.h"

namespace {

namespace fs = std::filesystem;
using kv2::testing::MxqFile;
using kv2::testing::ReadMxqFile;
using kv2::testing::ReadMxqGame;

// The literals here are UTF-8 while the record holds GBK, so expected texts are converted before
// comparing.
std::string G(const char* utf8) { return platform::text::Utf8ToGbk(utf8); }

// Three moves: a capture (red cannon takes the horse), a quiet reply, a quiet move.
GameRecordFacts ThreeMoveGame() {
  // Time moves only when the test advances it, so the seconds per move are exact: 4000, 2000 and
  // 7000 ms are later expected as 4, 2 and 7.
  kv2::testing::FakeTick tick;
  CBoardModel board;
  board.NewGame(SIDE_RED, 600.9f, 60, 30);
  tick.Advance(4000);
  EXPECT_EQ(board.MakeMove(7, 1, 0, 1), MOVE_CAPTURE);
  tick.Advance(2000);
  // This reply captures as well: the black chariot on 0,0 takes the cannon that has just landed on
  // 0,1.
  EXPECT_EQ(board.MakeMove(0, 0, 0, 1), MOVE_CAPTURE);
  tick.Advance(7000);
  EXPECT_EQ(board.MakeMove(7, 7, 7, 4), MOVE_QUIET);
  GameRecordFacts facts;
  facts.state = board.GetGameState();
  facts.ownSide = SIDE_RED;
  facts.self = {"alice", G("九段"), "share\\face\\3.bmp", G("积分：1500")};
  facts.opponent = {"bob", G("一段"), "share\\face\\7.bmp", G("积分：900")};
  facts.date = "2011-09-01 20:15:03";
  return facts;
}

// Keeps the order of the entries and any repeated key, so callers can check positions as well as
// presence.
std::vector<std::string> KeysOf(const std::vector<RecordEntry>& entries, const char* section) {
  std::vector<std::string> keys;
  for (const RecordEntry& e : entries) {
    if (std::string(e.section) == section) keys.push_back(e.key);
  }
  return keys;
}

// Searches both sections and returns the first match. That works because the DATA keys are ASCII
// names and the TEXT keys are Chinese or bare numbers. The marker tells an absent key from one
// with an empty value.
std::string ValueOf(const std::vector<RecordEntry>& entries, const std::string& key) {
  for (const RecordEntry& e : entries) {
    if (e.key == key) return e.value;
  }
  return "<missing>";
}

TEST(GameRecord, KeysFollowTheirTwinsAndMovesComeLast) {
  GameRecordFacts facts = ThreeMoveGame();
  // One move is enough to show the per-move order and keeps the expected list short.
  facts.state.moves.resize(1);
  const std::vector<RecordEntry> entries = BuildGameRecord(facts);
  std::vector<std::string> order;
  for (const RecordEntry& e : entries) order.push_back(std::string(e.section) + "/" + e.key);
  // The Img and Score keys have no TEXT twin, so two DATA keys stand together at the end of each
  // player's block.
  const std::vector<std::string> expected = {
      "DATA/DATE", "TEXT/" + G("比赛日期"), "DATA/FIRST", "TEXT/" + G("先手"), "DATA/SELF",
      "TEXT/" + G("本方颜色"), "DATA/Red_Name", "TEXT/" + G("红方姓名"), "DATA/Red_Rank",
      "TEXT/" + G("红方等级"), "DATA/Red_Img", "DATA/Red_Score", "DATA/Black_Name",
      "TEXT/" + G("黑方姓名"), "DATA/Black_Rank", "TEXT/" + G("黑方等级"), "DATA/Black_Img",
      "DATA/Black_Score", "DATA/RESULT", "TEXT/" + G("比赛结果"), "DATA/RESULT_RED",
      "TEXT/" + G("红方结果"), "DATA/RESULT_BLACK", "TEXT/" + G("黑方结果"), "DATA/GAME_TIME",
      "TEXT/" + G("局时（秒）"), "DATA/STEP_TIME", "TEXT/" + G("步时（秒）"), "DATA/LIMIT_TIME",
      "TEXT/" + G("读秒（秒）"), "DATA/STEPS", "TEXT/" + G("总步数"), "DATA/Step_1",
      "DATA/Data_1", "DATA/Time_1", "TEXT/1"};
  EXPECT_EQ(order, expected);
}

TEST(GameRecord, TheOwnColourComesFirstAndHoldsTheOwnPlayer) {
  struct Case {
    int ownSide;
    const char* firstKey;
    const char* redName;
    const char* blackName;
  };
  // SIDE_NONE expects the same as SIDE_BLACK, because the builder asks only whether the own side
  // is red.
  for (const Case& c : {Case{SIDE_RED, "Red_Name", "alice", "bob"},
                        Case{SIDE_BLACK, "Black_Name", "bob", "alice"},
                        Case{SIDE_NONE, "Black_Name", "bob", "alice"}}) {
    SCOPED_TRACE(c.ownSide);
    GameRecordFacts facts = ThreeMoveGame();
    facts.ownSide = c.ownSide;
    const auto entries = BuildGameRecord(facts);
    const auto data = KeysOf(entries, "DATA");
    ASSERT_GT(data.size(), 3u);
    // DATE, FIRST and SELF fill places 0 to 2, so place 3 is the first player key.
    EXPECT_EQ(data[3], c.firstKey);
    EXPECT_EQ(ValueOf(entries, "Red_Name"), c.redName);
    EXPECT_EQ(ValueOf(entries, "Black_Name"), c.blackName);
    EXPECT_EQ(ValueOf(entries, G("红方姓名")), c.redName);
    EXPECT_EQ(ValueOf(entries, "SELF"), std::to_string(c.ownSide));
    EXPECT_EQ(ValueOf(entries, G("本方颜色")), GetSideName(c.ownSide));
  }
}

TEST(GameRecord, MovesWriteCellsCapturedPieceSecondsAndNotation) {
  const GameRecordFacts facts = ThreeMoveGame();
  const auto entries = BuildGameRecord(facts);
  EXPECT_EQ(ValueOf(entries, "STEPS"), "3");
  EXPECT_EQ(ValueOf(entries, "Step_1"), "7,1,0,1");
  // The numbers are side and type on the starting cell, then side and type on the target cell,
  // both as they stood before the move.
  EXPECT_EQ(ValueOf(entries, "Data_1"), "1,6,2,3");  // red cannon takes black horse
  EXPECT_EQ(ValueOf(entries, "Time_1"), "4");
  EXPECT_EQ(ValueOf(entries, "Data_2"), "2,2,1,6");  // black chariot takes the cannon
  EXPECT_EQ(ValueOf(entries, "Time_2"), "2");
  EXPECT_EQ(ValueOf(entries, "Step_3"), "7,7,7,4");
  EXPECT_EQ(ValueOf(entries, "Data_3"), "1,6,0,0");  // quiet: nothing captured
  EXPECT_EQ(ValueOf(entries, "Time_3"), "7");
  for (int i = 0; i < 3; ++i) {
    const MoveRecord& m = facts.state.moves[static_cast<size_t>(i)];
    EXPECT_EQ(ValueOf(entries, std::to_string(i + 1)), FormatMoveText(m.from, m.to, 0));
  }
  // Red counts files from its own right, so column 7 is file 9 - 7 = 2 and column 4 is file 9 - 4
  // = 5: the cannon goes across from two to five.
  EXPECT_EQ(ValueOf(entries, "3"), G("炮二平五"));
}

TEST(GameRecord, AGameOfNoMovesWritesNoMoveKeys) {
  GameRecordFacts facts = ThreeMoveGame();
  facts.state.moves.clear();
  const auto entries = BuildGameRecord(facts);
  // The count is still written when it is zero. The last key of each section then shows that
  // nothing follows it.
  EXPECT_EQ(ValueOf(entries, "STEPS"), "0");
  EXPECT_EQ(KeysOf(entries, "DATA").back(), "STEPS");
  EXPECT_EQ(KeysOf(entries, "TEXT").back(), G("总步数"));
}

TEST(GameRecord, RuleTimesAreWholeSecondsTruncated) {
  struct Case {
    float seconds;
    const char* written;
  };
  // 59.99 gives 59, so the value is cut and not rounded. Infinity gives 0, but the finite 1e10
  // gives the largest int.
  for (const Case& c : {Case{600.9f, "600"}, Case{59.99f, "59"}, Case{0.0f, "0"},
                        Case{std::nanf(""), "0"}, Case{INFINITY, "0"},
                        Case{1e10f, "2147483647"}}) {
    SCOPED_TRACE(c.seconds);
    GameRecordFacts facts = ThreeMoveGame();
    facts.state.clocks[CLOCK_GAME] = c.seconds;
    // The other two clocks keep fixed values, which shows that an odd game time does not spill
    // into them.
    facts.state.clocks[CLOCK_STEP] = 61.5f;
    facts.state.clocks[CLOCK_LIMIT] = 30.2f;
    const auto entries = BuildGameRecord(facts);
    EXPECT_EQ(ValueOf(entries, "GAME_TIME"), c.written);
    EXPECT_EQ(ValueOf(entries, G("局时（秒）")), c.written);
    EXPECT_EQ(ValueOf(entries, "STEP_TIME"), "61");
    EXPECT_EQ(ValueOf(entries, "LIMIT_TIME"), "30");
  }
}

TEST(GameRecord, TheServersResultStandsInWhenTheBoardHasNone) {
  struct Case {
    int board[3];
    int server;
    int written[3];
  };
  // Each row is the board's codes, the server's result and the codes expected in the file. The
  // mark 99 appears twice: it is replaced when the server has a result and kept when it has none.
  const Case cases[] = {
      {{0, 0, 0}, 0, {0, 0, 0}},     // no result anywhere
      {{0, 0, 99}, 1, {1, 9, 6}},    // red wins (black resigned while in check)
      {{0, 0, 0}, 2, {2, 6, 9}},     // black wins
      {{0, 0, 0}, 3, {3, 3, 3}},     // agreed draw
      {{0, 99, 0}, 0, {0, 99, 0}},   // still playing: the check mark is written as it is
      {{1, 10, 7}, 2, {1, 10, 7}},   // the board's own result (a time-out) holds
      {{0, 0, 0}, 5, {0, 0, 0}},     // the opponent left: no result
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    GameRecordFacts facts = ThreeMoveGame();
    // The board's codes are set directly, so combinations can be tried without playing a game to
    // reach them.
    std::copy(std::begin(c.board), std::end(c.board), facts.result);
    facts.serverResult = c.server;
    const auto entries = BuildGameRecord(facts);
    EXPECT_EQ(ValueOf(entries, "RESULT"), std::to_string(c.written[0]));
    EXPECT_EQ(ValueOf(entries, "RESULT_RED"), std::to_string(c.written[1]));
    EXPECT_EQ(ValueOf(entries, "RESULT_BLACK"), std::to_string(c.written[2]));
    EXPECT_EQ(ValueOf(entries, G("比赛结果")), GetResultText(c.written[0]));
    EXPECT_EQ(ValueOf(entries, G("红方结果")), GetResultText(c.written[1]));
  }
}

// A folder of its own for each test, removed afterwards.
class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This must be a writable array, because mkdtemp replaces the X characters in place with the
    // name of the folder it creates.
    char pattern[] = "/tmp/kv2-record-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    // The error_code overloads do not throw, so a failed cleanup cannot end the run. Owner rights
    // are restored first, as a folder without them could not be emptied.
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir, ec);
  }
  // The writer takes Windows names while the tests work with local paths, so each target passes
  // through this conversion.
  std::string Win(const fs::path& p) const { return platform::files::ToWindowsName(p.string()); }
  static std::string Contents(const fs::path& p) {
    // Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  size_t FilesIn(const fs::path& folder) const {
    size_t n = 0;
    // Counts folder entries of every kind, subfolders included, without descending into them.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
    return n;
  }
  fs::path dir;
};

TEST_F(RecordFileTest, ReadsBackAsWritten) {
  const GameRecordFacts facts = ThreeMoveGame();
  const fs::path file = dir / "game.mxq";
  ASSERT_TRUE(WriteGameRecordFile(Win(file).c_str(), facts));
  std::string error;
  auto parsed = ReadMxqFile(file, &error);
  ASSERT_TRUE(parsed) << error;
  auto game = ReadMxqGame(*parsed, &error);
  ASSERT_TRUE(game) << error;
  EXPECT_EQ(game->date, facts.date);
  EXPECT_EQ(game->red.name, "alice");
  EXPECT_EQ(game->red.score, G("积分：1500"));
  EXPECT_EQ(game->black.image, "share\\face\\7.bmp");
  // The game was set up with 600.9 seconds, and the record keeps whole seconds only.
  EXPECT_EQ(game->gameTime, 600);
  ASSERT_EQ(game->moves.size(), 3u);
  // Move 1 was written as step 7,1,0,1 and data 1,6,2,3, so index 3 is the target column in one
  // and the captured piece's type in the other.
  EXPECT_EQ(game->moves[0].step[3], 1);
  EXPECT_EQ(game->moves[0].data[3], PIECE_HORSE);
  EXPECT_EQ(game->moves[2].text, G("炮二平五"));
  ASSERT_EQ(parsed->sections.size(), 2u);
  EXPECT_EQ(parsed->sections[0].name, "DATA");
  EXPECT_EQ(parsed->sections[1].name, "TEXT");
  EXPECT_EQ(FilesIn(dir), 1u) << "no temporary file is left beside the record";
}

TEST_F(RecordFileTest, ANameWithLineBreaksCannotAddKeys) {
  GameRecordFacts facts = ThreeMoveGame();
  // Written unchanged, this name would start a new line that reads as a second RESULT key.
  facts.opponent.name = "\r\nRESULT=2";
  // The explicit length of 5 keeps the part after the NUL; built from the literal alone, the
  // string would stop at "a\nb".
  facts.opponent.grade = std::string("a\nb\0c", 5);
  const fs::path file = dir / "game.mxq";
  ASSERT_TRUE(WriteGameRecordFile(Win(file).c_str(), facts));
  auto parsed = ReadMxqFile(file);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Count("DATA", "RESULT"), 1u);
  // The facts carry no result, so 0 is the genuine value and 2 could only have come from the name.
  EXPECT_EQ(parsed->Value("DATA", "RESULT"), "0");
  EXPECT_EQ(parsed->Value("DATA", "Black_Name"), "RESULT=2");  // blanks trimmed by the reader
  EXPECT_EQ(parsed->Value("DATA", "Black_Rank"), "a b c");
}

TEST_F(RecordFileTest, ReplacesAWritableFileWhole) {
  const fs::path file = dir / "game.mxq";
  // Profile writes made straight into this file would leave OLD in place. Its absence afterwards
  // shows that the file was replaced and not merged.
  std::ofstream(file) << "[DATA]\nOLD=1\n";
  ASSERT_TRUE(WriteGameRecordFile(Win(file).c_str(), ThreeMoveGame()));
  auto parsed = ReadMxqFile(file);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->Count("DATA", "OLD"), 0u);
  EXPECT_EQ(parsed->Value("DATA", "STEPS"), "3");
}

TEST_F(RecordFileTest, AFailedSaveLeavesWhatWasThere) {
  const std::string old = "[DATA]\nSTEPS=7\n";
  struct Case {
    const char* what;
    fs::path target;
    bool readOnlyTarget;
  };
  // This plain file serves as the parent in the third case, where no temporary file can be created
  // beneath it.
  std::ofstream(dir / "not-a-folder") << "x";
  const Case cases[] = {
      {"read-only target", dir / "kept.mxq", true},
      {"missing folder", dir / "missing" / "game.mxq", false},
      {"folder is a file", dir / "not-a-folder" / "game.mxq", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.readOnlyTarget) {
      std::ofstream(c.target) << old;
      fs::permissions(c.target, fs::perms::owner_read);
    }
    // Counted after the setup, so the old target is included. An equal count after the failed save
    // means that no temporary file stayed behind.
    const size_t before = FilesIn(dir);
    EXPECT_FALSE(WriteGameRecordFile(Win(c.target).c_str(), ThreeMoveGame()));
    EXPECT_EQ(FilesIn(dir), before);
    if (c.readOnlyTarget) {
      EXPECT_EQ(Contents(c.target), old);
    }
  }
}

TEST_F(RecordFileTest, AnEmptyOrMissingPathIsRefused) {
  // Null and empty are separate cases: the writer tests the pointer before it looks at the first
  // character.
  EXPECT_FALSE(WriteGameRecordFile(nullptr, ThreeMoveGame()));
  EXPECT_FALSE(WriteGameRecordFile("", ThreeMoveGame()));
}

}  // namespace

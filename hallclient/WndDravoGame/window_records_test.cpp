// Records through the window's dialogs: saving to a new file, a save or load that fails is
// told, and dravo-hall's replay of a loaded record (300 moves, the run timer, its ends, an
// empty record, a second record after the first).
#include <gtest/gtest.h>

#include <fstream>

#include "hallclient/Common/Dravo_Logic/xq_record.h"
#include "hallclient/WndDravoGame/testing/window_table.h"
#include "platform/testing/message_box_script.h"
#include "platform/testing/ui_driver.h"
#include "platform/text/gbk.h"

namespace hallclient::wnd::testing {
namespace {

using platform::testing::FileDialogScript;
using platform::testing::MessageBoxScript;

// `n` moves of the two left knights going out and back, as a record file.
void WriteKnightsRecord(const std::filesystem::path& path, int n) {
  const XqMoveRecord out[4] = {{1, 9, 2, 7, 0}, {1, 0, 2, 2, 0}, {2, 7, 1, 9, 0}, {2, 2, 1, 0, 0}};
  std::vector<XqMoveRecord> moves;
  for (int i = 0; i < n; ++i) moves.push_back(out[i % 4]);
  const std::vector<uint8_t> bytes = EncodeXqRecord(moves);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

class WindowRecords : public ::testing::TestWithParam<Build> {};

TEST_P(WindowRecords, SavingMakesANewFileAndAFailedSaveIsTold) {
  WindowTable t({GetParam()});
  ASSERT_TRUE(t.Opened());
  t.Begin();
  t.ClickSquare(7, 7);
  t.ClickSquare(4, 7);
  t.Relay(7, 0, 6, 2);
  MessageBoxScript boxes;
  FileDialogScript files;
  files.Choose((t.Dir() / "new.xq").string());
  t.Press(107);
  const auto saved = std::filesystem::path(t.Dir() / "new.xq");
  ASSERT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(std::filesystem::file_size(saved), 12u + 5u * 2u);
  EXPECT_TRUE(boxes.Shown().empty());
  // A folder where the file should be: the save fails and the player hears of it.
  std::filesystem::create_directory(t.Dir() / "taken.xq");
  files.Choose((t.Dir() / "taken.xq").string());
  t.Press(107);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, GBK_TEXT("棋谱保存失败！"));
}

TEST_P(WindowRecords, AGameEndOffersItsRecord) {
  WindowTable t({GetParam()});
  ASSERT_TRUE(t.Opened());
  t.Begin();
  t.Relay(7, 7, 4, 7);
  MessageBoxScript boxes;
  if (!t.Hall()) boxes.Answer(IDOK);     // dravo-pellum shows the result first
  boxes.Answer(t.Hall() ? IDOK : IDYES);  // 是否保存棋谱？ yes
  FileDialogScript files;
  files.Choose((t.Dir() / "game.xq").string());
  t.GameEnd(1, 2);
  EXPECT_TRUE(std::filesystem::exists(t.Dir() / "game.xq"));
}

class WindowReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_T.Opened());
    m_T.Press(104);  // 打谱
  }
  void Load(const std::string& name) {
    FileDialogScript files;
    files.Choose((m_T.Dir() / name).string());
    m_T.Press(106);
  }
  WindowTable m_T{{Build::Hall}};
};

TEST_F(WindowReplay, ThreeHundredMovesStepRunAndStopAtTheEnd) {
  WriteKnightsRecord(m_T.Dir() / "long.xq", 300);
  Load("long.xq");
  ASSERT_EQ(m_T.ListRows().size(), 300u);
  EXPECT_EQ(m_T.ListRows()[0], "红   1 - 马八进七");
  EXPECT_EQ(m_T.ListSelection(), 299);
  m_T.Press(108);  // to the start: after the first move
  EXPECT_EQ(m_T.ListSelection(), 0);
  m_T.Press(109);  // back from the first: nothing
  EXPECT_EQ(m_T.ListSelection(), 0);
  m_T.Press(111);
  EXPECT_EQ(m_T.ListSelection(), 1);
  m_T.Press(110);  // run: a move a second
  m_T.Advance(10000);
  EXPECT_EQ(m_T.ListSelection(), 11);
  m_T.Advance(300000);
  EXPECT_EQ(m_T.ListSelection(), 299);
  m_T.Press(111);  // forward at the last move: nothing
  EXPECT_EQ(m_T.ListSelection(), 299);
  // The run stopped by itself: going back and waiting moves nothing.
  m_T.Press(108);
  m_T.Advance(5000);
  EXPECT_EQ(m_T.ListSelection(), 0);
}

TEST_F(WindowReplay, AnEmptyRecordStopsTheReplay) {
  WriteKnightsRecord(m_T.Dir() / "empty.xq", 0);
  Load("empty.xq");
  EXPECT_TRUE(m_T.ListRows().empty());
  m_T.Press(108);
  m_T.Press(110);
  m_T.Advance(5000);
  m_T.Press(111);
  EXPECT_TRUE(m_T.ListRows().empty());
  EXPECT_LT(m_T.ListSelection(), 0);
}

TEST_F(WindowReplay, ABadRecordIsToldAndASecondLoadFollowsTheFirst) {
  std::ofstream(m_T.Dir() / "bad.xq") << "not a record";
  MessageBoxScript boxes;
  Load("bad.xq");
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, GBK_TEXT("棋谱读取失败！"));
  EXPECT_TRUE(m_T.ListRows().empty());
  // The notation of a second record is appended to the first's until 开始 empties the list.
  WriteKnightsRecord(m_T.Dir() / "a.xq", 4);
  WriteKnightsRecord(m_T.Dir() / "b.xq", 2);
  Load("a.xq");
  Load("b.xq");
  const auto rows = m_T.ListRows();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[4], "红   3 - 马八进七");
  m_T.Press(100);
  EXPECT_TRUE(m_T.ListRows().empty());
}

// A game that begins while a record is shown brings the list back to the game's own moves.
TEST_F(WindowReplay, AGameBeginningShowsItsOwnMovesAgain) {
  WriteKnightsRecord(m_T.Dir() / "a.xq", 4);
  Load("a.xq");
  ASSERT_EQ(m_T.ListRows().size(), 4u);
  m_T.Begin();
  EXPECT_TRUE(m_T.ListRows().empty());
  m_T.ClickSquare(7, 7);
  m_T.ClickSquare(4, 7);
  m_T.Relay(7, 0, 6, 2);
  EXPECT_EQ(m_T.ListRows(), (std::vector<std::string>{"红   1 - 炮二平五", "黑   1 - 马８进７"}));
}

INSTANTIATE_TEST_SUITE_P(Builds, WindowRecords, ::testing::Values(Build::Hall, Build::Pellum),
                         [](const auto& i) { return std::string(FlavourOf(i.param).name); });

}  // namespace
}  // namespace hallclient::wnd::testing

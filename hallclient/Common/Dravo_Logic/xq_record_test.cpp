/*
 * Exercises the record codec and the file functions built on it: exact bytes, refused input,
 * tolerated input, file errors and path names. The fixture gives each test a directory of its own
 * and removes it afterwards. Its Read and Write helpers use standard streams, so the bytes on disk
 * are produced and inspected independently of the code under test.
 */
#include "hallclient/Common/Dravo_Logic/xq_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "hallclient/Common/Dravo_Logic/dravo_logic.h"

namespace {

using hallclient::DecodeXqRecord;
using hallclient::EncodeXqRecord;

// Builds the twelve prefix bytes without the encoder, so an encoder mistake cannot also slip into
// the expected values. It accepts wrong lengths and counts, which the malformed rows need.
std::vector<uint8_t> Header(uint32_t length, uint32_t version, uint32_t count) {
  std::vector<uint8_t> out;
  for (uint32_t v : {length, version, count}) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  return out;
}

class XqRecordFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs that happen at the same time out of each other's
    // files.
    m_Dir = std::filesystem::temp_directory_path() /
            ("hallclient-xq-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_Dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_Dir); }
  std::string PathOf(const char* name) const { return (m_Dir / name).string(); }
  std::vector<uint8_t> Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  }
  void Write(const std::string& path, const std::vector<uint8_t>& bytes) const {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::path m_Dir;
};

TEST_F(XqRecordFile, ThreeMovesGiveTheExactTwentySevenBytes) {
  Dravo_Logic logic(hallclient::kHallFlavour);
  logic.MakeMove(7, 7, 4, 7);  // 炮二平五
  logic.MakeMove(7, 0, 6, 2);  // 马８进７
  logic.MakeMove(4, 7, 4, 3);  // the cannon takes the centre pawn
  const std::string path = PathOf("three.xq");
  ASSERT_TRUE(Dravo_Logic::SaveRecord(path, logic.m_MoveList));
  // Twelve prefix bytes plus three moves of five bytes make 27. The first two moves end in 0
  // because their target squares were empty; the third ends in 64 + 2, the code of the piece it
  // captured.
  const std::vector<uint8_t> want = {8, 0, 0, 0, 0x01, 0x10, 0, 0, 3, 0, 0, 0, 7,     7,
                                     4, 7, 0, 7, 0,    6,    2, 0, 4, 7, 4, 3, 64 + 2};
  EXPECT_EQ(Read(path), want);

  VArray<XqMoveRecord> loaded;
  ASSERT_TRUE(Dravo_Logic::LoadRecord(path, loaded));
  EXPECT_EQ(loaded.Snapshot(), logic.m_MoveList.Snapshot());
}

TEST_F(XqRecordFile, MalformedRecordsAreRefusedAndLeaveTheListAlone) {
  // A valid record of 17 bytes. The last row below drops its final byte, which leaves 4 after the
  // prefix; 4 / 5 = 0 moves is less than the promised 1.
  std::vector<uint8_t> oneMove = Header(8, 0x1001, 1);
  oneMove.insert(oneMove.end(), {1, 9, 2, 7, 0});
  struct Row {
    const char* name;
    std::vector<uint8_t> bytes;
  } rows[] = {
      {"empty", {}},
      {"short header", {8, 0, 0, 0, 1, 0x10}},
      {"header length 0", Header(0, 0x1001, 0)},
      {"header length 1000", Header(1000, 0x1001, 0)},
      {"count beyond the moves", Header(8, 0x1001, 2)},
      {"count 0xFFFFFFFF", Header(8, 0x1001, 0xFFFFFFFF)},
      {"a cut record", std::vector<uint8_t>(oneMove.begin(), oneMove.end() - 1)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = PathOf("bad.xq");
    Write(path, row.bytes);
    VArray<XqMoveRecord> list;
    // Assign starts by emptying the list, so finding this entry afterwards shows that the load
    // stopped before reaching it.
    list.Append({1, 2, 3, 4, 5});
    EXPECT_FALSE(Dravo_Logic::LoadRecord(path, list));
    EXPECT_EQ(list.Snapshot(), (std::vector<XqMoveRecord>{{1, 2, 3, 4, 5}}));
    std::string why;
    std::vector<XqMoveRecord> moves;
    // Called directly as well because LoadRecord does not pass the reason on. For the empty row
    // data() may be null, which the decoder refuses too.
    EXPECT_FALSE(DecodeXqRecord(row.bytes.data(), row.bytes.size(), moves, &why));
    EXPECT_FALSE(why.empty());
  }
}

TEST_F(XqRecordFile, VersionIsNotCheckedAndTrailingBytesAreIgnored) {
  // The record is 19 bytes long, and (19 - 12) / 5 = 1 still covers the one promised move, with
  // the two 0xEE bytes left over.
  std::vector<uint8_t> bytes = Header(8, 0x2222, 1);
  bytes.insert(bytes.end(), {1, 9, 2, 7, 0, 0xEE, 0xEE});
  std::vector<XqMoveRecord> moves;
  ASSERT_TRUE(DecodeXqRecord(bytes.data(), bytes.size(), moves));
  EXPECT_EQ(moves, (std::vector<XqMoveRecord>{{1, 9, 2, 7, 0}}));
  // An empty list still gives a complete header, with a count of 0.
  EXPECT_EQ(EncodeXqRecord({}), Header(8, 0x1001, 0));
}

TEST_F(XqRecordFile, FileErrorsAreReported) {
  VArray<XqMoveRecord> list;
  EXPECT_FALSE(Dravo_Logic::LoadRecord(PathOf("missing.xq"), list));
  EXPECT_FALSE(Dravo_Logic::SaveRecord(PathOf("no-such-dir/game.xq"), list));
  EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(XqRecordFile, GbkPathsReachTheFileSystemAsUtf8) {
  VArray<XqMoveRecord> list;
  list.Append({1, 9, 2, 7, 0});
  // "棋谱.xq" in GBK.
  const std::string gbkName = (m_Dir / "").string() + "\xC6\xE5\xC6\xD7.xq";
  ASSERT_TRUE(Dravo_Logic::SaveRecord(gbkName, list));
  // Looks for the UTF-8 name, so a file created under the raw GBK bytes would not satisfy this.
  EXPECT_TRUE(std::filesystem::exists(m_Dir / "棋谱.xq"));
  // Windows-style names from the file dialog: backslashes and any letter case.
  std::string windowsName = gbkName;
  for (char& c : windowsName) c = c == '/' ? '\\' : c;
  // Only the extension's letters change, so on a case-sensitive file system the load works only if
  // the lookup ignores case.
  windowsName.replace(windowsName.size() - 2, 2, "XQ");
  VArray<XqMoveRecord> back;
  ASSERT_TRUE(Dravo_Logic::LoadRecord(windowsName, back));
  EXPECT_EQ(back.Snapshot(), list.Snapshot());
}

}  // namespace

// The record file: its bytes, the reader's refusals, the file names and the text export.
#include "tolvic/record/record_file.h"

#include <gtest/gtest.h>

#include "platform/text/gbk.h"
#include "tolvic/board/board_core.h"

namespace tolvic {
namespace {

using Bytes = std::vector<uint8_t>;

// 炮二平五 马8进7 with red at the bottom, played on one board in free play.
CBoardCore TwoMoves() {
  // The side must be set before Reset. Each move is given as from file, from rank, to file, to
  // rank, and the expected 1 shows that the board took it, so the history holds two entries.
  CBoardCore board;
  board.m_OwnSide = 0;
  board.Reset();
  EXPECT_EQ(board.MakeLocalMove(7, 7, 4, 7), 1);
  EXPECT_EQ(board.MakeLocalMove(7, 0, 6, 2), 1);
  return board;
}

TEST(RecordFile, TheBytesOfAShortGame) {
  const CBoardCore board = TwoMoves();
  // After the side byte, each move is piece, captured, from file, to file, from rank, to rank,
  // check. The first reads as piece 2 taking nothing (0xFF) from file 7 to file 4, on rank 7 both
  // times.
  const Bytes golden = {0x00, 0x02, 0xFF, 0x07, 0x04, 0x07, 0x07, 0x00,
                        0x08, 0xFF, 0x07, 0x06, 0x00, 0x02, 0x00};
  EXPECT_EQ(EncodeRecord(board.m_OwnSide, board.m_History), golden);
  RecordGame read;
  ASSERT_EQ(DecodeRecord(golden, read), RecordRead::kRead);
  EXPECT_EQ(read.ownSide, 0);
  ASSERT_EQ(read.moves.size(), 2u);
  EXPECT_EQ(ReplayRecord(read), board.m_Board);
  // No moves: one byte, the start position with that side below.
  ASSERT_EQ(DecodeRecord(Bytes{1}, read), RecordRead::kRead);
  CBoardCore start;
  start.m_OwnSide = 1;
  start.Reset();
  EXPECT_EQ(read.ownSide, 1);
  // `read` still held the two moves of the game above, so this also shows that a good read
  // replaces the old content.
  EXPECT_TRUE(read.moves.empty());
  EXPECT_EQ(ReplayRecord(read), start.m_Board);
}

TEST(RecordFile, TheReaderRefusesWholeFilesNoBoardCanHold) {
  const Bytes good = EncodeRecord(0, TwoMoves().m_History);
  // Changes one byte of a good record, so each refusal comes from that byte alone. Offsets 1 to 7
  // are the first move and 8 is the second move's piece.
  auto with = [&](size_t at, uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  // The lengths 7, 9 and 0 leave remainders 0, 2 and 0 when divided by 7, so they are ignored; 8
  // leaves 1 and is a one-move record. The last case fails only after the first move was accepted,
  // so it checks that a late refusal hands nothing over either.
  struct Case {
    const char* what;
    Bytes bytes;
    RecordRead expected;
  } cases[] = {
      {"7 bytes", Bytes(good.begin(), good.begin() + 7), RecordRead::kIgnored},
      {"9 bytes", Bytes(good.begin(), good.begin() + 9), RecordRead::kIgnored},
      {"empty", Bytes{}, RecordRead::kIgnored},
      {"8 bytes", Bytes(good.begin(), good.begin() + 8), RecordRead::kRead},
      {"side 2", with(0, 2), RecordRead::kRefused},
      {"from file 9", with(3, 9), RecordRead::kRefused},
      {"to file 200", with(4, 200), RecordRead::kRefused},
      {"from rank 10", with(5, 10), RecordRead::kRefused},
      {"to rank 255", with(6, 255), RecordRead::kRefused},
      {"piece 14", with(1, 14), RecordRead::kRefused},
      {"another piece than the source's", with(1, 1), RecordRead::kRefused},
      {"an empty source", with(3, 4), RecordRead::kRefused},  // (4,7) is empty at the start
      {"a capture of nothing", with(2, 9), RecordRead::kRefused},
      {"the same square", with(4, 7), RecordRead::kRefused},
      {"a check flag of 2", with(7, 2), RecordRead::kRefused},
      {"the second move's piece", with(8, 12), RecordRead::kRefused},
  };
  for (const Case& c : cases) {
    RecordGame read;
    read.ownSide = 7;  // untouched by anything but a good file
    std::string why;
    EXPECT_EQ(DecodeRecord(c.bytes, read, &why), c.expected) << c.what;
    if (c.expected != RecordRead::kRead) {
      EXPECT_EQ(read.ownSide, 7) << c.what;
    }
    if (c.expected == RecordRead::kRefused) {
      EXPECT_FALSE(why.empty()) << c.what;
    }
  }
}

TEST(RecordFile, TheWriterKeepsTheFirst499MovesAndTheReaderNoMore) {
  // A rook shuttling: legal for the record, whatever the repetition rules would say.
  std::vector<HistoryMove> history;
  for (int i = 0; i < 600; ++i) {
    // A cycle of four moves on file 0: red 9 to 8, black 0 to 1, red 8 to 9, black 1 to 0. Every
    // fourth move restores the start position, so the source always holds the rook and the target
    // is empty.
    const bool out = i % 4 < 2;
    const bool red = i % 2 == 0;
    const uint8_t piece = red ? 0 : 7;
    const uint8_t rankFrom = red ? (out ? 9 : 8) : (out ? 0 : 1);
    const uint8_t rankTo = red ? (out ? 8 : 9) : (out ? 1 : 0);
    history.push_back({piece, kEmpty, 0, 0, rankFrom, rankTo, 0});
  }
  size_t dropped = 0;
  const Bytes bytes = EncodeRecord(0, history, &dropped);
  // 600 moves less the 499 kept leaves 101 dropped, and the bytes come to 3494.
  EXPECT_EQ(bytes.size(), 1 + 7 * 499u);
  EXPECT_EQ(dropped, 101u);
  RecordGame read;
  EXPECT_EQ(DecodeRecord(bytes, read), RecordRead::kRead);
  EXPECT_EQ(read.moves.size(), 499u);
  // Appends a copy of the first move as number 500. The last kept move, index 498, brought the red
  // rook back to rank 9, so the extra move would fit the board and only the count can refuse it.
  Bytes longer = bytes;
  longer.insert(longer.end(), bytes.begin() + 1, bytes.begin() + 8);
  EXPECT_EQ(DecodeRecord(longer, read), RecordRead::kRefused);
}

TEST(RecordFile, NamesAreMadeSafeCharacterByCharacter) {
  const std::string gbkBackslashTrail = "\x95\x5C";  // a character whose second byte is '\'
  const std::string gbkBarTrail = "\x81\x7C";        // ... and one whose second byte is '|'
  struct Case {
    std::string name, file;
  } cases[] = {
      {"", "new"},
      {"a/b:c*d?e\"f<g>h|i\\j", "a_b_c_d_e_f_g_h_i_j"},
      {"[2004-5-17 20-3-9]" + platform::text::Utf8ToGbk("甲[红] - 乙[黑]"),
       "[2004-5-17 20-3-9]" + platform::text::Utf8ToGbk("甲[红] - 乙[黑]")},
      {gbkBackslashTrail + gbkBarTrail, gbkBackslashTrail + gbkBarTrail},
      {"tab\there\x01\x1F\x7F", "tab_here___"},
      {"end\xB0", "end_"},  // half a character
      {std::string(199, 'a') + "\xB0\xA1", std::string(199, 'a')},
      {std::string(198, 'a') + "\xB0\xA1" + "zz", std::string(198, 'a') + "\xB0\xA1"},
  };
  // In the last two cases 199 + 2 bytes would pass the limit of 200, so the character is dropped
  // whole, while 198 + 2 just fits and the two letters after it are cut.
  for (const Case& c : cases) EXPECT_EQ(RecordFileName(c.name), c.file) << c.name;
}

TEST(RecordFile, TheTextExportIsTheLinesEachEndedByCrLf) {
  const std::vector<std::string> lines = {platform::text::Utf8ToGbk("红  1:炮二平五"),
                                          platform::text::Utf8ToGbk("黑  1:马8进7")};
  // The last line gets its line end too, and no lines give an empty text, not a lone line end.
  EXPECT_EQ(ExportLines(lines), lines[0] + "\r\n" + lines[1] + "\r\n");
  EXPECT_EQ(ExportLines({}), "");
}

}  // namespace
}  // namespace tolvic

/*
 * Checks the message encoders, the readers and the server message tables of both flavours. Encoded
 * messages are compared with literal bytes. For the readers, most tests build a message with
 * MessageWriter, overwrite chosen offsets and decode it through a MessageReader, so writer and
 * reader must agree on byte order. The reader only points into the writer's buffer, so the writer
 * has to outlive it.
 */
#include "hallclient/Common/Dravo_GameModule/game_messages.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace hallclient;

// Taking ints lets the rows list plain numbers, with the narrowing to bytes done in one place.
std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
  std::vector<uint8_t> out;
  for (int b : v) out.push_back(static_cast<uint8_t>(b));
  return out;
}

// The third byte is the main type times 4 plus 2: 20 gives 0x52 and 19 gives 0x4E. In the time
// proposal 1200 is 0x04B0, so its low byte 0xB0 comes first.
TEST(GameMessages, ClientMessagesByteForByte) {
  // Header: size (LE), main type << 2 with the host's send flag (bit 1), sub id.
  struct Row {
    const char* name;
    std::vector<uint8_t> got, want;
  } rows[] = {
      {"hall move", EncodePlayChess(kHallFlavour, 7, 7, 4, 7), Bytes({8, 0, 0x52, 16, 7, 7, 4, 7})},
      {"pellum move", EncodePlayChess(kPellumFlavour, 1, 0, 2, 2),
       Bytes({8, 0, 0x4E, 16, 1, 0, 2, 2})},
      {"refuse seat swap", EncodeEmpty(kHallFlavour, DRAVO_MSG_C_NOT_CHANGESEAT),
       Bytes({4, 0, 0x52, 18})},
      {"agree seat swap", EncodeEmpty(kPellumFlavour, DRAVO_MSG_C_AGR_CHANGESEAT),
       Bytes({4, 0, 0x4E, 19})},
      {"give up", EncodeEmpty(kHallFlavour, DRAVO_MSG_C_GIVEUP), Bytes({4, 0, 0x52, 20})},
      {"time proposal", EncodeSetTime(kHallFlavour, 1200, 60, 30, 1, 0),
       Bytes({21, 0, 0x52, 66, 0xB0, 0x04, 0, 0, 60, 0, 0, 0, 30, 0, 0, 0, 1, 0, 0, 0, 0})},
      {"time proposal cancelled", EncodeSetTime(kHallFlavour, 0, 0, 0, 0, 0),
       Bytes({21, 0, 0x52, 66, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"time agreed", EncodeSetTimeAnswer(kHallFlavour, true), Bytes({5, 0, 0x52, 67, 1})},
      {"time refused", EncodeSetTimeAnswer(kHallFlavour, false), Bytes({5, 0, 0x52, 67, 0})},
      {"warning insisted, kind echoed", EncodeLongTimeDoItAnswer(kHallFlavour, true, 7),
       Bytes({9, 0, 0x52, 71, 1, 7, 0, 0, 0})},
      {"warning taken back", EncodeLongTimeDoItAnswer(kHallFlavour, false, 0x01020305),
       Bytes({9, 0, 0x52, 71, 0, 5, 3, 2, 1})},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.got, row.want);
  }
}

// Pins the exact size of each listed server message per flavour. Sub id 8 is shared: it has 5
// bytes in one table and 4 in the other, under different names.
TEST(GameMessages, ServerTablesOfBothBuilds) {
  struct Row {
    uint8_t sub;
    int hall, pellum;  // size, 0 when the build does not know the message
  } rows[] = {{1, 25, 17}, {2, 18, 9},  {3, 14, 14},  {4, 0, 0},   {5, 4, 4},
              {6, 4, 4},   {7, 4, 4},   {8, 5, 4},    {9, 39, 33}, {10, 105, 105},
              {11, 0, 74}, {32, 0, 0},  {64, 20, 0},  {65, 20, 0}, {66, 0, 0},
              {68, 4, 0},  {69, 21, 0}, {70, 114, 0}, {71, 0, 0},  {72, 8, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.sub));
    const auto* h = kHallFlavour.FindServerMessage(row.sub);
    const auto* p = kPellumFlavour.FindServerMessage(row.sub);
    // A failed lookup gives a null pointer, which is turned into 0 to match the table's mark for
    // an unknown message.
    EXPECT_EQ(h ? h->size : 0, row.hall);
    EXPECT_EQ(p ? p->size : 0, row.pellum);
  }
  EXPECT_STREQ(kHallFlavour.FindServerMessage(8)->name, "Dravo_S_HQ");
  EXPECT_STREQ(kPellumFlavour.FindServerMessage(8)->name, "DRAVO_MSG_UNDO");
}

TEST(GameMessages, GameDataMovesAreNibblePairsAndTheCountIsBounded) {
  MessageWriter w(20, DRAVO_MSG_GAMEDATA, 105);
  // The first move is 0x97 to 0x76, that is x 7, y 9 to x 6, y 7. Different nibbles in a byte
  // reveal a swap of x and y.
  w.U8(4, 2).U8(5, 0x97).U8(6, 0x76).U8(7, 0x01).U8(8, 0x22);
  GameDataMsg m;
  std::string why;
  ASSERT_TRUE(ReadGameData(MessageReader(w.Data().data(), w.Data().size()), m, why));
  ASSERT_EQ(m.count, 2);
  EXPECT_EQ((std::vector<int>{m.moves[0].fromX, m.moves[0].fromY, m.moves[0].toX, m.moves[0].toY}),
            (std::vector<int>{7, 9, 6, 7}));
  EXPECT_EQ((std::vector<int>{m.moves[1].fromX, m.moves[1].fromY, m.moves[1].toX, m.moves[1].toY}),
            (std::vector<int>{1, 0, 2, 2}));

  // 51 is the first count too large and 255 the largest a byte can hold. No overrun shows that the
  // count was refused before any move was read, as move 51 would start at byte 105, just past the
  // end.
  for (int count : {51, 255}) {
    w.U8(4, static_cast<uint8_t>(count));
    // A named reader is needed here, because its overrun mark is examined after the call.
    MessageReader r(w.Data().data(), w.Data().size());
    EXPECT_FALSE(ReadGameData(r, m, why)) << count;
    EXPECT_FALSE(r.Overrun());
  }
  w.U8(4, 50);
  MessageReader full(w.Data().data(), w.Data().size());
  EXPECT_TRUE(ReadGameData(full, m, why));
  EXPECT_FALSE(full.Overrun());  // 50 moves end at byte 104
}

TEST(GameMessages, RangesOfSeatsSidesAndStates) {
  struct Row {
    const char* name;
    size_t offset;
    uint8_t value;
    bool ok;
  } rows[] = {
      {"seat 1", 4, 1, true},        {"seat 2", 4, 2, true},   {"seat 0", 4, 0, false},
      {"seat 3", 4, 3, false},       {"side 1", 33, 1, true},  {"side 2", 33, 2, false},
      {"state 2", 38, 2, true},      {"state 4", 38, 4, true}, {"state 3", 38, 3, false},
      {"state 255", 38, 255, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    MessageWriter w(20, DRAVO_MSG_GAMEINFO, 39);
    // Seat 1 with zeroes elsewhere is a valid message, so the one byte set by the row decides the
    // result. The seat rows overwrite that 1 at offset 4.
    w.U8(4, 1).U8(row.offset, row.value);
    GameInfoMsg m;
    std::string why;
    EXPECT_EQ(ReadGameInfo(kHallFlavour, MessageReader(w.Data().data(), w.Data().size()), m, why),
              row.ok);
  }
  // The seat byte of a result goes to the window as it came, whatever its value.
  for (int param : {0, 1, 2, 3, 255}) {
    MessageWriter end(20, DRAVO_MSG_GAMEEND, 14);
    end.U8(4, static_cast<uint8_t>(param));
    GameEndMsg m;
    std::string why;
    EXPECT_TRUE(ReadGameEnd(MessageReader(end.Data().data(), end.Data().size()), m, why));
    EXPECT_EQ(m.param, param);
    // The longer result message keeps its seat byte at the same offset and must pass it on
    // unchecked as well.
    MessageWriter end20(20, DRAVO_MSG_GAMEEND20, 114);
    end20.U8(4, static_cast<uint8_t>(param));
    GameEnd20Msg m20;
    EXPECT_TRUE(ReadGameEnd20(MessageReader(end20.Data().data(), end20.Data().size()), m20, why));
    EXPECT_EQ(m20.param, param);
  }
}

TEST(GameMessages, DelayNameIsAlwaysTerminated) {
  MessageWriter w(19, DRAVO_MSG_DELAYNAME, 74);
  // The name fills all 64 bytes without a terminator, so the reader has to give up the last
  // character: 63 remain. The tail at 68 follows directly and must come through unchanged.
  std::vector<uint8_t> name(64, 'A');
  w.Bytes(4, name.data(), name.size()).U16(68, 0x1234).U32(70, 2);
  DelayNameMsg m;
  std::string why;
  ASSERT_TRUE(ReadDelayName(MessageReader(w.Data().data(), w.Data().size()), m, why));
  EXPECT_EQ(std::strlen(m.name), 63u);
  EXPECT_EQ(m.tail, 0x1234);
  EXPECT_EQ(m.param, 2u);
}

TEST(GameMessages, ScoreRecordIsReadFieldByFieldAcrossItsGaps) {
  MessageWriter w(20, DRAVO_MSG_GAMEEND20, 114);
  // 0xAA and 0xBB mark the first and last bytes of head. The 0xEE bytes lie in the gaps at 23, 25
  // and 107, and would show up in a neighbouring field if an offset slipped.
  w.U8(4, 2).U8(5, 1).U8(14, 0xAA).U8(22, 0xBB).U8(23, 0xEE).U8(25, 0xEE);
  for (int i = 0; i < 8; ++i) {
    // Every element gets its own value, so a wrong stride or base shows: money[1] sits at 62 and
    // must read 2001.
    w.U32(26 + 4 * i, 1000 + i).U32(58 + 4 * i, 2000 + i).U8(90 + i, static_cast<uint8_t>(i));
  }
  w.U32(98, 98).U32(102, 102).U8(106, 106).U8(107, 0xEE).U32(110, 110);
  GameEnd20Msg m;
  std::string why;
  ASSERT_TRUE(ReadGameEnd20(MessageReader(w.Data().data(), w.Data().size()), m, why));
  EXPECT_EQ(m.param, 2);
  EXPECT_EQ(m.endKind, 1);
  EXPECT_EQ(m.score.head[0], 0xAA);
  EXPECT_EQ(m.score.head[8], 0xBB);
  EXPECT_EQ(m.score.score[0], 1000u);
  EXPECT_EQ(m.score.score[7], 1007u);
  EXPECT_EQ(m.score.money[1], 2001u);
  EXPECT_EQ(m.score.props[7], 7);
  EXPECT_EQ(m.score.value98, 98u);
  EXPECT_EQ(m.score.value102, 102u);
  EXPECT_EQ(m.score.value106, 106);
  EXPECT_EQ(m.score.value110, 110u);
}

TEST(GameMessages, ReaderNeverReadsPastTheMessage) {
  const uint8_t bytes[] = {1, 2, 3};
  MessageReader r(bytes, sizeof bytes);
  // Bytes 1 and 2 exist and the next two count as 0, so the result is 0x0302 and the reader is
  // marked.
  EXPECT_EQ(r.U32(1), 0x0302u);
  EXPECT_TRUE(r.Overrun());
  EXPECT_EQ(MessageReader(nullptr, 0).U8(0), 0);
}

}  // namespace

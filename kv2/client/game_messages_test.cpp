// Every game message written and read back; payload sizes; values out of range refused.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "kv2/client/game_messages.h"
#include "kv2/client/testing/server_messages.h"

namespace {

using namespace kv2::testing;

// The cells are given as row, column, side and piece type, the order in which their four bytes are
// sent.
MoveRecord Record(BoardCell from, BoardCell to, uint32_t seconds) {
  MoveRecord m{};
  m.from = from;
  m.to = to;
  m.elapsedSeconds = seconds;
  return m;
}

// The own side and the starting side differ, so a reader that swapped them would fail the
// comparison. The clocks run from 600.5 down to 592.5, all different and inside the accepted
// range, so reading must return them unchanged.
MsgGameState SampleGameState() {
  MsgGameState m;
  m.ownSide = 2;
  m.state.firstSide = 1;
  m.state.moves = {Record({7, 7, 1, 6}, {7, 4, 0, 0}, 3), Record({0, 7, 2, 3}, {2, 6, 0, 0}, 11)};
  for (int i = 0; i < 9; ++i) m.state.clocks[i] = 600.5f - static_cast<float>(i);
  return m;
}

// A red cannon goes from row 7, column 7 to the empty cell at row 7, column 4. The clocks rise
// from 0 to 10 in steps of 1.25. The -5 in unused shows that a field the reader does not check
// still arrives with its sign.
MsgMoveNotify SampleMoveNotify() {
  MsgMoveNotify m;
  m.from = {7, 7, 1, 6};
  m.to = {7, 4, 0, 0};
  m.side = 1;
  m.unused = -5;
  for (int i = 0; i < 9; ++i) m.clocks[i] = static_cast<float>(i) * 1.25f;
  return m;
}

// The three times all differ, so an exchange of two of them would be noticed. They lie inside the
// clock range and are not altered by reading.
MsgGameStart SampleGameStart() {
  MsgGameStart m;
  m.firstSide = 1;
  m.ownSide = 2;
  m.gameTime = 1200;
  m.stepTime = 60;
  m.limitTime = 30.5f;
  m.text1 = "\xBA\xEC\xB7\xBD";  // GBK
  m.text2 = "";
  m.value1 = 7;
  m.value2 = -1;
  return m;
}

// Writes a message with the server's writer, reads it back with the client's reader.
template <typename Msg>
void ExpectRoundTrip(uint32_t subType, const Msg& msg,
                     CGameMsgBuffer& (*writer)(CGameMsgBuffer&, const Msg&),
                     bool (*reader)(CGameMsgBuffer&, Msg&), int expectedSize) {
  // The sub-type is not part of the payload; it only labels a failure. A negative expectedSize
  // turns the size check off.
  CGameMsgBuffer out;
  writer(out, msg);
  // On failure ASSERT_EQ leaves only this helper, so the calling test goes on with its next
  // message.
  ASSERT_EQ(out.ErrorFlags(), 0) << subType;
  if (expectedSize >= 0) {
    EXPECT_EQ(out.Size(), expectedSize) << subType;
  }
  // The bytes are copied into a second buffer inside ExtractGameMessage, so nothing but the
  // payload itself links writer and reader. A refused payload throws, which fails the test.
  Msg back = ExtractGameMessage<Msg>(out.Data(), out.Size(), reader);
  EXPECT_EQ(back, msg) << subType;
}

TEST(GameMessages, EveryServerMessageReadsBackEqual) {
  // The fixed 48 bytes are own side, first side and move count at 4 each plus nine clocks at 4
  // each; the two move records add 12 bytes each.
  ExpectRoundTrip(MSG_GAME_STATE, SampleGameState(), &WriteMsgGameState, &ReadMsgGameState,
                  48 + 2 * 12);
  // With no moves the count is 0 and the clocks follow it directly, leaving just the 48 fixed
  // bytes.
  MsgGameState empty;
  empty.ownSide = 0;
  empty.state.firstSide = 2;
  ExpectRoundTrip(MSG_GAME_STATE, empty, &WriteMsgGameState, &ReadMsgGameState, 48);
  MsgGameType type;
  type.gameType = GAME_TYPE_QUICK;
  // Three different values show the order of the reserved words, and the last one that all 32 bits
  // survive.
  type.reserved[0] = 1, type.reserved[1] = 2, type.reserved[2] = 0xFFFFFFFF;
  ExpectRoundTrip(MSG_GAME_TYPE_NOTICE, type, &WriteMsgGameTypeNotice, &ReadMsgGameType,
                  kMsgGameTypeSize);
  ExpectRoundTrip(MSG_GAME_START, SampleGameStart(), &WriteMsgGameStart, &ReadMsgGameStart,
                  20 + 8 + 4 + 8);
  // Each of the seven fields has its own value, so a pair read in the wrong order cannot compare
  // equal; seven times 4 bytes gives the 28 expected.
  MsgGameOver over{4, 1, 2, 150, 3, -150, 5};
  ExpectRoundTrip(MSG_GAME_OVER, over, &WriteMsgGameOver, &ReadMsgGameOver, kMsgGameOverSize);
  MsgTimeRule rule;
  for (int i = 0; i < 9; ++i) rule.clocks[i] = 0.125f * static_cast<float>(i);
  ExpectRoundTrip(MSG_TIME_RULE, rule, &WriteMsgTimeRule, &ReadMsgTimeRule, kMsgTimeRuleSize);
  ExpectRoundTrip(MSG_MOVE_NOTIFY, SampleMoveNotify(), &WriteMsgMoveNotify, &ReadMsgMoveNotify,
                  kMsgMoveNotifySize);
  // These sub-types share one layout, a single 32-bit count. The negative value checks that the
  // sign is kept.
  for (uint32_t sub : {MSG_REPENT_ASK, MSG_UNDO, MSG_DRAW_ASK}) {
    ExpectRoundTrip(sub, MsgCount{-3}, &WriteMsgCount, &ReadMsgCount, 4);
  }
  // The expected size is 4 for the kind, 4 for the text length and 10 for the text: four GBK
  // bytes, a space and five letters.
  ExpectRoundTrip(MSG_SYSTEM_TEXT, MsgSystemText{0, "\xCF\xB5\xCD\xB3 hello"}, &WriteMsgSystemText,
                  &ReadMsgSystemText, 4 + 4 + 10);
}

TEST(GameMessages, ClockFloatsAreLittleEndianInsideBigEndianFields) {
  CGameMsgBuffer b;
  WriteMsgMoveNotify(b, SampleMoveNotify());
  // Twenty bytes cover both cells (0 to 7), the side (8 to 11), the unused value (12 to 15) and
  // clocks[0] (16 to 19).
  const std::vector<uint8_t> head(b.Data(), b.Data() + 20);
  // The side 1 ends in its low byte, and -5 becomes FF FF FF FB, both high byte first. The first
  // clock is 0 and says nothing about byte order, so the second one is checked separately.
  const std::vector<uint8_t> expected = {7, 7, 1,    6,    7,    4,    0, 0, 0, 0,
                                         0, 1, 0xFF, 0xFF, 0xFF, 0xFB, 0, 0, 0, 0};
  EXPECT_EQ(head, expected);
  // clocks[1] = 1.25f = 0x3FA00000, sent low byte first.
  const std::vector<uint8_t> second(b.Data() + 20, b.Data() + 24);
  EXPECT_EQ(second, (std::vector<uint8_t>{0, 0, 0xA0, 0x3F}));
}

TEST(GameMessages, PayloadLengths) {
  CGameMsgBuffer full;
  WriteMsgMoveNotify(full, SampleMoveNotify());
  std::vector<uint8_t> bytes(full.Data(), full.Data() + full.Size());

  // A false result may come from either step: loading refuses a bad length, reading refuses a
  // short or invalid payload.
  auto decodes = [](const std::vector<uint8_t>& payload) {
    CGameMsgBuffer b;
    MsgMoveNotify m;
    return LoadPayload(b, payload.data(), static_cast<int>(payload.size())) &&
           ReadMsgMoveNotify(b, m);
  };
  EXPECT_TRUE(decodes(bytes));
  // One byte less leaves three bytes for the last clock, so the fault is only met at the very end
  // of the payload.
  std::vector<uint8_t> shorter(bytes.begin(), bytes.end() - 1);
  EXPECT_FALSE(decodes(shorter));  // 51 bytes
  std::vector<uint8_t> longer = bytes;
  longer.resize(60, 0xEE);  // trailing bytes ignored
  EXPECT_TRUE(decodes(longer));

  // Over the buffer's capacity: refused for every message, also those without payload.
  std::vector<uint8_t> huge(CGameMsgBuffer::kCapacity + 1, 0);
  // Byte 11 is the low byte of the side field. With it set to 1, the side check could not be the
  // reason for a refusal.
  huge[11] = 1;  // a side that moved
  EXPECT_FALSE(decodes(huge));
  CGameMsgBuffer b;
  EXPECT_FALSE(LoadPayload(b, huge.data(), static_cast<int>(huge.size())));
  // A write is taken whole or not at all, so none of the oversized payload is kept.
  EXPECT_EQ(b.Size(), 0);
  EXPECT_THROW(
      ExtractGameMessage<MsgCount>(huge.data(), static_cast<int>(huge.size()), &ReadMsgCount),
      std::invalid_argument);
  // The negative length is refused before the pointer is used, so the otherwise valid bytes play
  // no part.
  EXPECT_THROW(ExtractGameMessage<MsgCount>(bytes.data(), -4, &ReadMsgCount),
               std::invalid_argument);
  // ReadMsgEmpty reads nothing, so here the refusal can only come from loading the payload.
  EXPECT_THROW(
      ExtractGameMessage<MsgEmpty>(huge.data(), static_cast<int>(huge.size()), &ReadMsgEmpty),
      std::invalid_argument);
  // A null pointer is accepted with length 0, because Write requires bytes only for a positive
  // length.
  EXPECT_NO_THROW(ExtractGameMessage<MsgEmpty>(nullptr, 0, &ReadMsgEmpty));
  // Five unread bytes after an empty message are ignored, like the trailing bytes above.
  EXPECT_NO_THROW(ExtractGameMessage<MsgEmpty>(bytes.data(), 5, &ReadMsgEmpty));
}

TEST(GameMessages, ExtractErrorText) {
  const uint8_t two[2] = {0, 1};
  try {
    // The count needs four bytes and finds two, so the read error is raised and turned into the
    // exception.
    ExtractGameMessage<MsgCount>(two, 2, &ReadMsgCount);
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "packet extract error.");
  }
}

TEST(GameMessages, MoveListCountLargerThanThePayload) {
  MsgGameState m = SampleGameState();
  CGameMsgBuffer b;
  WriteMsgGameState(b, m);
  std::vector<uint8_t> bytes(b.Data(), b.Data() + b.Size());
  // The count sits at offset 8, after the two sides, high byte first: 0x03E8 is 1000. After the
  // two real records the third starts in the clock bytes: 600.5f is sent as 00 20 16 44, which as
  // a cell means row 0, column 32.
  bytes[8] = 0, bytes[9] = 0, bytes[10] = 0x03, bytes[11] = 0xE8;  // 1000 records, 2 present
  CGameMsgBuffer in;
  MsgGameState out;
  // A marker no valid message could carry; it must survive because the reader decodes into a local
  // struct.
  out.ownSide = 77;
  ASSERT_TRUE(LoadPayload(in, bytes.data(), static_cast<int>(bytes.size())));
  EXPECT_FALSE(ReadMsgGameState(in, out));
  EXPECT_EQ(out.ownSide, 77);
  // The same with a count near 2^32: no allocation by count, the read just stops.
  bytes[8] = 0xFF, bytes[9] = 0xFF, bytes[10] = 0xFF, bytes[11] = 0xFF;
  CGameMsgBuffer in2;
  ASSERT_TRUE(LoadPayload(in2, bytes.data(), static_cast<int>(bytes.size())));
  EXPECT_FALSE(ReadMsgGameState(in2, out));
}

TEST(GameMessages, LongTextsReadAsEmpty) {
  // A 5000-byte system text is accepted with an empty text.
  CGameMsgBuffer b;
  // Writing has no 4096-byte limit: 4 + 4 + 5000 bytes fit the capacity, so the long text really
  // reaches the reader.
  WriteMsgSystemText(b, MsgSystemText{0, std::string(5000, 'z')});
  MsgSystemText text = ExtractGameMessage<MsgSystemText>(b.Data(), b.Size(), &ReadMsgSystemText);
  EXPECT_EQ(text.kind, 0);
  EXPECT_EQ(text.text, "");
  // In a game start, the fields after a long string are read from after its bytes.
  MsgGameStart start = SampleGameStart();
  // Exactly 4096 is the shortest length that is skipped, since the reader takes only lengths below
  // kMaxStringLength.
  start.text1 = std::string(4096, 'q');
  CGameMsgBuffer s;
  WriteMsgGameStart(s, start);
  MsgGameStart back = ExtractGameMessage<MsgGameStart>(s.Data(), s.Size(), &ReadMsgGameStart);
  EXPECT_EQ(back.text1, "");
  // Both values lie behind the skipped text. Had its bytes been left in place, the next text
  // length would have been read from four of the q characters.
  EXPECT_EQ(back.value1, 7);
  EXPECT_EQ(back.value2, -1);
}

// A payload with one value spoiled is refused, and nothing of it reaches the caller.
TEST(GameMessages, OutOfRangeValuesAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each case wraps its decoding in a std::function, so that lambdas of different types fit one
  // table and run later in one loop.
  struct Case {
    const char* what;
    std::function<bool()> decodes;
  };
  auto moveNotify = [](std::function<void(MsgMoveNotify&)> spoil) {
    // The change is captured by copy because the parameter is gone by the time the table runs the
    // case.
    return [spoil] {
      MsgMoveNotify m = SampleMoveNotify();
      spoil(m);
      CGameMsgBuffer b;
      WriteMsgMoveNotify(b, m);
      CGameMsgBuffer in;
      LoadPayload(in, b.Data(), b.Size());
      MsgMoveNotify out;
      out.side = 42;
      bool ok = ReadMsgMoveNotify(in, out);
      // On refusal the marker 42 must still be there and the read-error bit must be the only one
      // set; a write error would mean that loading had failed instead.
      EXPECT_TRUE(ok || (out.side == 42 && in.ErrorFlags() == CGameMsgBuffer::READ_ERROR));
      return ok;
    };
  };
  auto gameState = [](std::function<void(MsgGameState&)> spoil) {
    return [spoil] {
      MsgGameState m = SampleGameState();
      spoil(m);
      CGameMsgBuffer b;
      WriteMsgGameState(b, m);
      CGameMsgBuffer in;
      LoadPayload(in, b.Data(), b.Size());
      MsgGameState out;
      out.ownSide = 42;
      bool ok = ReadMsgGameState(in, out);
      EXPECT_TRUE(ok || out.ownSide == 42);
      return ok;
    };
  };
  auto gameStart = [](std::function<void(MsgGameStart&)> spoil) {
    return [spoil] {
      MsgGameStart m = SampleGameStart();
      spoil(m);
      CGameMsgBuffer b;
      WriteMsgGameStart(b, m);
      CGameMsgBuffer in;
      LoadPayload(in, b.Data(), b.Size());
      MsgGameStart out;
      return ReadMsgGameStart(in, out);
    };
  };
  auto timeRule = [](float value) {
    return [value] {
      MsgTimeRule m;
      // Only the fifth clock is changed and the others stay 0, so the check must reach past the
      // first entry of the array.
      m.clocks[4] = value;
      CGameMsgBuffer b;
      WriteMsgTimeRule(b, m);
      CGameMsgBuffer in;
      LoadPayload(in, b.Data(), b.Size());
      MsgTimeRule out;
      return ReadMsgTimeRule(in, out);
    };
  };
  // Negative rows and columns cross the wire as bytes from 0x80 up and must come back negative: -1
  // is sent as 0xFF. The -inf clock makes sure that infinities are refused before the range limit,
  // which would otherwise turn it into 0.
  const Case cases[] = {
      {"309 from row 10", moveNotify([](MsgMoveNotify& m) { m.from.row = 10; })},
      {"309 from row -1", moveNotify([](MsgMoveNotify& m) { m.from.row = -1; })},
      {"309 to column 9", moveNotify([](MsgMoveNotify& m) { m.to.column = 9; })},
      {"309 to column -128", moveNotify([](MsgMoveNotify& m) { m.to.column = -128; })},
      {"309 cell side 3", moveNotify([](MsgMoveNotify& m) { m.from.side = 3; })},
      {"309 cell type 8", moveNotify([](MsgMoveNotify& m) { m.to.type = 8; })},
      {"309 side moved 0", moveNotify([](MsgMoveNotify& m) { m.side = 0; })},
      {"309 side moved 3", moveNotify([](MsgMoveNotify& m) { m.side = 3; })},
      {"309 clock NaN", moveNotify([nan](MsgMoveNotify& m) { m.clocks[8] = nan; })},
      {"309 clock inf", moveNotify([inf](MsgMoveNotify& m) { m.clocks[0] = -inf; })},
      {"210 own side 3", gameState([](MsgGameState& m) { m.ownSide = 3; })},
      {"210 own side -1", gameState([](MsgGameState& m) { m.ownSide = -1; })},
      {"210 first side 0", gameState([](MsgGameState& m) { m.state.firstSide = 0; })},
      {"210 first side 9", gameState([](MsgGameState& m) { m.state.firstSide = 9; })},
      {"210 record row 12", gameState([](MsgGameState& m) { m.state.moves[1].to.row = 12; })},
      {"210 record type 200", gameState([](MsgGameState& m) { m.state.moves[0].from.type = 200; })},
      {"210 clock NaN", gameState([nan](MsgGameState& m) { m.state.clocks[3] = nan; })},
      {"305 first side 7", gameStart([](MsgGameStart& m) { m.firstSide = 7; })},
      {"305 own side -2", gameStart([](MsgGameStart& m) { m.ownSide = -2; })},
      {"305 game time inf", gameStart([inf](MsgGameStart& m) { m.gameTime = inf; })},
      {"305 limit time NaN", gameStart([nan](MsgGameStart& m) { m.limitTime = nan; })},
      {"307 clock NaN", timeRule(nan)},
      {"307 clock inf", timeRule(inf)},
  };
  // EXPECT_FALSE lets the remaining cases run after a failure, and the label tells which one was
  // accepted.
  for (const Case& c : cases) EXPECT_FALSE(c.decodes()) << c.what;
  // The same builders with nothing spoiled decode, so the cases test what they say.
  EXPECT_TRUE(moveNotify([](MsgMoveNotify&) {})());
  EXPECT_TRUE(gameState([](MsgGameState&) {})());
  EXPECT_TRUE(gameStart([](MsgGameStart&) {})());
  EXPECT_TRUE(timeRule(1.0f)());
  // A watcher's own side 0 is fine.
  EXPECT_TRUE(gameState([](MsgGameState& m) { m.ownSide = 0; })());
}

TEST(GameMessages, ClockValuesAreKeptInRange) {
  // One value below the range, one above it and one inside: -5 becomes 0, 1e9 becomes 1e7, and
  // 42.5 stays. Finite values are adjusted, never a reason to refuse the payload.
  MsgTimeRule m;
  m.clocks[0] = -5;
  m.clocks[1] = 1e9f;
  m.clocks[2] = 42.5f;
  CGameMsgBuffer b;
  WriteMsgTimeRule(b, m);
  MsgTimeRule back = ExtractGameMessage<MsgTimeRule>(b.Data(), b.Size(), &ReadMsgTimeRule);
  EXPECT_EQ(back.clocks[0], 0);
  EXPECT_EQ(back.clocks[1], kMaxClockSeconds);
  EXPECT_EQ(back.clocks[2], 42.5f);
}

TEST(GameMessages, ClientMessageBytes) {
  CGameMsgBuffer quick;
  WriteMsgGameType(quick, GAME_TYPE_QUICK);
  std::vector<uint8_t> expected(16, 0);
  // GAME_TYPE_QUICK is 258, or 0x0102, so its big-endian bytes are 0, 0, 1, 2; the other twelve
  // bytes are the three zero words.
  expected[2] = 1, expected[3] = 2;
  EXPECT_EQ(std::vector<uint8_t>(quick.Data(), quick.Data() + quick.Size()), expected);
  // 303 has the layout of 304, so it reads back with the same reader.
  MsgGameType type = ExtractGameMessage<MsgGameType>(quick.Data(), quick.Size(), &ReadMsgGameType);
  EXPECT_EQ(type, (MsgGameType{GAME_TYPE_QUICK, {0, 0, 0}}));

  CGameMsgBuffer agree;
  WriteAgreeAndCount(agree, true, 0);
  EXPECT_EQ(std::vector<uint8_t>(agree.Data(), agree.Data() + agree.Size()),
            (std::vector<uint8_t>{1, 0, 0, 0, 0}));
  // Both start at 9, so a read that failed and left its target alone could not pass for the
  // expected 1 and 0.
  uint8_t flag = 9;
  int32_t count = 9;
  // Reading can follow writing directly, because the read position starts at 0 and writing does
  // not move it.
  agree.ReadByte(flag).ReadInt32(count);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(count, 0);

  // 308: the two board cells as they stand, the target with its current piece.
  const BoardCell from{7, 7, SIDE_RED, PIECE_CANNON}, to{0, 7, SIDE_BLACK, PIECE_HORSE};
  CGameMsgBuffer move;
  // The move payload is just two chained cells of four bytes each, 8 in all.
  move.WriteCell(from).WriteCell(to);
  ASSERT_EQ(move.Size(), kMsgMoveSize);
  EXPECT_EQ(std::vector<uint8_t>(move.Data(), move.Data() + move.Size()),
            (std::vector<uint8_t>{7, 7, 1, 6, 0, 7, 2, 3}));
  BoardCell a{}, b{};
  move.ReadCell(a).ReadCell(b);
  EXPECT_EQ(a, from);
  EXPECT_EQ(b, to);
  // Reading both cells uses exactly the bytes written; a further read would raise the error bit.
  EXPECT_EQ(move.ErrorFlags(), 0);
}

}  // namespace

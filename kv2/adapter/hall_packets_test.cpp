// The adapter's hall packet readers and writers: the string rule both ways, short reads that
// keep defaults and targets, counts bounded by the bytes present, the optional tails, 306's
// payload, and the escape rule of the server's value list.
#include "kv2/adapter/hall_packets.h"

#include <gtest/gtest.h>

#include <chrono>

#include "kv2/adapter/testing/packet_builder.h"

namespace {

using kv2::testing::PacketBuilder;
using kv2::testing::ReadBack;

// Covers both sides of the length limit with one round trip per case: write, check the size, read
// back, then read the field behind the string.
TEST(HallPacketStrings, LengthClassesBothWays) {
  struct Case {
    size_t length;
    uint32_t bytesOnWire;  // after the length field
    bool read;             // the text is taken
  };
  // Empty, the longest text that still travels (4095), and the first length that travels alone
  // (4096).
  const Case cases[] = {{0, 0, true}, {4095, 4095, true}, {4096, 0, false}};
  for (const auto& c : cases) {
    CSerBuffer written;
    WritePacketString(written, std::string(c.length, 'g'));
    EXPECT_EQ(written.GetSize(), 4 + c.bytesOnWire) << c.length;
    // A marker behind the string: it reads back intact only if the reader consumed exactly the
    // bytes the writer produced, also when the text itself was left out.
    written << uint32_t{0xABCD};  // the next field
    written.SetPos(0);
    // A preset value tells an untouched target from an emptied one: length 0 must replace it with
    // empty text, length 4096 must leave it.
    std::string text = "keep";
    ReadPacketString(written, text);
    EXPECT_EQ(text, c.read ? std::string(c.length, 'g') : "keep") << c.length;
    uint32_t next = 0;
    written >> next;
    EXPECT_EQ(next, 0xABCDu) << c.length;
  }
}

TEST(HallPacketStrings, AShortStringKeepsItsTarget) {
  CSerBuffer cut;
  // The length promises ten bytes and only three follow.
  cut << uint32_t{10};
  cut.Write("abc", 3);
  cut.SetPos(0);
  std::string text = "keep";
  ReadPacketString(cut, text);
  EXPECT_EQ(text, "keep");
  // Here even the length field is missing, which takes the reader's other early exit.
  CSerBuffer none;
  ReadPacketString(none, text);
  EXPECT_EQ(text, "keep");
}

TEST(HallPacketReaders, DefaultsStayWhereNothingIsLeft) {
  CSerBuffer empty;
  ptGameLogic logic;
  // The default tick comes from the clock, so it is captured before the read; there is no constant
  // to compare it with.
  const uint32_t tick = logic.tick;
  empty >> logic;
  EXPECT_EQ(logic.tick, tick);
  EXPECT_EQ(logic.table, static_cast<uint32_t>(-1));
  EXPECT_EQ(logic.subType, 0u);
  EXPECT_EQ(logic.payloadLength, 0u);
  ptGameSysMessage sys;
  empty >> sys;
  // True is this field's default, so a reader that stored a zero for missing data would fail here.
  EXPECT_TRUE(sys.system);
  ptGameSeatContinueNot seat;
  empty >> seat;
  EXPECT_EQ(seat.chair, static_cast<uint32_t>(-1));
  ptSeatChangedNot notice;
  empty >> notice;
  EXPECT_EQ(notice.cause, 0);
  ptGameStartNot start;
  CSerBuffer header = PacketBuilder(GAME_PACKAGE_START).U32(5).Buffer();  // cut after the table
  header >> start;
  EXPECT_EQ(start.table, 5u);
  EXPECT_EQ(start.first, 0);
  EXPECT_EQ(start.second, 0);
}

TEST(HallPacketReaders, OptionalTailsOnlyWhenBytesRemain) {
  ptChatMessageAck chat;
  CSerBuffer shortChat = PacketBuilder(HP_CHAT_MESSAGE_ACK).I32(3).Str("a").Str("b").Buffer();
  shortChat >> chat;
  EXPECT_EQ(chat.text2, "b");
  // The short form ends after the second text, so the third keeps its default.
  EXPECT_EQ(chat.text3, "");
  ptChatMessageAck longChat;
  CSerBuffer full =
      PacketBuilder(HP_CHAT_MESSAGE_ACK).I32(3).Str("a").Str("b").Str("c").Str("d").Buffer();
  full >> longChat;
  EXPECT_EQ(longChat.text4, "d");
  ptPrivateChatMessageAck privateChat;
  CSerBuffer noFlag = PacketBuilder(HP_PRIVATE_CHAT_MESSAGE_ACK).I32(1).Str("x").Buffer();
  noFlag >> privateChat;
  EXPECT_FALSE(privateChat.flag);
  // The same record is read a second time, so the flag must go from false to true by this read
  // alone.
  CSerBuffer withFlag = PacketBuilder(HP_PRIVATE_CHAT_MESSAGE_ACK).I32(1).Str("x").Bool(true).Buffer();
  withFlag >> privateChat;
  EXPECT_TRUE(privateChat.flag);
}

// Score comes first with 10 and again with 30, while Face appears once; the later Score wins and
// the map holds two entries.
TEST(HallPacketReaders, PropertyListsKeepTheLastValueOfARepeatedName) {
  ptUserListNot list;
  CSerBuffer b = PacketBuilder(HP_USER_LIST_NOT)
                     .I32(1002)
                     .Bool(true)
                     .U32(3)
                     .Str("Score")
                     .I32(10)
                     .Str("Face")
                     .I32(2)
                     .Str("Score")
                     .I32(30)
                     .Buffer();
  b >> list;
  EXPECT_TRUE(list.replaceAll);
  EXPECT_EQ(list.properties, (std::map<std::string, int32_t>{{"Face", 2}, {"Score", 30}}));
}

// Both packets claim 4294967295 entries but carry one. The loops must stop at the end of the
// bytes, not run through the count.
TEST(HallPacketReaders, HugeCountsEndWithTheBytesPresent) {
  const auto start = std::chrono::steady_clock::now();
  ptTableUserListNot users;
  CSerBuffer userBytes =
      PacketBuilder(HP_TABLE_USER_LIST_NOT).U32(0xFFFFFFFF).I32(1).I32(2).I32(3).I32(4).I32(5).Buffer();
  userBytes >> users;
  ASSERT_EQ(users.items.size(), 1u);
  // Index 3 is the fourth value of the item, the table.
  EXPECT_EQ(users.items[0][3], 4);
  ptUserListNot list;
  CSerBuffer listBytes =
      PacketBuilder(HP_USER_LIST_NOT).I32(7).Bool(false).U32(0xFFFFFFFF).Str("a").I32(1).Buffer();
  listBytes >> list;
  EXPECT_EQ(list.properties.size(), 1u);
  // A generous bound: a loop that kept counting after the data ran out would be likely to exceed
  // it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// Two items are announced and 24 bytes follow. The first takes 20; the 4 left are less than an
// item, so no second one is added, not even a partly filled one.
TEST(HallPacketReaders, TableUserItemsArePresetWhenCut) {
  ptTableUserListNot users;
  CSerBuffer b = PacketBuilder(HP_TABLE_USER_LIST_NOT).U32(2).I32(1).I32(2).I32(3).I32(4).I32(5).I32(9).Buffer();
  b >> users;
  ASSERT_EQ(users.items.size(), 1u);  // the second item has 4 of its 20 bytes
}

TEST(GameLogicPacket, PayloadIsEveryRemainingByte) {
  ptGameLogic empty;
  // The three numbers are tick, table and sub-type; nothing follows, so the payload length is 0.
  CSerBuffer noPayload = PacketBuilder(GAME_PACKAGE_LOGIC).U32(1).U32(5).U32(309).Buffer();
  noPayload >> empty;
  EXPECT_EQ(empty.subType, 309u);
  EXPECT_EQ(empty.payloadLength, 0u);
  ptGameLogic full;
  CSerBuffer withPayload =
      PacketBuilder(GAME_PACKAGE_LOGIC).U32(1).U32(5).U32(308).Raw({1, 2, 3}).Buffer();
  withPayload >> full;
  ASSERT_EQ(full.payloadLength, 3u);
  // The payload points into withPayload, which therefore has to be alive for this check.
  EXPECT_EQ(full.payload[2], 3);
}

TEST(GameLogicPacket, WriterEndsAfterTheSubTypeWithoutPayloadAndRefusesAnOversizeOne) {
  struct Case {
    const char* name;
    const uint8_t* data;
    uint32_t length;
    bool written;
    uint32_t size;
  };
  static const uint8_t bytes[4] = {9, 8, 7, 6};
  // One byte more than fits behind the 20-byte head. The "largest" case passes one byte less and
  // must fill the buffer exactly to its capacity.
  static std::vector<uint8_t> huge(CSerBuffer::kCapacity - kGameLogicHeadBytes + 1, 1);
  // A null payload counts as empty even with a length of 5, so it gives the bare 20-byte head. The
  // refused case expects size 0, which shows that no header was left behind.
  const Case cases[] = {
      {"null payload", nullptr, 5, true, 20},
      {"zero length", bytes, 0, true, 20},
      {"four bytes", bytes, 4, true, 24},
      {"largest", huge.data(), static_cast<uint32_t>(huge.size() - 1), true, CSerBuffer::kCapacity},
      {"too large", huge.data(), static_cast<uint32_t>(huge.size()), false, 0},
  };
  for (const auto& c : cases) {
    CSerBuffer b;
    ptGameLogic record;
    record.table = 5;
    record.subType = 308;
    record.payload = c.data;
    record.payloadLength = c.length;
    EXPECT_EQ(WriteGameLogic(b, record), c.written) << c.name;
    EXPECT_EQ(b.GetSize(), c.size) << c.name;
  }
}

TEST(UnescapeText, EscapesOfTheValueList) {
  struct Case {
    std::string in, out;
  };
  // The backslashes are doubled for C++: the first input is the four characters a, backslash, n,
  // b. An unknown escape loses both of its characters, and a lone backslash at the end is dropped.
  const Case cases[] = {
      {"a\\nb", "a\nb"}, {"a\\t", "a"}, {"a\\\\b", "a\\b"}, {"end\\", "end"}, {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(UnescapeText(c.in), c.out) << c.in;
}

TEST(SeatNotice, WrittenAndReadBack) {
  CSerBuffer b;
  ptSeatChangedNot notice;
  notice.chair = 1;
  // The cause is the type of the hall packet that led to the notice, stored as a signed number,
  // hence the cast when it is compared.
  notice.cause = HP_USER_STATE_NOT;
  WriteSeatChangedNot(b, notice);
  b.SetPos(0);
  ptSeatChangedNot back;
  b >> back;
  // The test never sets the type: it comes from the record's default and must survive the round
  // trip.
  EXPECT_EQ(back.header.type, HP_SEAT_CHANGED_NOT);
  EXPECT_EQ(back.chair, 1u);
  EXPECT_EQ(back.cause, static_cast<int32_t>(HP_USER_STATE_NOT));
}

}  // namespace

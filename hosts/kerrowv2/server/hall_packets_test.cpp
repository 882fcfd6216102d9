// The server's hall packet codec: exact bytes of the forms, the shared encoding with the host's
// buffer, the string and count rules, and refusals that leave the record unchanged.
#include "hosts/kerrowv2/server/hall_packets.h"

#include <gtest/gtest.h>

#include "hosts/kerrowv2/ser_buffer.h"

namespace kerrowv2::server {
namespace {

// Spells each word out low byte first by shifting, so the expected bytes come out the same on a
// machine of either byte order and owe nothing to HallWriter: 132 becomes 84 00 00 00 in hex.
Bytes Le(std::initializer_list<uint32_t> words) {
  Bytes out;
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
  return out;
}

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Pins the layout against bytes built by hand, since a round trip alone would pass if Encode and
// Decode shared a mistake. Signed fields travel as two's complement, so -1 is expected as
// 0xFFFFFFFF. The payload of a 306 has no length before it and simply runs to the packet's end,
// which is why the empty one stops after its third field.
TEST(HallPackets, FormsHaveTheirExactBytes) {
  struct Case {
    const char* name;
    Bytes encoded;
    Bytes expected;
  };
  const Case cases[] = {
      {"132", Encode(SeatUserNot{5, 1, 0, 1002, "ab"}),
       Concat(Le({kHallPacketMark, 132, 5, 1, 0, 1002, 2}), Bytes{'a', 'b'})},
      {"303", Encode(GameStartNot{kGameStart, 5, 7, -1}),
       Le({kHallPacketMark, 303, 5, 7, 0xFFFFFFFF})},
      {"308", Encode(GameTableNot{kGameContinue, 9}), Le({kHallPacketMark, 308, 9})},
      {"306 empty", Encode(GameLogic{100, 5, 307, {}}), Le({kHallPacketMark, 306, 100, 5, 307})},
      {"306 payload", Encode(GameLogic{1, 5, 301, {0xAA, 0xBB}}),
       Concat(Le({kHallPacketMark, 306, 1, 5, 301}), Bytes{0xAA, 0xBB})},
      {"307", Encode(GameSysMessage{5, false, ""}),
       Concat(Concat(Le({kHallPacketMark, 307, 5}), Bytes{0}), Le({0}))},
      {"769", Encode(TableUserListNot{{{1001, 0, 3, 5, 0}}}),
       Le({kHallPacketMark, 769, 1, 1001, 0, 3, 5, 0})},
      {"267", EncodeBare(kGameReadyNot), Le({kHallPacketMark, 267})},
      {"520", Encode(GameTextReq{'\x07', "", ""}),
       Concat(Concat(Le({kHallPacketMark, 520}), Bytes{7}), Le({0, 0}))},
  };
  for (const auto& c : cases) EXPECT_EQ(c.encoded, c.expected) << c.name;
}

// Reads a packet with the host's own buffer class, so the two implementations are held to one
// layout.
TEST(HallPackets, HostBufferReadsWhatTheServerWrites) {
  EXPECT_EQ(kHallPacketMark, kPacketHeaderFirst);
  const Bytes bytes = Encode(UserInfoNot{1002, -1, "Score", "x", 1500, "yz"});
  CSerBuffer buffer;
  ASSERT_TRUE(buffer.Write(bytes.data(), static_cast<uint32_t>(bytes.size())));
  buffer.SetPos(0);
  ptPacketHeader header;
  int32_t userId = 0, partner = 0, value = 0;
  uint32_t length = 0;
  // Exactly the five bytes of "Score" with no room for a terminator, hence the string built from
  // name and length below.
  char name[5] = {};
  buffer >> header >> userId >> partner >> length;
  buffer.Read(name, length);
  EXPECT_EQ(header.type, 521u);
  EXPECT_EQ(userId, 1002);
  EXPECT_EQ(partner, -1);
  EXPECT_EQ(std::string(name, length), "Score");
  // Takes the length of the second string, 1 for "x", and steps over that many bytes; without this
  // the next read would not start at value.
  uint32_t skip = 0;
  buffer >> skip;
  buffer.SetPos(buffer.GetPos() + skip);
  buffer >> value;
  EXPECT_EQ(value, 1500);
}

// Tries both sides of the limit: 4095 is the longest string whose bytes are sent, giving 8 + 4 + 3
// + 4 + 4095 = 4114 bytes, while 4096 gives only 19.
TEST(HallPackets, StringsOfEveryLengthClass) {
  for (size_t length : {size_t{0}, size_t{4095}, size_t{4096}}) {
    ChatMessageReq sent{"ALL", std::string(length, 'x')};
    const Bytes bytes = Encode(sent);
    // A string of 4096 bytes or more travels as its length alone.
    EXPECT_EQ(bytes.size(), 8 + 4 + 3 + 4 + (length < 4096 ? length : 0)) << length;
    // Filled beforehand so that leftovers would show: for the 4096 case the text must come out
    // empty, not "keep", although HallReader::Str does not touch its target there.
    ChatMessageReq got{"keep", "keep"};
    ASSERT_TRUE(Decode(bytes, got)) << length;
    EXPECT_EQ(got.target, "ALL");
    EXPECT_EQ(got.text, length < 4096 ? sent.text : std::string()) << length;
  }
}

// The records decoded into start with hasTail and hasFlag false, so a true afterwards can only
// come from Decode.
TEST(HallPackets, OptionalTailsFollowTheBytesPresent) {
  ChatMessageAck shortForm;
  ASSERT_TRUE(Decode(Encode(ChatMessageAck{1, "a", "b", false, "", ""}), shortForm));
  EXPECT_FALSE(shortForm.hasTail);
  ChatMessageAck longForm;
  ASSERT_TRUE(Decode(Encode(ChatMessageAck{1, "a", "b", true, "c", "d"}), longForm));
  EXPECT_TRUE(longForm.hasTail);
  EXPECT_EQ(longForm.text4, "d");
  PrivateChatMessageAck withFlag;
  ASSERT_TRUE(Decode(Encode(PrivateChatMessageAck{2, "t", true, true}), withFlag));
  EXPECT_TRUE(withFlag.hasFlag && withFlag.flag);
}

// A whole request is 12 bytes, the header's 8 and the table's 4. The cuts leave 6 bytes, short of
// a header, and 11, one short of the field. The packet of another type has the same length and the
// same table value, so only its type can give it away.
TEST(HallPackets, RefusalsKeepTheRecord) {
  const Bytes enter = Encode(GameEnterReq{5});
  struct Case {
    const char* name;
    Bytes packet;
  };
  const Case cases[] = {
      {"empty", {}},
      {"header cut", Bytes(enter.begin(), enter.begin() + 6)},
      {"field cut", Bytes(enter.begin(), enter.end() - 1)},
      {"other type", Encode(GameTableNot{kGameStop, 5})},
      {"too long", Bytes(kMaxHallPacket + 1, 0)},
  };
  for (const auto& c : cases) {
    // 77 is neither the default 0 nor the 5 in the packets, so a partial write would be noticed.
    GameEnterReq record{77};
    EXPECT_FALSE(Decode(c.packet, record)) << c.name;
    EXPECT_EQ(record.table, 77u) << c.name;
  }
  GameEnterReq ok;
  EXPECT_TRUE(Decode(enter, ok));
  EXPECT_EQ(ok.table, 5u);
}

// Both packets announce 4294967295 entries. The 769 carries none of them and the 519 just twelve
// zero bytes after its count, so decoding has to fail when the bytes run out, without first making
// room for the announced number.
TEST(HallPackets, HugeCountsFailAtOnce) {
  for (uint32_t type : {kTableUserListNot, kUserListNot}) {
    Bytes packet = type == kTableUserListNot ? Le({kHallPacketMark, type, 0xFFFFFFFF})
                                             : Concat(Concat(Le({kHallPacketMark, type, 7}),
                                                             Bytes{1}),
                                                      Le({0xFFFFFFFF, 0, 0, 0}));
    if (type == kTableUserListNot) {
      TableUserListNot list;
      EXPECT_FALSE(Decode(packet, list));
    } else {
      UserListNot list;
      EXPECT_FALSE(Decode(packet, list));
    }
  }
}

TEST(HallPackets, SharedFormsKeepTheirType) {
  GameStartNot scene;
  ASSERT_TRUE(Decode(Encode(GameStartNot{kGameScene, 3, 1, 2}), scene));
  EXPECT_EQ(scene.type, kGameScene);
  // Starts as kGameContinue, not the default kGameStop, so the check after the refusal can tell an
  // untouched record from a reset one.
  GameTableNot stop{kGameContinue, 0};
  EXPECT_FALSE(Decode(Encode(GameStartNot{kGameStart, 3, 0, 0}), stop));
  EXPECT_EQ(stop.type, kGameContinue);
  EXPECT_EQ(HallPacketType(Encode(GameTableNot{kGameContinue, 1})), kGameContinue);
  // Three bytes are less than a header, so the type reads as 0.
  EXPECT_EQ(HallPacketType(Bytes{1, 2, 3}), 0u);
}

// The table and chair differ from their default of -1, so the values checked must have travelled
// in the packet; the texts left unset go as zero lengths and must not shift the fields behind
// them.
TEST(HallPackets, LoginRoundTrip) {
  LoginAck ack;
  ack.serverName = "room";
  ack.valueList = "4=1\n";
  ack.userId = 1001;
  ack.table = 5;
  ack.chair = 1;
  LoginAck got;
  ASSERT_TRUE(Decode(Encode(ack), got));
  EXPECT_EQ(got.gameName, "Dravo");
  EXPECT_EQ(got.valueList, "4=1\n");
  EXPECT_EQ(got.table, 5);
  EXPECT_EQ(got.chair, 1);
}

}  // namespace
}  // namespace kerrowv2::server

// The payload buffer: byte order, the two error bits, strings at the length limit.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "kv2/client/game_msg_buffer.h"

namespace {

// Copies the filled part of the buffer, so a whole payload can be compared with a byte list in one
// EXPECT_EQ.
std::vector<uint8_t> Bytes(const CGameMsgBuffer& b) {
  return std::vector<uint8_t>(b.Data(), b.Data() + b.Size());
}

// The rewind lets the test read from the first byte. ASSERT_TRUE leaves only this helper, so after
// a refused write the calling test still goes on.
void Load(CGameMsgBuffer& b, const std::vector<uint8_t>& bytes) {
  ASSERT_TRUE(b.Write(bytes.data(), static_cast<int>(bytes.size())));
  b.SetReadPosition(0);
}

TEST(GameMsgBuffer, ByteOrderOfEachField) {
  CGameMsgBuffer b;
  b.WriteUInt32(0x01020304).WriteInt32(-2).WriteFloat(1.0f);
  b.WriteCell(BoardCell{9, 8, 1, 7}).WriteByte(0xAB).WriteString("ab");
  // Integers go out highest byte first: -2 is FF FF FF FE. The float goes the other way: 1.0f is
  // 0x3F800000 and appears as 0, 0, 0x80, 0x3F. The string is a four-byte length, 0 0 0 2, then
  // its characters with no terminator.
  const std::vector<uint8_t> expected = {1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFE, 0, 0,   0x80, 0x3F,
                                         9, 8, 1, 7, 0xAB, 0,    0,    0,    2, 'a', 'b'};
  EXPECT_EQ(Bytes(b), expected);
  EXPECT_EQ(b.ErrorFlags(), 0);

  uint32_t u = 0;
  int32_t i = 0;
  float f = 0;
  BoardCell cell{};
  uint8_t byte = 0;
  std::string s;
  b.ReadUInt32(u).ReadInt32(i).ReadFloat(f).ReadCell(cell).ReadByte(byte).ReadString(s);
  EXPECT_EQ(u, 0x01020304u);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(cell, (BoardCell{9, 8, 1, 7}));
  EXPECT_EQ(byte, 0xAB);
  EXPECT_EQ(s, "ab");
  EXPECT_EQ(b.ErrorFlags(), 0);
  EXPECT_EQ(b.Remaining(), 0);
}

TEST(GameMsgBuffer, ShortReadsSetBitZeroAndLeaveTheTarget) {
  CGameMsgBuffer b;
  // Three bytes are one short of the four that each read below needs, the string's length field
  // included.
  Load(b, {1, 2, 3});
  uint32_t u = 77;
  int32_t i = 78;
  float f = 7.5f;
  BoardCell cell{1, 2, 1, 3};
  std::string s = "kept";
  b.ReadUInt32(u).ReadInt32(i).ReadFloat(f).ReadCell(cell).ReadString(s);
  EXPECT_EQ(u, 77u);
  EXPECT_EQ(i, 78);
  EXPECT_EQ(f, 7.5f);
  EXPECT_EQ(cell, (BoardCell{1, 2, 1, 3}));
  EXPECT_EQ(s, "kept");
  EXPECT_EQ(b.ErrorFlags(), CGameMsgBuffer::READ_ERROR);
  uint8_t dest[4] = {9, 9, 9, 9};
  EXPECT_FALSE(b.Read(dest, -1));
  EXPECT_EQ(dest[0], 9);
}

TEST(GameMsgBuffer, WritesPastTheCapacitySetBitOne) {
  CGameMsgBuffer b;
  std::vector<uint8_t> block(CGameMsgBuffer::kCapacity - 2, 0x55);
  ASSERT_TRUE(b.Write(block.data(), static_cast<int>(block.size())));
  // Two bytes are free and four are wanted. The write is refused whole, so the size stays put
  // instead of growing by two.
  b.WriteUInt32(1);  // does not fit
  EXPECT_EQ(b.Size(), CGameMsgBuffer::kCapacity - 2);
  EXPECT_EQ(b.ErrorFlags(), CGameMsgBuffer::WRITE_ERROR);
  // An error bit already set does not block a later write that fits.
  EXPECT_TRUE(b.Write(block.data(), 2));  // exactly full
  EXPECT_EQ(b.Size(), CGameMsgBuffer::kCapacity);
  EXPECT_FALSE(b.Write(block.data(), 1));
}

TEST(GameMsgBuffer, BadWriteLengthsAreRefused) {
  const uint8_t data[4] = {};
  // The source array holds four bytes, so a refusal has to come before any copying.
  for (int length : {-1, INT_MIN, INT_MAX, CGameMsgBuffer::kCapacity + 1}) {
    CGameMsgBuffer b;
    EXPECT_FALSE(b.Write(data, length)) << length;
    EXPECT_EQ(b.Size(), 0);
    EXPECT_EQ(b.ErrorFlags(), CGameMsgBuffer::WRITE_ERROR);
  }
  CGameMsgBuffer b;
  EXPECT_FALSE(b.Write(nullptr, 4));
  EXPECT_TRUE(b.Write(nullptr, 0));
}

// A string is read when shorter than 4096 bytes; a longer one reads as empty and its bytes
// are passed over, so the next field is still found.
TEST(GameMsgBuffer, StringsAtTheLengthLimit) {
  struct Case {
    size_t length;
    bool taken;
  };
  for (Case c : {Case{0, true}, Case{4095, true}, Case{4096, false}, Case{5000, false}}) {
    CGameMsgBuffer b;
    b.WriteString(std::string(c.length, 'x')).WriteUInt32(0xC0FFEE);
    std::string s = "before";
    uint32_t next = 0;
    b.ReadString(s).ReadUInt32(next);
    EXPECT_EQ(b.ErrorFlags(), 0) << c.length;
    // An overlong string empties the target, whereas a failed read leaves it as it was.
    EXPECT_EQ(s.size(), c.taken ? c.length : 0) << c.length;
    EXPECT_EQ(next, 0xC0FFEEu) << c.length;
  }
}

TEST(GameMsgBuffer, StringLengthsBeyondThePayloadAreErrors) {
  // 4096 would be passed over if its bytes were there; with four bytes left it is an error.
  // 0xFFFFFFFF would be -1 as a signed length.
  for (uint32_t length : {10u, 4096u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    CGameMsgBuffer b;
    b.WriteUInt32(length).WriteUInt32(0);  // four bytes follow the length
    std::string s = "kept";
    b.ReadString(s);
    EXPECT_EQ(b.ErrorFlags(), CGameMsgBuffer::READ_ERROR) << length;
    EXPECT_EQ(s, "kept") << length;
  }
}

}  // namespace

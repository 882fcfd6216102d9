// The host buffer: its encoding, the shared position, short reads that leave their target
// unchanged (strings too) and refused overflows.
#include "hosts/kerrowv2/ser_buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "hosts/kerrowv2/player.h"

namespace {

// Shows the wire form byte by byte, then reads the same bytes back with the extracting operators
// in the order they were written.
TEST(SerBuffer, EncodesLittleEndianWithOneByteBoolsAndChars) {
  CSerBuffer b;
  b << ptPacketHeader(306) << int32_t{-2} << true << 'x';
  ASSERT_EQ(b.GetSize(), 14u);
  // The type 306 is 0x132, so it goes out as 32 01 00 00, and -2 becomes FE followed by three FF.
  // The sizes 4 + 4 + 4 + 1 + 1 add up to 14.
  const uint8_t expected[14] = {0x02, 0x00, 0x56, 0x4B, 0x32, 0x01, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF,
                                1,    'x'};
  EXPECT_EQ(0, memcmp(b.GetData(), expected, 14));
  // Writing left the position at 14, equal to the size, so without going back every read below
  // would come up short.
  b.SetPos(0);
  ptPacketHeader h;
  int32_t v = 0;
  bool flag = false;
  char c = 0;
  b >> h >> v >> flag >> c;
  EXPECT_EQ(h.first, kPacketHeaderFirst);
  EXPECT_EQ(h.type, 306u);
  EXPECT_EQ(v, -2);
  EXPECT_TRUE(flag);
  EXPECT_EQ(c, 'x');
  EXPECT_EQ(b.GetErrors(), 0u);
}

TEST(SerBuffer, ShortReadsLeaveTheirTargetUnchanged) {
  // Zero to three bytes are held, each time too few for a 32-bit value. A failed read must not use
  // up what is there, so the second read fails from position 0 as well.
  for (uint32_t held = 0; held < 4; ++held) {
    CSerBuffer b;
    const uint8_t bytes[3] = {9, 9, 9};
    b.Write(bytes, held);
    b.SetPos(0);
    uint32_t u = 77;
    int32_t i = -77;
    b >> u >> i;
    EXPECT_EQ(u, 77u) << held;
    EXPECT_EQ(i, -77) << held;
    EXPECT_TRUE(b.HasReadError()) << held;
    EXPECT_EQ(b.GetPos(), 0u) << held;
  }
  CSerBuffer empty;
  bool flag = true;
  char c = 'k';
  empty >> flag >> c;
  EXPECT_TRUE(flag);
  EXPECT_EQ(c, 'k');
}

TEST(SerBuffer, HostStringsKeepTheirTargetOnShortOrLongLengths) {
  struct Case {
    const char* name;
    uint32_t length;
    uint32_t bytesPresent;
    bool read;
    std::string expected;
  };
  // A length of 4096 with nothing behind it still counts as read but keeps the old text, while a
  // length of 3 with two bytes present fails.
  const Case cases[] = {
      {"empty", 0, 0, true, ""},
      {"whole", 3, 3, true, "abc"},
      {"cut short", 3, 2, false, "keep"},
      {"long", 4096, 0, true, "keep"},
  };
  for (const auto& c : cases) {
    CSerBuffer b;
    b << c.length;
    b.Write("abc", c.bytesPresent);
    b.SetPos(0);
    std::string text = "keep";
    EXPECT_EQ(kerrowv2::ReadHostString(b, text), c.read) << c.name;
    EXPECT_EQ(text, c.expected) << c.name;
  }
  // Here even the four length bytes are absent.
  CSerBuffer none;
  std::string text = "keep";
  EXPECT_FALSE(kerrowv2::ReadHostString(none, text));
  EXPECT_EQ(text, "keep");
}

TEST(SerBuffer, OverflowIsRefusedAndFlagged) {
  CSerBuffer b;
  // Two bytes stay free: the 4-byte value is refused whole, then two chars fill the buffer
  // exactly. The overflow flag set in between does not block writes that fit.
  std::string block(CSerBuffer::kCapacity - 2, 'a');
  ASSERT_TRUE(b.Write(block.data(), static_cast<uint32_t>(block.size())));
  b << uint32_t{1};
  EXPECT_TRUE(b.HasOverflow());
  EXPECT_EQ(b.GetSize(), CSerBuffer::kCapacity - 2);
  b << 'x' << 'y';
  EXPECT_EQ(b.GetSize(), CSerBuffer::kCapacity);
  EXPECT_FALSE(b.Write("z", 1));
}

TEST(SerBuffer, OnePositionForWritingAndReading) {
  CSerBuffer b;
  b << uint32_t{1} << uint32_t{2};
  b.SetPos(0);
  b << uint32_t{9};  // overwrites the first value, the size stays
  EXPECT_EQ(b.GetSize(), 8u);
  b.SetPos(0);
  uint32_t first = 0, second = 0;
  b >> first >> second;
  EXPECT_EQ(first, 9u);
  EXPECT_EQ(second, 2u);
  b.SetPos(100);
  EXPECT_EQ(b.GetPos(), 8u);
  CSerBuffer copy = b;
  EXPECT_EQ(copy.GetSize(), 8u);
  EXPECT_EQ(0, memcmp(copy.GetData(), b.GetData(), 8));
}

}  // namespace

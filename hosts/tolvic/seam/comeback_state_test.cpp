#include "hosts/tolvic/seam/comeback_state.h"

#include <gtest/gtest.h>

namespace tolvic {
namespace {

ComebackState ThreeMoves() {
  ComebackState state;
  state.redSeat = 1;
  state.usedTime[0] = 1000;
  state.usedTime[1] = 0x01020304;
  state.stepLeft = 45000;
  state.limits = {16, 600000, 40000, 30000};
  state.moves = {{1, 7, 7, 4, 7}, {0, 1, 9, 2, 7}, {1, 7, 9, 6, 7}};
  state.scores[0] = 3;
  state.scores[1] = 0x0102;
  state.paused = 1;
  state.sidesSwap = 1;
  return state;
}

TEST(ComebackStateRecord, HasItsLayoutOnTheWire) {
  const std::vector<uint8_t> bytes = WriteComebackState(ThreeMoves());
  ASSERT_EQ(bytes.size(), 58u + 15);
  EXPECT_EQ(bytes[0], 73);           // total length
  EXPECT_EQ(bytes[4], 1);            // red seat
  EXPECT_EQ(bytes[12], 4);           // used by seat 1, low byte
  EXPECT_EQ(bytes[28], 16);          // the time rule's size
  EXPECT_EQ(bytes[44], 3);           // move count
  EXPECT_EQ(bytes[46 + 5], 0);       // second move's seat
  EXPECT_EQ(bytes[46 + 15 + 2], 2);  // score of seat 1, low byte
  EXPECT_EQ(bytes[50 + 15], 1);      // paused
  EXPECT_EQ(bytes[54 + 15], 1);      // sides swap

  ComebackState read;
  ASSERT_TRUE(ReadComebackState(bytes, read));
  EXPECT_EQ(read.usedTime[1], 0x01020304u);
  EXPECT_EQ(read.limits.stepTime, 40000u);
  ASSERT_EQ(read.moves.size(), 3u);
  EXPECT_EQ(read.moves[2].toFile, 6);
  EXPECT_EQ(read.scores[1], 0x0102);
  EXPECT_EQ(read.sidesSwap, 1u);
}

// A record whose length field says `total`, handed over in `held` bytes (zeros after it).
std::vector<uint8_t> Record(uint32_t total, uint16_t moves, size_t held) {
  std::vector<uint8_t> bytes(held, 0);
  for (int i = 0; i < 4 && i < static_cast<int>(held); ++i)
    bytes[i] = static_cast<uint8_t>(total >> (8 * i));
  if (held >= 46) {
    bytes[44] = static_cast<uint8_t>(moves);
    bytes[45] = static_cast<uint8_t>(moves >> 8);
  }
  return bytes;
}

TEST(ComebackStateRecord, IsReadOnlyWithinItsLengthAndTheBytesHeld) {
  struct Case {
    uint32_t total;
    uint16_t moves;
    size_t held;
    bool accepted;
  } cases[] = {
      {58, 0, 58, true},
      {57, 0, 58, false},
      {73, 3, 73, true},
      {72, 3, 73, false},
      {44, 0, 64, false},
      {45, 0, 64, false},
      {46, 0, 64, false},   // 46 covers n, not the rest
      {58, 0, 57, false},   // the length claims more than was handed over
      {100, 0, 100, true},  // longer than needed: the rest is not read
      {0xFFFFFFFF, 0xFFFF, 70, false},
      {58, 0, 3, false},
  };
  for (const Case& c : cases) {
    ComebackState state = ThreeMoves();
    std::string why;
    EXPECT_EQ(ReadComebackState(Record(c.total, c.moves, c.held), state, &why), c.accepted)
        << c.total << " / " << c.held;
    if (!c.accepted) {
      EXPECT_FALSE(why.empty());
      EXPECT_EQ(state.moves.size(), 3u);  // untouched
    }
  }
}

}  // namespace
}  // namespace tolvic

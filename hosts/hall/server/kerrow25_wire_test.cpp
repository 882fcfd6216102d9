// The end's view of the wire: what it refuses from a client, and the moves so far in chunks.
#include "hosts/hall/server/kerrow25_wire.h"

#include <gtest/gtest.h>

#include "hosts/hall/server/join_message.h"

namespace kerrow25::server {
namespace {

Bytes Msg(uint8_t main, uint8_t subId, size_t size, size_t sizeWord = 0) {
  Bytes b(size, 0);
  const size_t word = sizeWord ? sizeWord : size;
  b[0] = static_cast<uint8_t>(word & 0xFF), b[1] = static_cast<uint8_t>(word >> 8);
  if (size > 2) b[2] = static_cast<uint8_t>(main << 2);
  if (size > 3) b[3] = subId;
  return b;
}

TEST(Kerrow25Wire, ClientMessagesOfEachBuild) {
  struct Case {
    Build build;
    Bytes frame;
    bool read;
  } cases[] = {
      {Build::Hall, Msg(20, sub::C_PLAYCHESS, 8), true},
      {Build::Hall, Msg(19, sub::C_PLAYCHESS, 8), false},   // pellum's main type
      {Build::Pellum, Msg(19, sub::C_PLAYCHESS, 8), true},
      {Build::Pellum, Msg(20, sub::C_PLAYCHESS, 8), false},
      {Build::Hall, Msg(20, sub::C_PLAYCHESS, 9), false},   // one byte too many
      {Build::Hall, Msg(20, sub::C_PLAYCHESS, 8, 9), false},  // the size word lies
      {Build::Hall, Msg(20, sub::C_SETTIME, 21), true},
      {Build::Pellum, Msg(19, sub::C_SETTIME, 21), false},  // pellum has no negotiation
      {Build::Hall, Msg(20, sub::C_SETTIME_ANSWER, 5), true},
      {Build::Hall, Msg(20, sub::C_LONGTIMEDOIT_ANSWER, 9), true},
      {Build::Hall, Msg(20, sub::GAMEBEGIN, 25), false},    // a server's message
      {Build::Hall, Msg(20, 33, 4), true},                  // refusing a draw
      {Build::Hall, Msg(20, 51, 4), false},
      {Build::Hall, Msg(20, 0, 3), false},
  };
  for (const Case& c : cases) {
    ClientMessage m;
    std::string why;
    EXPECT_EQ(ReadClientMessage(c.build, c.frame, m, why), c.read) << static_cast<int>(c.frame.size() > 3 ? c.frame[3] : 0) << " " << why;
    if (!c.read) {
      EXPECT_FALSE(why.empty());
    }
  }
  // Squares off the board and a proposal with a flag other than 0 or 1 are refused.
  Bytes off = Msg(20, sub::C_PLAYCHESS, 8);
  off[4] = 9;
  Bytes flag = Msg(20, sub::C_SETTIME, 21);
  flag[16] = 2;
  for (const Bytes& b : {off, flag}) {
    ClientMessage m;
    std::string why;
    EXPECT_FALSE(ReadClientMessage(Build::Hall, b, m, why));
  }
  // The cancelling proposal is every payload byte 0.
  ClientMessage cancel;
  std::string why;
  ASSERT_TRUE(ReadClientMessage(Build::Hall, Msg(20, sub::C_SETTIME, 21), cancel, why));
  EXPECT_TRUE(cancel.Cancels());
}

TEST(Kerrow25Wire, TheMovesSoFarGoInChunksOfFifty) {
  for (size_t n : {size_t{0}, size_t{50}, size_t{51}, size_t{120}}) {
    std::vector<WireMove> moves(n, WireMove{{7, 9}, {6, 7}});
    const auto chunks = GameData(Build::Hall, moves);
    ASSERT_EQ(chunks.size(), n == 0 ? 1u : (n + 49) / 50) << n;
    size_t total = 0;
    for (const Bytes& c : chunks) {
      ASSERT_EQ(c.size(), 105u);
      EXPECT_LE(c[4], 50);
      total += c[4];
      if (c[4] > 0) {
        EXPECT_EQ(c[5], 0x97);  // x 7 in the low nibble, y 9 in the high one
        EXPECT_EQ(c[6], 0x76);
      }
    }
    EXPECT_EQ(total, n);
  }
}

TEST(Kerrow25Wire, JoinRequests) {
  const Bytes good = EncodeJoin(JoinRequest{3, kSeatBlack, 1002, "black"});
  JoinRequest j;
  std::string why;
  ASSERT_TRUE(DecodeJoin(good, j, why)) << why;
  EXPECT_EQ(j.table, 3u);
  EXPECT_EQ(j.seat, kSeatBlack);
  EXPECT_EQ(j.userId, 1002u);
  EXPECT_EQ(j.name, "black");
  Bytes seat3 = good;
  seat3[8] = 3;
  Bytes noEnd = good;
  for (size_t i = 13; i < 45; ++i) noEnd[i] = 'x';
  Bytes shortOne(good.begin(), good.end() - 1);
  for (const Bytes& b : {seat3, noEnd, shortOne}) EXPECT_FALSE(DecodeJoin(b, j, why));
}

}  // namespace
}  // namespace kerrow25::server

// The server's game-message codec: exact payloads, big-endian integers with little-endian
// clocks, and refusals of short, oversized and impossible payloads.
#include "hosts/kerrowv2/server/game_messages.h"

#include <gtest/gtest.h>

namespace kerrowv2::server::game {
namespace {

TEST(GameMessages, PayloadsHaveTheirExactBytes) {
  struct Case {
    const char* name;
    Bytes encoded;
    Bytes expected;
  };
  GameType quick;
  quick.gameType = kGameTypeQuick;
  Clocks clocks{};
  clocks[0] = 1.0f;  // 0x3F800000, little-endian
  // Nine floats of four bytes. The first one's two low bytes are zero, so its 0x80 and 0x3F land
  // at positions 2 and 3.
  Bytes timeRule(36, 0);
  timeRule[2] = 0x80;
  timeRule[3] = 0x3F;
  // The quick type is 258, or 0x0102, which gives 0, 0, 1, 2 in big-endian order.
  const Case cases[] = {
      {"303 quick", Encode(quick),
       Bytes{0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"312 agree", EncodeRepentAnswer({true, 0}), Bytes{1, 0, 0, 0, 0}},
      {"317 refuse", EncodeDrawAnswer({false, 0}), Bytes{0}},
      {"308", Encode(Move{{9, 1, 1, 3}, {7, 2, 0, 0}}), Bytes{9, 1, 1, 3, 7, 2, 0, 0}},
      {"314", Encode(Count{12}), Bytes{0, 0, 0, 12}},
      {"321", Encode(SystemText{0, "hi"}), Bytes{0, 0, 0, 0, 0, 0, 0, 2, 'h', 'i'}},
      {"307", EncodeTimeRule(clocks), timeRule},
  };
  for (const auto& c : cases) EXPECT_EQ(c.encoded, c.expected) << c.name;
  // Two cells, two integers and nine floats: 8 + 8 + 36. The game-over message below is seven
  // integers, 28 bytes.
  EXPECT_EQ(Encode(MoveNotify{}).size(), 52u);
  EXPECT_EQ(Encode(GameOver{}).size(), 28u);
}

TEST(GameMessages, RoundTripsKeepEveryField) {
  GameState state;
  state.ownSide = 2;
  state.firstSide = 1;
  state.moves = {{{9, 1, 1, 3}, {7, 2, 0, 0}, 12}, {{0, 1, 2, 3}, {2, 2, 0, 0}, 30}};
  state.clocks[4] = 599.5f;
  GameState gotState;
  ASSERT_TRUE(Decode(Encode(state), gotState));
  EXPECT_EQ(gotState.moves.size(), 2u);
  EXPECT_EQ(gotState.moves[1].seconds, 30u);
  EXPECT_EQ(gotState.moves[0].to, (Cell{7, 2, 0, 0}));
  EXPECT_FLOAT_EQ(gotState.clocks[4], 599.5f);

  // The empty second string still takes its four length bytes; if either side skipped them, the
  // values after it would shift. The -5 checks that a sign survives the trip through an unsigned
  // word.
  GameStart start{2, 1, 1200, 60, 30, "x", "", 4, -5};
  GameStart gotStart;
  ASSERT_TRUE(Decode(Encode(start), gotStart));
  EXPECT_EQ(gotStart.ownSide, 1);
  EXPECT_FLOAT_EQ(gotStart.stepTime, 60);
  EXPECT_EQ(gotStart.text1, "x");
  EXPECT_EQ(gotStart.value2, -5);
}

TEST(GameMessages, RefusalsKeepTheRecord) {
  Bytes notify = Encode(MoveNotify{});
  MoveNotify keep;
  // A value the payload does not contain, so an overwritten record would show.
  keep.side = 9;
  EXPECT_FALSE(Decode(Bytes(notify.begin(), notify.end() - 1), keep));  // 51 bytes
  EXPECT_EQ(keep.side, 9);
  notify.resize(60);  // longer: the tail is ignored
  EXPECT_TRUE(Decode(notify, keep));

  Move move{{1, 1, 1, 1}, {1, 1, 1, 1}};
  // The zeros are more than enough for a move's eight bytes, so the size alone is the reason for
  // refusal.
  EXPECT_FALSE(Decode(Bytes(30721, 0), move));  // over the buffer's size
  EXPECT_EQ(move.from.row, 1);

  // A count of 1000 records with 2 present is refused without reading on.
  GameState state;
  state.moves.resize(2);
  Bytes bytes = Encode(state);
  // The count follows two integers and sits in bytes 8 to 11; 0x03E8 is 1000, while the 60 bytes
  // after it have room for five moves at most.
  bytes[10] = 0x03;
  bytes[11] = 0xE8;
  GameState got;
  got.ownSide = 7;
  EXPECT_FALSE(Decode(bytes, got));
  EXPECT_EQ(got.ownSide, 7);
  // The largest possible count, which would wrap around if the check multiplied it by the record
  // size.
  bytes[8] = bytes[9] = bytes[10] = bytes[11] = 0xFF;
  EXPECT_FALSE(Decode(bytes, got));

  SystemText text;
  EXPECT_FALSE(Decode(Bytes{0, 0, 0, 0, 0, 0, 0, 5, 'a'}, text));  // string cut short
}

}  // namespace
}  // namespace kerrowv2::server::game

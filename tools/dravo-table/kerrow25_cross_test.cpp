// The Kerrow25 end against the clients' own code, both builds: every message the end writes
// is read whole by the clients' readers (the exact size of the build's table, the values as
// written), and every message the clients' writers make is read by the end.
#include <gtest/gtest.h>

#include "hallclient/Common/Dravo_GameModule/game_messages.h"
#include "hosts/hall/server/kerrow25_wire.h"

namespace dravo_table {
namespace {

namespace hc = hallclient;
namespace k = kerrow25::server;

// Pairs a client flavour with the end's build of the same name, so that one test case holds both
// sides of the wire.
struct Build {
  const hc::Flavour* flavour;
  k::Build end;
};

// Each test runs once per build. Read checks the header with EXPECT, not ASSERT, because ASSERT
// returns without a value and so cannot stand in a function that returns a reader.
class Kerrow25Cross : public ::testing::TestWithParam<Build> {
 protected:
  const hc::Flavour& F() const { return *GetParam().flavour; }
  k::Build B() const { return GetParam().end; }
  bool Hall() const { return B() == k::Build::Hall; }
  // The client's view: a game message of its main type, of the size its table gives the sub id.
  hc::MessageReader Read(const std::vector<uint8_t>& m, uint8_t sub) const {
    EXPECT_GE(m.size(), 4u);
    // The main type sits in the upper six bits of byte 2, hence the factor 4; the low two bits are
    // masked off and may hold anything.
    EXPECT_EQ(m[2] & 0xFC, F().mainType * 4);
    EXPECT_EQ(m[3], sub);
    // The length is little-endian, counts the header too and leaves out the top bit: the bytes 08
    // 80 still mean 8.
    EXPECT_EQ(static_cast<size_t>((m[0] | m[1] << 8) & 0x7FFF), m.size());
    // A sub id that the client's table does not list passes here without a size check.
    const hc::ServerMessageInfo* info = F().FindServerMessage(sub);
    if (info) {
      EXPECT_EQ(info->size, m.size()) << info->name;
    }
    // The reader is made from the caller's buffer. A temporary message passed to Read lives until
    // the end of the full expression, which covers the client reader called around it.
    return hc::MessageReader(m.data(), m.size());
  }
};

// The end writes and the clients read. The messages tried for both builds come first, each in its
// own block with fresh structs; those tried for the hall alone follow the early return.
TEST_P(Kerrow25Cross, TheEndsMessagesReadWithTheClientsReaders) {
  std::string why;
  {
    // The builds get different seats, so a reader with a fixed seat would fail in one of them. The
    // reading time is compared for the hall only, the other call passing 0.
    const auto m = k::GameBegin(B(), Hall() ? 1 : 2, 180, 600, Hall() ? 15 : 0);
    hc::GameBeginMsg g;
    ASSERT_TRUE(hc::ReadGameBegin(F(), Read(m, hc::DRAVO_MSG_GAMEBEGIN), g, why)) << why;
    EXPECT_EQ(g.seat, Hall() ? 1 : 2);
    EXPECT_EQ(g.stepTime, 180u);
    EXPECT_EQ(g.gameTime, 600u);
    if (Hall()) {
      EXPECT_EQ(g.readTime, 15u);
    }
  }
  {
    const auto m = k::PlayChess(B(), k::WireMove{{7, 7}, {4, 7}}, 12, 34, true);
    hc::PlayChessMsg p;
    ASSERT_TRUE(hc::ReadPlayChess(F(), Read(m, hc::DRAVO_MSG_USER_PLAYCHESS), p, why)) << why;
    EXPECT_EQ((std::array<int, 4>{p.fromX, p.fromY, p.toX, p.toY}), (std::array<int, 4>{7, 7, 4, 7}));
    if (Hall()) {
      EXPECT_EQ(p.redUsed, 12u);
      EXPECT_EQ(p.blackUsed, 34u);
      EXPECT_EQ(p.checkFlag, 1);
    }
  }
  {
    // The loss of 10 travels as the unsigned pattern 4294967286 and must turn back into -10 when
    // the client's value is cast to signed.
    const auto m = k::GameEnd(B(), 2, 2, 1010, static_cast<uint32_t>(-10));
    hc::GameEndMsg e;
    ASSERT_TRUE(hc::ReadGameEnd(Read(m, hc::DRAVO_MSG_GAMEEND), e, why));
    EXPECT_EQ(e.param, 2);
    EXPECT_EQ(e.endKind, 2);
    EXPECT_EQ(e.value[0], 1010u);
    EXPECT_EQ(static_cast<int32_t>(e.value[1]), -10);
  }
  {
    const auto m = k::Undo(B(), true);
    // No client reader is called for an undo: the checks inside Read do the work, and the hall's
    // flag is looked up directly in byte 4, the first after the header.
    Read(m, hc::Dravo_S_HQ);
    if (Hall()) {
      EXPECT_EQ(m[4], 1);
    }
  }
  {
    k::GameInfo info;
    info.seat = Hall() ? 1 : 2;
    info.step = 180, info.game = 600, info.read = 15;
    info.redUsed = 30, info.blackUsed = 20, info.spent = 5, info.sideToMove = 1, info.negoState = 4;
    info.stepLeft[0] = 100, info.stepLeft[1] = 90, info.gameLeft[0] = 500, info.gameLeft[1] = 400;
    const auto m = k::EncodeGameInfo(B(), info);
    hc::GameInfoMsg g;
    ASSERT_TRUE(hc::ReadGameInfo(F(), Read(m, hc::DRAVO_MSG_GAMEINFO), g, why)) << why;
    EXPECT_EQ(g.seat, info.seat);
    if (Hall()) {
      EXPECT_EQ(g.redUsed, 30u);
      EXPECT_EQ(g.blackUsed, 20u);
      EXPECT_EQ(g.spent, 5u);
      EXPECT_EQ(g.side, 1);
      EXPECT_EQ(g.negoState, 4);
    } else {
      EXPECT_EQ(g.stepLeft[0], 100u);
      EXPECT_EQ(g.stepLeft[1], 90u);
      EXPECT_EQ(g.gameLeft[0], 500u);
      EXPECT_EQ(g.gameLeft[1], 400u);
    }
  }
  {
    std::vector<k::WireMove> moves;
    // The from squares differ from move to move and repeat only after 90 (move 95 starts at 5,5),
    // so moves out of order show up.
    for (int i = 0; i < 120; ++i) moves.push_back({{static_cast<uint8_t>(i % 9), static_cast<uint8_t>(i % 10)}, {8, 9}});
    const auto chunks = k::GameData(B(), moves);
    // `at` runs on across the chunks, whatever their number, so the comparison also covers their
    // order, and the total at the end shows that no move was dropped.
    size_t at = 0;
    for (const auto& c : chunks) {
      hc::GameDataMsg d;
      ASSERT_TRUE(hc::ReadGameData(Read(c, hc::DRAVO_MSG_GAMEDATA), d, why)) << why;
      for (int i = 0; i < d.count; ++i, ++at) {
        EXPECT_EQ(d.moves[static_cast<size_t>(i)].fromX, moves[at].from.x);
        EXPECT_EQ(d.moves[static_cast<size_t>(i)].fromY, moves[at].from.y);
        EXPECT_EQ(d.moves[static_cast<size_t>(i)].toY, 9);
      }
    }
    EXPECT_EQ(at, moves.size());
  }
  // These carry no values to compare; main type, sub id and size are all that Read has to confirm.
  for (uint8_t sub : {hc::DRAVO_MSG_USER_CHANGESEAT, hc::DRAVO_MSG_USER_NOT_CHANGESEAT, hc::DRAVO_MSG_USER_AGR_CHANGESEAT}) {
    Read(k::Empty(B(), sub), sub);
  }
  if (!Hall()) return;
  // Both sub ids go through the same writer and reader, so the loop holds them to one layout.
  for (uint8_t sub : {hc::DRAVO_MSG_S_SETTIME_RED, hc::DRAVO_MSG_C_SETTIME_BLACK}) {
    hc::SetTimeMsg t;
    ASSERT_TRUE(hc::ReadSetTime(Read(k::SetTime(sub, 600, 180, 15), sub), t, why));
    EXPECT_EQ(t.gameTime, 600u);
    EXPECT_EQ(t.stepTime, 180u);
    EXPECT_EQ(t.readTime, 15u);
  }
  Read(k::Empty(B(), hc::DRAVO_MSG_S_SETTIMEDISMISS), hc::DRAVO_MSG_S_SETTIMEDISMISS);
  {
    hc::GameBeginRealMsg g;
    ASSERT_TRUE(hc::ReadGameBeginReal(Read(k::GameBeginReal(1, 60, 300, 20), hc::DRAVO_MSG_S_GAMEBEGINREAL), g, why));
    EXPECT_EQ(g.redSeat, 1);
    EXPECT_EQ(g.stepTime, 60u);
    EXPECT_EQ(g.gameTime, 300u);
    EXPECT_EQ(g.readTime, 20u);
  }
  {
    k::ScoreRecord record;
    // Only some fields are set, with unlike values at different indexes, so that a field read from
    // the wrong place does not match.
    record.score[0] = 1010, record.score[1] = 990, record.money[1] = 7, record.props[0] = 1;
    hc::GameEnd20Msg e;
    ASSERT_TRUE(hc::ReadGameEnd20(Read(k::GameEnd20(2, 2, record), hc::DRAVO_MSG_GAMEEND20), e, why));
    EXPECT_EQ(e.param, 2);
    EXPECT_EQ(e.endKind, 2);
    EXPECT_EQ(e.score.score[0], 1010u);
    EXPECT_EQ(e.score.score[1], 990u);
    EXPECT_EQ(e.score.money[1], 7u);
    EXPECT_EQ(e.score.props[0], 1);
  }
  Read(k::LongTimeDoIt(3), hc::Dravo_S_LongTimeDoIt);
}

// The opposite direction: the end must accept what the clients' writers make and find the expected
// sub id in it. The loop checks just that much; field values are compared afterwards for the
// messages that carry some.
TEST_P(Kerrow25Cross, TheClientsMessagesReadByTheEnd) {
  struct Case {
    std::vector<uint8_t> bytes;
    uint8_t sub;
  };
  std::vector<Case> cases = {
      {hc::EncodePlayChess(F(), 7, 7, 4, 7), k::sub::C_PLAYCHESS},
      {hc::EncodeEmpty(F(), hc::DRAVO_MSG_C_GIVEUP), k::sub::C_GIVEUP},
      {hc::EncodeEmpty(F(), hc::DRAVO_MSG_C_AGR_CHANGESEAT), k::sub::C_AGR_CHANGESEAT},
      {hc::EncodeEmpty(F(), hc::DRAVO_MSG_C_NOT_CHANGESEAT), k::sub::C_NOT_CHANGESEAT},
  };
  if (Hall()) {
    cases.push_back({hc::EncodeSetTime(F(), 300, 60, 20, 1, 0), k::sub::C_SETTIME});
    // A time message of zeros is the cancelling form and must be accepted like a real proposal;
    // the difference is checked below through Cancels().
    cases.push_back({hc::EncodeSetTime(F(), 0, 0, 0, 0, 0), k::sub::C_SETTIME});
    cases.push_back({hc::EncodeSetTimeAnswer(F(), true), k::sub::C_SETTIME_ANSWER});
    cases.push_back({hc::EncodeLongTimeDoItAnswer(F(), false, 7), k::sub::C_LONGTIMEDOIT_ANSWER});
  }
  for (const Case& c : cases) {
    k::ClientMessage m;
    std::string why;
    // The cast makes a failure print the sub id as a number, since a uint8_t would come out as a
    // character.
    ASSERT_TRUE(k::ReadClientMessage(B(), c.bytes, m, why)) << static_cast<int>(c.sub) << ": " << why;
    EXPECT_EQ(m.subId, c.sub);
  }
  k::ClientMessage m;
  std::string why;
  // Four different coordinates reveal a swap of column and row, which the move from 7,7 in the
  // list above would hide at its start.
  ASSERT_TRUE(k::ReadClientMessage(B(), hc::EncodePlayChess(F(), 1, 2, 3, 4), m, why));
  EXPECT_EQ((std::array<int, 4>{m.move.from.x, m.move.from.y, m.move.to.x, m.move.to.y}), (std::array<int, 4>{1, 2, 3, 4}));
  if (Hall()) {
    ASSERT_TRUE(k::ReadClientMessage(B(), hc::EncodeSetTime(F(), 300, 60, 20, 1, 0), m, why));
    EXPECT_EQ(m.game, 300u);
    EXPECT_EQ(m.step, 60u);
    EXPECT_EQ(m.read, 20u);
    EXPECT_FALSE(m.Cancels());
    // `m` still holds 300, 60 and 20 from the read before, so the zeros have to replace them for
    // this to count as a cancel.
    ASSERT_TRUE(k::ReadClientMessage(B(), hc::EncodeSetTime(F(), 0, 0, 0, 0, 0), m, why));
    EXPECT_TRUE(m.Cancels());
    ASSERT_TRUE(k::ReadClientMessage(B(), hc::EncodeLongTimeDoItAnswer(F(), true, 7), m, why));
    EXPECT_EQ(m.flag, 1);
    EXPECT_EQ(m.kind, 7u);
  }
}

// The flavour's name becomes part of the test's name, so it must be unique among the builds and
// keep to letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Builds, Kerrow25Cross,
                         ::testing::Values(Build{&hc::kHallFlavour, k::Build::Hall}, Build{&hc::kPellumFlavour, k::Build::Pellum}),
                         [](const auto& i) { return std::string(i.param.flavour->name); });

}  // namespace
}  // namespace dravo_table

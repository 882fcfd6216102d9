// Both ends of the link channel: the client's CGameLinkSender::Send and the server's frame
// reader. Frames are checked against the keystream the reader generates on its own.
#include "hosts/tolvic/wire/link_frames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "hosts/tolvic/library/link_key.h"
#include "hosts/tolvic/seam/game_ids.h"
#include "hosts/tolvic/seam/link_sender.h"

namespace tolvic::wire {
namespace {

// Keeps its own copy of each frame, so a test can look at earlier frames after later sends.
class FrameSink final : public ILinkSink {
 public:
  struct Sent {
    int command;
    std::vector<uint8_t> frame;
  };
  int OnLinkFrame(unsigned char command, const uint8_t* frame, int length) override {
    sent.push_back({command, std::vector<uint8_t>(frame, frame + length)});
    // Unlike the 1 a refused command returns, so a test can tell an answer passed through from a
    // refusal.
    return 5;
  }
  std::vector<Sent> sent;
};

class LinkTest : public ::testing::Test {
 protected:
  // Starts each test from the default key and a known word, whatever the surrounding environment
  // sets.
  void SetUp() override {
    unsetenv("DRAVO_LINK_KEY");
    sender_.m_Word = 0x1234;
    sender_.m_Link.SetSink(&sink_);
  }
  // The environment belongs to the whole process; a key left set would carry over into later
  // tests.
  void TearDown() override { unsetenv("DRAVO_LINK_KEY"); }
  // Steps the keystream without the sender, as the expected value for its word; zero steps give
  // the word back.
  static uint16_t KeysAfter(uint16_t word, int steps) {
    for (int i = 0; i < steps; ++i) word = LinkKeyAfter(word);
    return word;
  }
  CGameLinkSender sender_{};
  FrameSink sink_;
};

TEST_F(LinkTest, EachPairOfPayloadBytesTakesOneKeyStep) {
  const uint8_t payload[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int length = 0; length <= 8; ++length) {
    const uint16_t before = sender_.m_Word;
    EXPECT_EQ(sender_.Send(kLinkMove, payload, length), 5);  // SendCmd's answer comes back
    // Rounds up to whole pairs: length 0 takes no step, 1 and 2 take one, 7 and 8 take four. The
    // word runs on from one length to the next, hence `before` is read anew in each round.
    EXPECT_EQ(sender_.m_Word, KeysAfter(before, (length + 1) / 2)) << length;
    // The two extra bytes are the head word.
    ASSERT_EQ(sink_.sent.back().frame.size(), static_cast<size_t>(length + 2));
  }
  // One byte: XORed with the low byte of the next key; the scratch byte is not sent.
  const uint16_t word = sender_.m_Word;
  sender_.Send(kLinkMove, payload, 1);
  // Index 2 is the first payload byte, just behind the head word.
  EXPECT_EQ(sink_.sent.back().frame[2], static_cast<uint8_t>(1 ^ (LinkKeyAfter(word) & 0xFF)));
}

TEST_F(LinkTest, RefusedCommandsSendNothingAndKeepTheWord) {
  const std::vector<uint8_t> big(4095, 7);
  // The rows sit on both sides of each limit: command 238 passes and 239 does not; 4094 payload
  // bytes plus the two of the head word make 4096, and one more is refused. A null pointer passes
  // with length 0 but not with length 6.
  struct Case {
    int command;
    const void* data;
    int length;
    bool sent;
  } cases[] = {
      {238, big.data(), 3, true},   {239, big.data(), 3, false},  {255, big.data(), 3, false},
      {11, big.data(), -1, false},  {18, nullptr, 6, false},      {18, big.data(), 4095, false},
      {18, big.data(), 4094, true}, {256 + 11, nullptr, 0, true},  // the command as a byte
  };
  for (const Case& c : cases) {
    const uint16_t before = sender_.m_Word;
    const size_t frames = sink_.sent.size();
    const int result = sender_.Send(c.command, c.data, c.length);
    EXPECT_EQ(sink_.sent.size(), frames + (c.sent ? 1 : 0)) << c.command << "/" << c.length;
    if (!c.sent) {
      EXPECT_EQ(result, 1) << c.command << "/" << c.length;
      // A refusal must not use up keys: the reader expects the next head to be the last key of the
      // last frame that was really sent.
      EXPECT_EQ(sender_.m_Word, before) << c.command << "/" << c.length;
    }
  }
  // The last row went in as 267 and arrives as 267 - 256 = 11.
  EXPECT_EQ(sink_.sent.back().command, 11);
}

TEST_F(LinkTest, AnEmptyCommandIsItsHeadWordAlone) {
  EXPECT_EQ(sender_.Send(kLinkReady, nullptr, 0), 5);
  ASSERT_EQ(sink_.sent.size(), 1u);
  // The word 0x1234 goes out low byte first. With no payload no key is drawn, so the next frame
  // starts with the same word.
  EXPECT_EQ(sink_.sent[0].frame, (std::vector<uint8_t>{0x34, 0x12}));
  EXPECT_EQ(sender_.m_Word, 0x1234);
}

TEST_F(LinkTest, FramesChainAndRoundTripThroughTheServersReader) {
  // A fixed seed gives the same payloads on every run, so a failing round can be repeated.
  std::mt19937 random(20110901);
  LinkFrameReader reader(0x1234);
  uint16_t previousLastKey = 0x1234;
  for (int i = 0; i < 200; ++i) {
    // Round 0 takes the largest payload; the others take 0 to 63 bytes, so odd lengths and empty
    // payloads can come up within the chain.
    const int length = i == 0 ? kMaxLinkPayload : static_cast<int>(random() % 64);
    std::vector<uint8_t> payload(static_cast<size_t>(length));
    for (uint8_t& b : payload) b = static_cast<uint8_t>(random());
    sender_.Send(kLinkErrorText, payload.data(), length);
    LinkFrame frame;
    ASSERT_TRUE(Descramble(kLinkErrorText, sink_.sent.back().frame, frame));
    EXPECT_EQ(frame.head, previousLastKey) << i;  // each head is the last key before it
    EXPECT_EQ(frame.payload, payload) << i;
    EXPECT_EQ(frame.lastKey, sender_.m_Word) << i;
    previousLastKey = frame.lastKey;
    // The server's reader follows the chain, whether or not it understands the payload.
    LinkCommand read;
    reader.Read(kLinkErrorText, sink_.sent.back().frame, read);
    // Word() is an optional, so this also fails if the reader has lost its word.
    EXPECT_EQ(reader.Word(), sender_.m_Word);
  }
}

TEST_F(LinkTest, TheKeyIsASettingBothEndsRead) {
  const uint8_t payload[4] = {9, 8, 7, 6};
  sender_.Send(kLinkMove, payload, 4);
  const std::vector<uint8_t> withDefault = sink_.sent.back().frame;
  setenv("DRAVO_LINK_KEY", "0x41C64E6D:12345", 1);
  // Puts the word back so that both sends start from the same head; only the key can then make the
  // frames differ. The first send has already used the default, so the sender has to look at the
  // setting again.
  sender_.m_Word = 0x1234;
  sender_.Send(kLinkMove, payload, 4);
  const std::vector<uint8_t> withOther = sink_.sent.back().frame;
  EXPECT_NE(withDefault, withOther);
  LinkFrame frame;
  ASSERT_TRUE(Descramble(kLinkMove, withOther, frame));
  EXPECT_EQ(frame.payload, std::vector<uint8_t>(payload, payload + 4));
}

// Builds a full ten-byte move report: the leading 1, the seat, four coordinates and 2500 ms as
// four bytes.
std::vector<uint8_t> Report(uint8_t seat, uint8_t ff, uint8_t fr, uint8_t tf, uint8_t tr) {
  std::vector<uint8_t> p = {1, seat, ff, fr, tf, tr};
  AppendU32(p, 2500);
  return p;
}

// Most refused rows are one step away from a good one: seat 2, a first coordinate of 9, a second
// of 10, nine bytes instead of ten, a text with a second zero inside. Their `kind` is a filler
// that is not compared.
TEST(LinkCommandReader, ReadsOnlyTheClientsCommandsInTheirExactShape) {
  struct Case {
    int command;
    std::vector<uint8_t> payload;
    bool read;
    LinkCommand::Kind kind;
  } cases[] = {
      {kLinkReady, {}, true, LinkCommand::kReady},
      {kLinkReady, {0}, false, {}},
      {kLinkMove, Report(1, 7, 9, 6, 7), true, LinkCommand::kMoveReport},
      {kLinkMove, Report(2, 7, 9, 6, 7), false, {}},
      {kLinkMove, Report(0, 9, 9, 6, 7), false, {}},
      {kLinkMove, Report(0, 7, 10, 6, 7), false, {}},
      {kLinkMove, std::vector<uint8_t>(9, 1), false, {}},
      {kLinkMove, {4}, true, LinkCommand::kKingLost},
      {kLinkMove, {10}, true, LinkCommand::kDataError},
      {kLinkMove, {5}, false, {}},
      {kLinkMove, {}, false, {}},
      {kLinkErrorText, {'a', 'b', 0}, true, LinkCommand::kErrorText},
      {kLinkErrorText, {'a', 'b'}, false, {}},
      {kLinkErrorText, {'a', 0, 'b', 0}, false, {}},
      {kLinkErrorText, {}, false, {}},
      {12, {}, false, {}},
  };
  for (const Case& c : cases) {
    // Built directly, without descrambling, so the payload's shape alone decides; the two key
    // words stay 0.
    LinkFrame frame{c.command, 0, 0, c.payload};
    LinkCommand read;
    std::string why;
    EXPECT_EQ(ReadLinkCommand(frame, read, &why), c.read) << c.command << " " << c.payload.size();
    if (c.read) {
      EXPECT_EQ(read.kind, c.kind);
    } else {
      // A refusal has to name its reason.
      EXPECT_FALSE(why.empty());
    }
  }
  LinkCommand move;
  ASSERT_TRUE(ReadLinkCommand({kLinkMove, 0, 0, Report(1, 7, 9, 6, 7)}, move));
  EXPECT_EQ(move.move.seat, 1);
  EXPECT_EQ(move.move.toRank, 7);
  EXPECT_EQ(move.elapsedMs, 2500u);
  LinkCommand text;
  ASSERT_TRUE(ReadLinkCommand({kLinkErrorText, 0, 0, {'o', 'k', 0}}, text));
  EXPECT_EQ(text.text, "ok");
}

TEST(LinkCommandReader, AFrameOutOfTheChainOrTooShortIsRefused) {
  LinkFrameReader reader(0x1234);
  LinkCommand read;
  std::string why;
  // One byte cannot hold the two-byte head word.
  EXPECT_FALSE(reader.Read(kLinkReady, std::vector<uint8_t>{0x34}, read, &why));
  // This head reads as 0x1235, one off the expected 0x1234.
  EXPECT_FALSE(reader.Read(kLinkReady, std::vector<uint8_t>{0x35, 0x12}, read, &why));
  EXPECT_EQ(why, "frame out of the link's chain");
  // The right frame is still accepted after two refusals, so a refused frame must leave the
  // reader's word as it was.
  EXPECT_TRUE(reader.Read(kLinkReady, std::vector<uint8_t>{0x34, 0x12}, read, &why));
}

}  // namespace
}  // namespace tolvic::wire

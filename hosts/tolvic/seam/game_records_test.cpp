/*
 * Checks the record codecs from three sides: the exact bytes the writers produce, a round trip
 * through writer and reader, and the refusal of short input. The byte checks are needed beside the
 * round trip, because a writer and reader that shared the same wrong order would still agree with
 * each other.
 */
#include "hosts/tolvic/seam/game_records.h"

#include <gtest/gtest.h>

namespace tolvic {
namespace {

using ByteVector = std::vector<uint8_t>;

TEST(GameRecords, WritersPutEveryFieldLittleEndianAtItsOffset) {
  // The game time has four different bytes, so a swapped order shows: 0x01020304 must appear as 4,
  // 3, 2, 1 at offsets 4 to 7.
  const RuleProposal proposal{{16, 0x01020304, 60000, 30000}, 1, 0};
  const ByteVector rule = WriteRuleProposal(proposal);
  ASSERT_EQ(rule.size(), 24u);
  EXPECT_EQ((ByteVector(rule.begin() + 4, rule.begin() + 8)), (ByteVector{4, 3, 2, 1}));
  EXPECT_EQ(rule[16], 1);
  EXPECT_EQ(rule[20], 0);

  const ByteVector table = WriteTableSettings({100, 50, 10, kDefaultTimeLimits});
  ASSERT_EQ(table.size(), 28u);
  EXPECT_EQ(table[8], 10);
  EXPECT_EQ(table[12], 16);  // the time rule's size field

  GameResult result{};
  // A negative score in the second seat checks both the sign and the 20-byte step between seats.
  result.seats[1].score = -1;
  result.seats[0].levelFlag = 1;
  const ByteVector over = WriteGameResult(result);
  ASSERT_EQ(over.size(), 40u);
  EXPECT_EQ((ByteVector(over.begin() + 20, over.begin() + 24)),
            (ByteVector{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(over[12], 1);
}

TEST(GameRecords, ReadersGiveBackWhatWritersWrote) {
  RuleProposal rule{};
  ASSERT_TRUE(ReadRuleProposal(WriteRuleProposal({{16, 7200000, 20000, 90000}, 1, 1}), rule));
  EXPECT_EQ(rule.limits.gameTime, 7200000u);
  EXPECT_EQ(rule.limits.byoyomi, 90000u);
  EXPECT_EQ(rule.keepSides, 1u);

  TableSettings table{};
  ASSERT_TRUE(ReadTableSettings(WriteTableSettings({1, 2, 0, {16, 4, 5, 6}}), table));
  EXPECT_EQ(table.taxDivisor, 0u);
  EXPECT_EQ(table.limits.byoyomi, 6u);

  GameResult result{};
  GameResult written{};
  // Distinct values in seat 0 would expose two fields that were exchanged.
  written.seats[0] = {2, 7, 8, 1, 9};
  written.seats[1] = {-3, 0, 0, 1, 0};
  ASSERT_TRUE(ReadGameResult(WriteGameResult(written), result));
  EXPECT_EQ(result.seats[0].carried4, 9);
  EXPECT_EQ(result.seats[1].score, -3);

  ByteVector move;
  AppendRemoteMove(move, {1, 7, 7, 4, 7});
  RemoteMove read{};
  ASSERT_TRUE(ReadRemoteMove(move, read));
  EXPECT_EQ(read.toFile, 4);
}

TEST(GameRecords, AShortRecordIsRefusedAndTheTargetKept) {
  // Longer than the largest record (40), and 0xAB differs from the start values checked below.
  const ByteVector bytes(64, 0xAB);
  struct Case {
    const char* record;
    size_t size;
    // Returns true when the reader accepted the bytes or the checked field changed, so false means
    // refused and that field kept.
    bool (*read)(Bytes);
  } cases[] = {
      {"RemoteMove", 5,
       [](Bytes b) {
         RemoteMove m{9, 9, 9, 9, 9};
         return ReadRemoteMove(b, m) || m.seat != 9;
       }},
      {"TimeLimits", 16,
       [](Bytes b) {
         TimeLimits t = kDefaultTimeLimits;
         return ReadTimeLimits(b, t) || t.gameTime != 900000;
       }},
      {"RuleProposal", 24,
       [](Bytes b) {
         RuleProposal r{};
         return ReadRuleProposal(b, r) || r.keepSides != 0;
       }},
      {"TableSettings", 28,
       [](Bytes b) {
         TableSettings t = kDefaultTableSettings;
         return ReadTableSettings(b, t) || t.taxDivisor != 0xFFFFFFFFu;
       }},
      {"GameResult", 40,
       [](Bytes b) {
         // The checked field is the record's last, at offset 36.
         GameResult g{};
         return ReadGameResult(b, g) || g.seats[1].carried4 != 0;
       }},
  };
  for (const Case& c : cases) {
    // One byte short: refused, nothing written. Exactly long enough: read.
    EXPECT_FALSE(c.read(Bytes(bytes.data(), c.size - 1))) << c.record;
    // An empty span has no data to read, so the size test must come before the first access.
    EXPECT_FALSE(c.read(Bytes())) << c.record;
    EXPECT_TRUE(c.read(Bytes(bytes.data(), c.size))) << c.record;
  }
}

}  // namespace
}  // namespace tolvic

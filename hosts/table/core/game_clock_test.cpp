/*
 * Checks the clock arithmetic with made-up times passed in as plain numbers, so no test waits or
 * reads a real clock. The cases cover the allowance of a single move, the verdict on a charge, the
 * deadline of a turn and the clocks as displayed. All times are in milliseconds.
 */
#include "hosts/table/core/game_clock.h"

#include <gtest/gtest.h>

namespace table {
namespace {

struct AllowanceCase {
  const char* name;
  TimeRule rule;
  std::int64_t usedBefore;  // charged to red in earlier moves
  std::int64_t allowance;
};

TEST(GameClock, AllowanceOfAMove) {
  // Each rule lists game, step and limit time in that order.
  const AllowanceCase cases[] = {
      {"fresh game: the step", {600000, 60000, 30000}, 0, 60000},
      {"little game left: game left plus limit", {600000, 60000, 30000}, 590000, 40000},
      {"game used up: the limit", {600000, 60000, 30000}, 600000, 30000},
      {"game overrun by a long step: the limit", {600000, 60000, 30000}, 620000, 30000},
      {"sudden death: what is left", {600000, 0, 0}, 450000, 150000},
      {"sudden death used up: lost at once", {600000, 0, 0}, 600000, 0},
      {"step only", {0, 60000, 0}, 5000000, 60000},
      {"limit only", {0, 0, 30000}, 0, 30000},
      {"no rule", {0, 0, 0}, 0, kNoDeadline},
  };
  for (const auto& c : cases) {
    GameClock clock;
    clock.Start(c.rule, 0);
    clock.ChargeMove(Side::Red, c.usedBefore);  // counted whatever the verdict
    EXPECT_EQ(clock.Allowance(Side::Red), c.allowance) << c.name;
  }
}

TEST(GameClock, AChargeOverTheAllowanceIsATimeLoss) {
  GameClock clock;
  clock.Start({600000, 60000, 30000}, 0);
  EXPECT_TRUE(clock.ChargeMove(Side::Red, 60000));
  // Exactly 60000 still passes; one millisecond more loses. Black's allowance is untouched by
  // Red's charge.
  EXPECT_FALSE(clock.ChargeMove(Side::Black, 60001));
}

TEST(GameClock, DeadlineFollowsTheTurn) {
  GameClock clock;
  clock.Start({600000, 60000, 30000}, 1000);
  EXPECT_EQ(clock.Deadline(), 61000);
  clock.ChargeMove(Side::Red, 5000);
  clock.BeginTurn(Side::Black, 6000);
  // Black's turn starts at 6000 and has the full step of 60000; Red's 5000 counts only against
  // Red.
  EXPECT_EQ(clock.Deadline(), 66000);
  clock.SetRule({});
  EXPECT_EQ(clock.Deadline(), kNoDeadline);
}

TEST(GameClock, SnapshotShowsTheTurnSoFarAsSpent) {
  GameClock clock;
  clock.Start({600000, 60000, 30000}, 0);
  ClockSnapshot s = clock.Snapshot(10000);
  EXPECT_EQ(s.toMove, Side::Red);
  EXPECT_EQ(s.turnElapsedMs, 10000);
  // The fields are time used, game left, step left and limit left. Black's clocks stand still
  // during Red's turn.
  EXPECT_EQ(s.red, (SideClock{10000, 590000, 50000, 30000}));
  EXPECT_EQ(s.black, (SideClock{0, 600000, 60000, 30000}));

  // Red used its game time: its next turn runs on the limit alone.
  GameClock late;
  late.Start({60000, 60000, 30000}, 0);
  late.ChargeMove(Side::Red, 60000);
  late.BeginTurn(Side::Black, 0);
  late.ChargeMove(Side::Black, 1000);
  late.BeginTurn(Side::Red, 0);
  s = late.Snapshot(12000);
  // The 60000 charged plus 12000 of this turn make 72000 used, and the limit falls from 30000 to
  // 18000.
  EXPECT_EQ(s.red, (SideClock{72000, 0, 0, 18000}));
  EXPECT_EQ(s.black, (SideClock{1000, 59000, 60000, 30000}));
}

TEST(GameClock, StepOverrunningTheGameEatsTheLimit) {
  GameClock clock;
  clock.Start({60000, 60000, 30000}, 0);
  clock.ChargeMove(Side::Red, 50000);
  clock.BeginTurn(Side::Black, 0);
  clock.BeginTurn(Side::Red, 0);
  EXPECT_EQ(clock.Allowance(Side::Red), 40000);  // 10 s of game, then 30 s of limit
  const ClockSnapshot s = clock.Snapshot(25000);
  // Used time is 50000 + 25000 = 75000, which is 15000 over the game time. That comes off the
  // limit of 30000, while the step still shows 60000 - 25000.
  EXPECT_EQ(s.red.gameLeftMs, 0);
  EXPECT_EQ(s.red.limitLeftMs, 15000);
  EXPECT_EQ(s.red.stepLeftMs, 35000);
}

}  // namespace
}  // namespace table

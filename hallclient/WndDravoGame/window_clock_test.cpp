// The clock of the side to move when the window's timer comes late and unevenly (a busy
// thread): two tables of one player in one process, the second begun later, each counts
// its own whole seconds from its own first fire and loses no part of a second between
// fires; the same across the wrap of timeGetTime's 32 bits.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "hallclient/WndDravoGame/testing/window_table.h"
#include "platform/clock/clock.h"
#include "platform/win/message_queue.h"

namespace hallclient::wnd::testing {
namespace {

constexpr uint32_t kStep = 180;  // the step time: the clock that counts down first

// The gaps between two fires of the window's timer, in ms: late by uneven amounts (each at
// least a timer period). The first five make 5000.
constexpr uint64_t kGaps[] = {1300, 900, 1700, 400, 700, 2300, 1100, 600, 1999, 101, 3200, 850, 1450, 2050};

// Time moves on without the thread taking anything; then each due timer fires once.
void FireLate(uint64_t ms) {
  platform::clock::AdvanceWithoutDispatch(ms);
  platform::win::PumpPending();
}

// Seconds the clock of the side to move has counted.
uint32_t Counted(WindowTable& t) {
  const Dravo_Logic& logic = static_cast<Dravo_GameModule*>(t.Sim().Module())->m_Logic;
  auto lock = logic.Lock();
  return kStep - logic.m_StepLeft[logic.m_Side];
}

struct ClockCase {
  const char* what;
  uint64_t startMs;      // the virtual time the tables open at
  size_t laterBeginsAt;  // the fire after which the second table's game begins
};

class WindowClock : public ::testing::TestWithParam<Build> {};

TEST_P(WindowClock, TwoTablesCountTheirOwnWholeSecondsWhenTheTimerIsLate) {
  const uint64_t period = WndTablesOf(GetParam()).timer10Ms;
  constexpr uint64_t kWrap = uint64_t{1} << 32;
  const ClockCase cases[] = {
      {"ten minutes of uptime", platform::clock::kDefaultStartMs, 3},
      {"timeGetTime wraps between two fires", kWrap - 4321, 2},
      // The fifth fire comes at timeGetTime 0, and the first table's reference moves to 0.
      {"a fire and a reference at timeGetTime 0", kWrap - period - 5000, 5},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.what);
    TableSetup first{GetParam()};
    first.startMs = c.startMs;
    WindowTable a(first);
    ASSERT_TRUE(a.Opened());
    TableSetup second{GetParam()};
    second.beside = true;
    WindowTable b(second);
    ASSERT_TRUE(b.Opened());
    a.Begin(1, 600, kStep, 15);
    a.Advance(period);  // the first fire of a game sets that window's reference
    const uint64_t refA = platform::clock::NowMs();
    uint64_t refB = 0;
    bool bPlays = false;
    for (size_t i = 0; i < std::size(kGaps); ++i) {
      FireLate(kGaps[i]);
      const uint64_t now = platform::clock::NowMs();
      SCOPED_TRACE("fire " + std::to_string(i) + ", timeGetTime " + std::to_string(static_cast<uint32_t>(now)));
      EXPECT_EQ(Counted(a), (now - refA) / 1000);
      if (bPlays) {
        EXPECT_EQ(Counted(b), (now - refB) / 1000);
      }
      if (i == c.laterBeginsAt) {
        b.Begin(1, 600, kStep, 15);
        a.Advance(period);  // both timers fire; the second table's game sets its reference
        refB = platform::clock::NowMs();
        bPlays = true;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, WindowClock, ::testing::Values(Build::Hall, Build::Pellum),
                         [](const auto& i) { return std::string(FlavourOf(i.param).name); });

}  // namespace
}  // namespace hallclient::wnd::testing

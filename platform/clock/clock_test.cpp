#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/win/message_queue.h"
#include "platform/win/timer.h"

namespace {

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::clock::UseVirtualTime(); }
};

TEST_F(ClockTest, VirtualTimeStartsWithUptimeAndMovesOnlyWhenTold) {
  platform::clock::UseVirtualTime();
  EXPECT_EQ(GetTickCount(), 600000u);
  EXPECT_EQ(timeGetTime(), 600000u);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(GetTickCount(), 600000u);
  platform::clock::Advance(1234);
  EXPECT_EQ(GetTickCount(), 601234u);
  EXPECT_DOUBLE_EQ(platform::clock::NowSeconds(), 601.234);
}

TEST_F(ClockTest, TickCountWrapsAt32Bits) {
  struct Case {
    uint64_t start;
    uint64_t advance;
    DWORD tickAfter;
  };
  const Case cases[] = {
      {0xFFFFFFFFull - 10, 10, 0xFFFFFFFFu},
      {0xFFFFFFFFull - 10, 11, 0u},
      {0xFFFFFFFFull - 10, 1000, 989u},
      {0x1FFFFFFF0ull, 0x20, 0x10u},
  };
  for (const Case& c : cases) {
    platform::clock::UseVirtualTime(c.start);
    const DWORD before = GetTickCount();
    platform::clock::Advance(c.advance);
    EXPECT_EQ(GetTickCount(), c.tickAfter);
    EXPECT_EQ(static_cast<DWORD>(GetTickCount() - before), c.advance);
    EXPECT_EQ(GetTickCount64(), c.start + c.advance) << "the 64-bit count does not wrap";
  }
}

TEST_F(ClockTest, LocalTimeFollowsVirtualTimeAcrossMidnightAndYear) {
  platform::clock::UseVirtualTime(5000, SYSTEMTIME{2011, 12, 6, 31, 23, 59, 59, 900});
  SYSTEMTIME t{};
  GetLocalTime(&t);
  EXPECT_EQ(t.wYear, 2011);
  EXPECT_EQ(t.wDayOfWeek, 6) << "31 Dec 2011 was a Saturday";
  EXPECT_EQ(t.wMilliseconds, 900);
  platform::clock::Advance(200);
  GetLocalTime(&t);
  EXPECT_EQ(t.wYear, 2012);
  EXPECT_EQ(t.wMonth, 1);
  EXPECT_EQ(t.wDay, 1);
  EXPECT_EQ(t.wDayOfWeek, 0);
  EXPECT_EQ(t.wHour, 0);
  EXPECT_EQ(t.wMinute, 0);
  EXPECT_EQ(t.wSecond, 0);
  EXPECT_EQ(t.wMilliseconds, 100);
}

int g_fired = 0;
void CALLBACK CountFire(HWND, UINT, UINT_PTR, DWORD) { ++g_fired; }

TEST_F(ClockTest, SleepAdvancesVirtualTimeWithoutDispatching) {
  platform::clock::UseVirtualTime();
  g_fired = 0;
  const UINT_PTR id = SetTimer(nullptr, 0, 100, &CountFire);
  Sleep(350);
  EXPECT_EQ(GetTickCount(), 600350u);
  EXPECT_EQ(g_fired, 0) << "Sleep dispatches nothing";
  platform::win::PumpPending();
  EXPECT_EQ(g_fired, 1);
  KillTimer(nullptr, id);
}

TEST_F(ClockTest, RealTimeRuns) {
  platform::clock::UseRealTime(0xFFFFFFFFull - 5);
  EXPECT_FALSE(platform::clock::IsVirtual());
  const DWORD before = GetTickCount();
  Sleep(20);
  const DWORD elapsed = GetTickCount() - before;  // across the wrap
  EXPECT_GE(elapsed, 19u);
  EXPECT_LT(elapsed, 10000u);
  EXPECT_GT(GetTickCount64(), 0xFFFFFFFFull);
  SYSTEMTIME t{};
  GetLocalTime(&t);
  EXPECT_GE(t.wYear, 2024);
}

}  // namespace

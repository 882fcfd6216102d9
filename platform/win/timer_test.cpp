/*
 * Checks window and thread timers against a virtual clock, so that firing times can be compared
 * exactly. The fixture starts each test at tick 1000000 with one window whose handler records each
 * WM_TIMER, and the tests move time with Advance, which also delivers what falls due. The last two
 * tests use a worker thread with its own message loop, first in real time and then with the clock
 * moved from outside.
 */
#include "platform/win/timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/clock/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/test_window.h"

using namespace platform::win::test;

namespace {

// One delivery: the timer's id and the tick count at which it was handled. The defaulted
// comparison lets whole sequences be checked for order and time at once.
struct Fire {
  UINT_PTR id;
  DWORD tick;
  bool operator==(const Fire&) const = default;
};

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::UseVirtualTime(1000000);
    m_Handler = [this](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
      if (m == WM_TIMER) m_Fires.push_back({w, GetTickCount()});
      return std::nullopt;
    };
    m_Window = MakeWindow(&m_Handler);
    // Handles messages left over from creating the window before the test body starts.
    platform::win::PumpPending();
  }
  void TearDown() override {
    DestroyWindow(m_Window);
    platform::win::PumpPending();
  }
  Handler m_Handler;
  HWND m_Window = nullptr;
  std::vector<Fire> m_Fires;
};

TEST_F(TimerTest, TimersFireInDueOrderRepeatAndStopWhenKilled) {
  // Timer 1 is due at every multiple of 100 and timer 2 at 250 and 500. At 500 both are due, and
  // the expected list puts timer 1 first.
  ASSERT_NE(SetTimer(m_Window, 1, 100, nullptr), 0u);
  ASSERT_NE(SetTimer(m_Window, 2, 250, nullptr), 0u);
  platform::clock::Advance(600);
  const DWORD t0 = 1000000;
  EXPECT_EQ(m_Fires, (std::vector<Fire>{{1, t0 + 100},
                                        {1, t0 + 200},
                                        {2, t0 + 250},
                                        {1, t0 + 300},
                                        {1, t0 + 400},
                                        {1, t0 + 500},
                                        {2, t0 + 500},
                                        {1, t0 + 600}}));
  m_Fires.clear();
  EXPECT_TRUE(KillTimer(m_Window, 1));
  // The first call removed the timer, so a second finds nothing and returns FALSE.
  EXPECT_FALSE(KillTimer(m_Window, 1));
  // The clock goes from 600 to 1100 past t0, which covers timer 2 at 750 and 1000.
  platform::clock::Advance(500);
  EXPECT_EQ(m_Fires, (std::vector<Fire>{{2, t0 + 750}, {2, t0 + 1000}}));

  // Setting an existing id again restarts it with the new period.
  m_Fires.clear();
  // The restart counts from 1100, giving 1140 and 1180; the next one at 1220 lies beyond the end
  // at 1200. The old due time of 1250 is dropped.
  SetTimer(m_Window, 2, 40, nullptr);
  platform::clock::Advance(100);
  EXPECT_EQ(m_Fires, (std::vector<Fire>{{2, t0 + 1140}, {2, t0 + 1180}}));
  KillTimer(m_Window, 2);
  m_Fires.clear();
  platform::clock::Advance(1000);
  EXPECT_TRUE(m_Fires.empty());
}

TEST_F(TimerTest, AdvanceDeliversWhatTimersPostAtTheirOwnTime) {
  std::vector<Fire> posted;
  Handler relay = [&](HWND w, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    // Posts a second message from inside the timer message. Its tick shows whether Advance handles
    // it at the timer's due time or only after reaching the end, which would record 700 instead of
    // 300 and 600.
    if (m == WM_TIMER) PostMessageA(w, WM_USER + 5, wp, 0);
    if (m == WM_USER + 5) posted.push_back({wp, GetTickCount()});
    return std::nullopt;
  };
  HWND w = MakeWindow(&relay);
  SetTimer(w, 4, 300, nullptr);
  platform::clock::Advance(700);
  const DWORD t0 = 1000000;
  EXPECT_EQ(posted, (std::vector<Fire>{{4, t0 + 300}, {4, t0 + 600}}));
  DestroyWindow(w);
}

TEST_F(TimerTest, ALateThreadGetsOneTimerMessageNotABurst) {
  SetTimer(m_Window, 5, 100, nullptr);
  // Ten periods pass with nothing dispatched, yet the pump below yields a single message. It is
  // taken at 1000, so the next is due at 1100: 99 ms more is too early and 1 ms more is enough.
  platform::clock::AdvanceWithoutDispatch(1000);
  platform::win::PumpPending();
  ASSERT_EQ(m_Fires.size(), 1u);
  platform::clock::Advance(99);
  EXPECT_EQ(m_Fires.size(), 1u);
  platform::clock::Advance(1);
  EXPECT_EQ(m_Fires.size(), 2u) << "re-armed one period after it was taken";
  KillTimer(m_Window, 5);
}

TEST_F(TimerTest, AdvanceWithAQuitPendingMovesTimeWithoutSpinning) {
  SetTimer(m_Window, 8, 100, nullptr);
  // The quit stays in the queue during Advance, so the timer due after 100 ms cannot be delivered,
  // but the clock must still reach its target.
  PostQuitMessage(1);
  platform::clock::Advance(1000);
  EXPECT_EQ(GetTickCount(), 1001000u);
  EXPECT_TRUE(m_Fires.empty()) << "timers wait behind the quit";
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_QUIT);
  // With the quit removed, the overdue timer gets through, once for the ten periods that passed.
  platform::win::PumpPending();
  EXPECT_EQ(m_Fires.size(), 1u);
  KillTimer(m_Window, 8);
}

TEST_F(TimerTest, AWindowThatNeverValidatesDoesNotHangAdvance) {
  int paints = 0;
  Handler greedy = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_PAINT) {
      ++paints;
      // The window stays in need of painting, so paint messages could keep coming; Advance must
      // still reach its target of 300 ms. The number of paints is left open, apart from being
      // above zero.
      return 0;  // forgets to validate
    }
    return std::nullopt;
  };
  HWND w = MakeWindow(&greedy);
  SetTimer(m_Window, 1, 100, nullptr);
  platform::clock::Advance(300);
  EXPECT_EQ(GetTickCount(), 1000300u);
  EXPECT_GT(paints, 0);
  DestroyWindow(w);
  platform::win::PumpPending();
  KillTimer(m_Window, 1);
}

TEST_F(TimerTest, PeriodsBelowTheMinimumAreRaised) {
  // A period of 0 is raised to 10 ms, so 50 ms gives 50 / 10 = 5 messages.
  SetTimer(m_Window, 1, 0, nullptr);
  platform::clock::Advance(50);
  EXPECT_EQ(m_Fires.size(), 5u);
  KillTimer(m_Window, 1);
}

// Global because a TIMERPROC is a plain function pointer and cannot capture the fixture; the test
// using it clears it first.
std::vector<Fire> g_callbackFires;
void CALLBACK OnTimer(HWND hwnd, UINT message, UINT_PTR id, DWORD) {
  EXPECT_EQ(message, WM_TIMER);
  EXPECT_EQ(hwnd, nullptr);
  g_callbackFires.push_back({id, GetTickCount()});
}

TEST_F(TimerTest, ThreadTimersWithACallback) {
  g_callbackFires.clear();
  const UINT_PTR a = SetTimer(nullptr, 0, 30, &OnTimer);
  const UINT_PTR b = SetTimer(nullptr, 0, 50, &OnTimer);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  ASSERT_NE(a, b) << "each thread timer gets its own id";
  // The 30 ms timer fires at 30, 60 and 90, and the 50 ms timer at 50 and 100, merged in order of
  // time.
  platform::clock::Advance(100);
  const DWORD t0 = 1000000;
  EXPECT_EQ(
      g_callbackFires,
      (std::vector<Fire>{{a, t0 + 30}, {b, t0 + 50}, {a, t0 + 60}, {a, t0 + 90}, {b, t0 + 100}}));
  EXPECT_TRUE(KillTimer(nullptr, a));
  EXPECT_TRUE(KillTimer(nullptr, b));
  EXPECT_TRUE(m_Fires.empty()) << "callback timers do not reach window procedures";
}

TEST_F(TimerTest, TickCountWrapsAndDifferencesStayRight) {
  // Starts 150 ms before the largest 32-bit value. The first message comes 50 below that value;
  // the second is 100 ms later and wraps to 49, since one step is spent going from the maximum to
  // 0.
  platform::clock::UseVirtualTime(0xFFFFFFFFull - 150);
  SetTimer(m_Window, 9, 100, nullptr);
  platform::clock::Advance(400);
  ASSERT_EQ(m_Fires.size(), 4u);
  EXPECT_EQ(m_Fires[0].tick, 0xFFFFFFFFu - 50);
  EXPECT_EQ(m_Fires[1].tick, 49u) << "the tick count wrapped";
  for (size_t i = 1; i < m_Fires.size(); ++i) {
    // Unsigned subtraction works modulo 2^32, so the difference is 100 across the wrap too; the
    // cast keeps it at 32 bits.
    EXPECT_EQ(static_cast<DWORD>(m_Fires[i].tick - m_Fires[i - 1].tick), 100u);
  }
  KillTimer(m_Window, 9);
}

TEST_F(TimerTest, TimersKeepTheirRemainingTimeWhenTheClockIsRestarted) {
  SetTimer(m_Window, 6, 100, nullptr);
  platform::clock::Advance(60);
  // 40 of the 100 ms remain when the clock jumps to 50, so the timer is now due at 90. The steps
  // of 39 and 1 check both sides of that moment.
  platform::clock::UseVirtualTime(50);
  platform::clock::Advance(39);
  EXPECT_TRUE(m_Fires.empty());
  platform::clock::Advance(1);
  EXPECT_EQ(m_Fires, (std::vector<Fire>{{6, 90}}));
  KillTimer(m_Window, 6);
}

TEST_F(TimerTest, TimersEndWithTheirWindow) {
  // The copy still records into m_Fires, so a message from the destroyed window's timer would show
  // up there.
  Handler h = m_Handler;
  HWND other = MakeWindow(&h);
  SetTimer(other, 3, 100, nullptr);
  DestroyWindow(other);
  platform::clock::Advance(500);
  EXPECT_TRUE(m_Fires.empty());
  // The window no longer exists, so neither call can find a queue: KillTimer returns FALSE and
  // SetTimer returns 0.
  EXPECT_FALSE(KillTimer(other, 3));
  EXPECT_EQ(SetTimer(other, 3, 100, nullptr), 0u);
}

// Atomic because the worker thread counts while the test thread reads.
std::atomic<int> g_workerTicks{0};
void CALLBACK WorkerTick(HWND, UINT, UINT_PTR, DWORD) {
  // The third tick ends the worker's loop, as GetMessage returns 0 for the quit message.
  if (++g_workerTicks == 3) PostQuitMessage(0);
}

TEST(TimerThreadTest, RealTimeTimersWakeABlockedGetMessage) {
  platform::clock::UseRealTime();
  g_workerTicks = 0;
  std::thread worker([] {
    const UINT_PTR id = SetTimer(nullptr, 0, 15, &WorkerTick);
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
    KillTimer(nullptr, id);
  });
  worker.join();
  EXPECT_EQ(g_workerTicks, 3);
  // Returns the clock to virtual time, which the fixture's tests rely on.
  platform::clock::UseVirtualTime();
}

TEST(TimerThreadTest, VirtualTimeMovedByOneThreadFiresAnotherThreadsTimers) {
  platform::clock::UseVirtualTime();
  g_workerTicks = 0;
  std::atomic<bool> armed{false};
  std::thread worker([&] {
    const UINT_PTR id = SetTimer(nullptr, 0, 100, &WorkerTick);
    // Set only after SetTimer, so that the test thread cannot move the clock before the timer has
    // its due time.
    armed = true;
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
    KillTimer(nullptr, id);
  });
  while (!armed) std::this_thread::yield();
  // Waits for each tick before moving on; advancing 300 ms at once could leave the worker late and
  // merge several periods into one message.
  for (int i = 1; i <= 3; ++i) {
    platform::clock::Advance(100);
    // The limit uses the real steady clock, because virtual time stands still during this wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (g_workerTicks < i && std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
    EXPECT_EQ(g_workerTicks, i);
  }
  worker.join();
}

}  // namespace

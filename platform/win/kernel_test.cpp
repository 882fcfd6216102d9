/*
 * Exercises events, threads, completion ports and critical sections through their public calls,
 * mostly by the results of waits. Zero timeouts poll a state without blocking, short ones check
 * that a wait really lasts, and long ones only bound how long a failing test can hang. Helper
 * threads are joined before the results they write are read.
 */
#include "platform/win/kernel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/win/completion_port.h"
#include "platform/win/last_error.h"
#include "platform/win/thread.h"

namespace {

using Clock = std::chrono::steady_clock;

// The cast drops fractions of a millisecond; the callers accept one millisecond less than the
// timeout they asked for.
long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(EventTest, ResetModes) {
  struct Case {
    BOOL manual;
    BOOL initial;
    std::vector<DWORD> threeWaits;
  };
  // With an initial signal, an auto-reset event passes the first wait and is then used up, while a
  // manual-reset event passes all three.
  const Case cases[] = {
      {FALSE, FALSE, {WAIT_TIMEOUT, WAIT_TIMEOUT, WAIT_TIMEOUT}},
      {FALSE, TRUE, {WAIT_OBJECT_0, WAIT_TIMEOUT, WAIT_TIMEOUT}},
      {TRUE, FALSE, {WAIT_TIMEOUT, WAIT_TIMEOUT, WAIT_TIMEOUT}},
      {TRUE, TRUE, {WAIT_OBJECT_0, WAIT_OBJECT_0, WAIT_OBJECT_0}},
  };
  for (const Case& c : cases) {
    // Labels the rows 0 to 3, so a failure names its combination: manual with no initial signal is
    // 2.
    SCOPED_TRACE(c.manual * 2 + c.initial);
    HANDLE e = CreateEventA(nullptr, c.manual, c.initial, nullptr);
    std::vector<DWORD> got;
    for (int i = 0; i < 3; ++i) got.push_back(WaitForSingleObject(e, 0));
    EXPECT_EQ(got, c.threeWaits);
    SetEvent(e);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    // The wait just before consumed the auto-reset signal, so only the manual event is still set.
    EXPECT_EQ(WaitForSingleObject(e, 0), c.manual ? WAIT_OBJECT_0 : WAIT_TIMEOUT);
    ResetEvent(e);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(CloseHandle(e));
  }
}

TEST(EventTest, TimedWaitsTimeOutOrWakeWhenSet) {
  HANDLE e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  const auto start = Clock::now();
  EXPECT_EQ(WaitForSingleObject(e, 30), WAIT_TIMEOUT);
  EXPECT_GE(MsSince(start), 29);

  // The delay makes it likely that the main thread is already waiting, so this covers waking a
  // blocked wait.
  std::thread setter([e] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SetEvent(e);
  });
  EXPECT_EQ(WaitForSingleObject(e, 5000), WAIT_OBJECT_0);
  setter.join();
  // Without a delay the set may come before or after the wait begins; the event holds its signal,
  // so both orders pass.
  std::thread setter2([e] { SetEvent(e); });
  EXPECT_EQ(WaitForSingleObject(e, INFINITE), WAIT_OBJECT_0);
  setter2.join();
  CloseHandle(e);
}

TEST(EventTest, StaleHandlesAreRefused) {
  HANDLE e = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  ASSERT_TRUE(CloseHandle(e));
  // Covers a closed handle, null, the invalid value and a number the table does not issue: its
  // values are multiples of 4 and 0x7777 is odd.
  for (HANDLE h :
       {e, static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(0x7777)}) {
    // Clears the code left by the previous round, so the check below sees this call's own error.
    SetLastError(0);
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_FALSE(SetEvent(h));
  }
}

DWORD WINAPI ReturnParam(LPVOID p) { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(p)); }

// Returns 1 for a packet and 2 for a failed wait, so neither can be confused with the 7 passed to
// TerminateThread.
DWORD WINAPI WaitOnPortForever(LPVOID port) {
  DWORD bytes;
  ULONG_PTR key;
  LPOVERLAPPED ov;
  return GetQueuedCompletionStatus(static_cast<HANDLE>(port), &bytes, &key, &ov, INFINITE) ? 1 : 2;
}

TEST(ThreadTest, HandlesAreSignalledWhenTheRoutineReturns) {
  DWORD id = 0;
  // Starting suspended lets the test see the unsignalled state and STILL_ACTIVE before the routine
  // can return.
  HANDLE t =
      CreateThread(nullptr, 0, &ReturnParam, reinterpret_cast<LPVOID>(42), CREATE_SUSPENDED, &id);
  ASSERT_NE(t, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(GetThreadId(t), id);
  EXPECT_EQ(WaitForSingleObject(t, 20), WAIT_TIMEOUT) << "suspended until resumed";
  DWORD code = 0;
  GetExitCodeThread(t, &code);
  EXPECT_EQ(code, STILL_ACTIVE);
  ResumeThread(t);
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(t, 0), WAIT_OBJECT_0) << "stays signalled";
  GetExitCodeThread(t, &code);
  EXPECT_EQ(code, 42u);
  CloseHandle(t);
}

TEST(ThreadTest, TerminateIsACooperativeStopThatEndsBlockingWaits) {
  HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
  HANDLE t = CreateThread(nullptr, 0, &WaitOnPortForever, port, 0, nullptr);
  // Besides showing that the thread is running, this gives it time to block on the port.
  EXPECT_EQ(WaitForSingleObject(t, 50), WAIT_TIMEOUT);
  EXPECT_TRUE(TerminateThread(t, 7));
  EXPECT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(t, &code);
  EXPECT_EQ(code, 7u) << "the exit code given to TerminateThread";
  CloseHandle(t);
  CloseHandle(port);
}

TEST(CompletionPortTest, StrictOrderAndTimedWaits) {
  HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
  ASSERT_NE(port, nullptr);
  // A made-up address that is only compared here, never followed.
  auto* marker = reinterpret_cast<LPOVERLAPPED>(0x40);
  // The zero key in the middle shows that 0 is an ordinary key; the loop below ends on the return
  // value.
  for (ULONG_PTR key : {11u, 0u, 12u})
    ASSERT_TRUE(PostQueuedCompletionStatus(port, 3, key, marker));
  DWORD bytes = 0;
  ULONG_PTR key = 99;
  LPOVERLAPPED ov = nullptr;
  std::vector<ULONG_PTR> keys;
  while (GetQueuedCompletionStatus(port, &bytes, &key, &ov, 0)) {
    keys.push_back(key);
    EXPECT_EQ(bytes, 3u);
    EXPECT_EQ(ov, marker);
  }
  EXPECT_EQ(keys, (std::vector<ULONG_PTR>{11, 0, 12}));
  EXPECT_EQ(GetLastError(), WAIT_TIMEOUT);
  EXPECT_EQ(ov, nullptr) << "no packet: the overlapped pointer is cleared";

  const auto start = Clock::now();
  EXPECT_FALSE(GetQueuedCompletionStatus(port, &bytes, &key, &ov, 40));
  EXPECT_GE(MsSince(start), 39);
  EXPECT_EQ(GetLastError(), WAIT_TIMEOUT);

  std::thread poster([port] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PostQueuedCompletionStatus(port, 0, 77, nullptr);
  });
  EXPECT_TRUE(GetQueuedCompletionStatus(port, &bytes, &key, &ov, 5000));
  EXPECT_EQ(key, 77u);
  poster.join();
  CloseHandle(port);
}

TEST(CompletionPortTest, ClosingWakesWaitersAndFilesAreRefused) {
  HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
  // Starts at -1, which is neither TRUE nor FALSE, so a result that was never written shows up.
  std::atomic<int> result{-1};
  std::atomic<DWORD> error{0};
  std::thread waiter([&] {
    DWORD bytes;
    ULONG_PTR key;
    LPOVERLAPPED ov;
    result = GetQueuedCompletionStatus(port, &bytes, &key, &ov, INFINITE);
    // The last error belongs to the calling thread, so it has to be read on the waiter.
    error = GetLastError();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  CloseHandle(port);
  waiter.join();
  EXPECT_EQ(result, FALSE);
  EXPECT_EQ(error, ERROR_ABANDONED_WAIT_0);
  EXPECT_FALSE(PostQueuedCompletionStatus(port, 0, 1, nullptr));

  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  EXPECT_EQ(CreateIoCompletionPort(event, nullptr, 1, 1), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  CloseHandle(event);
}

TEST(CriticalSectionTest, ExcludesOtherThreadsAndNests) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  // A plain long, so increments could be lost if the section failed to exclude: two threads of
  // 20000 must give 40000.
  long counter = 0;
  auto work = [&] {
    for (int i = 0; i < 20000; ++i) {
      EnterCriticalSection(&cs);
      EnterCriticalSection(&cs);
      ++counter;
      LeaveCriticalSection(&cs);
      LeaveCriticalSection(&cs);
    }
  };
  std::thread a(work), b(work);
  a.join();
  b.join();
  EXPECT_EQ(counter, 40000);
  EXPECT_TRUE(TryEnterCriticalSection(&cs));
  // Needs another thread, because the owner's own attempt would nest and succeed.
  std::thread other([&] { EXPECT_FALSE(TryEnterCriticalSection(&cs)); });
  other.join();
  LeaveCriticalSection(&cs);
  DeleteCriticalSection(&cs);
}

}  // namespace

/*
 * Drives the message calls with real threads and checks cross-thread sends, sends given up by
 * timeout or stop request, retrieval order, filtering, thread messages and character translation.
 * Windows get their behaviour from Handler functions, which return a result to answer a message or
 * nullopt to leave it to default processing. Where two threads must meet in a certain state, one
 * spins on an atomic flag that the other sets. Handlers of the fixture's windows are declared
 * before the Scope guard, because a window keeps just a pointer to its handler.
 */
#include "platform/win/message_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/clock/clock.h"
#include "platform/testing/message_box_script.h"
#include "platform/win/kernel.h"
#include "platform/win/last_error.h"
#include "platform/win/message_box.h"
#include "platform/win/test_window.h"
#include "platform/win/thread.h"
#include "platform/win/timer.h"

using namespace platform::win::test;

namespace {

constexpr UINT WM_PACKET = WM_USER + 100;

class MessageQueueTest : public WindowFixture {};

// The send must arrive while MessageBoxA is running. The network thread starts sending once the
// script has been asked, and the script gives no answer until the handler has run. If the modal
// loop stopped serving sends, both sides would wait on each other and the test would hang rather
// than fail.
TEST_F(MessageQueueTest, BlockingSendIsServedInsideAModalMessageBox) {
  const DWORD guiThread = GetCurrentThreadId();
  std::atomic<bool> served{false};
  // Needs no atomic: it is written before `served` is set and read after the network thread has
  // been joined.
  DWORD servedOn = 0;
  Handler gui = [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_PACKET) {
      servedOn = GetCurrentThreadId();
      served = true;
      // With wParam 3 this gives 43, so the check below proves that the argument went over and the
      // result came back.
      return 40 + static_cast<LRESULT>(w);
    }
    return std::nullopt;
  };
  const auto guard = Scope();
  HWND window = Make(&gui);

  std::atomic<bool> boxOpen{false};
  bool ownerDisabledWhileOpen = false;
  platform::testing::MessageBoxScript script;
  script.AnswerWhen([&](const platform::testing::ShownBox&) -> std::optional<int> {
    boxOpen = true;
    // Overwritten each time the script is asked, so the value checked is from the ask that closed
    // the box.
    ownerDisabledWhileOpen = IsWindowEnabled(window) == FALSE;
    if (served) return IDNO;
    return std::nullopt;  // stay open until the network thread's send came through
  });

  LRESULT sendResult = 0;
  std::thread network([&] {
    while (!boxOpen) std::this_thread::yield();
    sendResult = SendMessageA(window, WM_PACKET, 3, 0);
  });
  const int answer = MessageBoxA(window, "text", "caption", MB_YESNO);
  // The join also makes `sendResult`, a plain variable written by the other thread, readable here.
  network.join();

  EXPECT_EQ(answer, IDNO);
  EXPECT_EQ(sendResult, 43) << "the sender gets the handler's result";
  EXPECT_EQ(servedOn, guiThread) << "the handler ran on the window's own thread";
  EXPECT_TRUE(ownerDisabledWhileOpen);
  EXPECT_TRUE(IsWindowEnabled(window)) << "the owner is enabled again when the box closes";
  ASSERT_EQ(script.Shown().size(), 1u);
  EXPECT_EQ(script.Shown()[0].answer, IDNO);
}

// Needs a blocked SendMessage to go on serving sends. If it merely waited for its own result, the
// worker's send back could not be handled and neither thread would return.
TEST_F(MessageQueueTest, TwoThreadsSendingToEachOtherDoNotLockUp) {
  // The worker's window answers by sending back to the GUI thread's window, which is blocked
  // in its own SendMessage to the worker at that moment.
  Handler gui = [](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_PACKET) return static_cast<LRESULT>(w * 2);
    return std::nullopt;
  };
  const auto guard = Scope();
  HWND guiWindow = Make(&gui);
  // Set by the worker thread once creation has returned and polled by the test thread, hence
  // atomic. Until then the handler sees null, which matters just to its WM_CLOSE branch.
  std::atomic<HWND> workerWindow{nullptr};
  Handler worker = [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_PACKET) return SendMessageA(guiWindow, WM_PACKET, w + 1, 0) + 1;
    // The window is destroyed on the thread that owns it. The quit message then makes GetMessageA
    // return 0, which ends the worker's loop and lets the join complete.
    if (m == WM_CLOSE) {
      DestroyWindow(workerWindow);
      PostQuitMessage(0);
      return 0;
    }
    return std::nullopt;
  };
  std::thread thread([&] {
    workerWindow = MakeWindow(&worker);
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  });
  while (workerWindow.load() == nullptr) std::this_thread::yield();
  // The worker receives 10 and sends 11 back, the GUI handler returns 22, and the worker adds 1,
  // giving 23.
  EXPECT_EQ(SendMessageA(workerWindow, WM_PACKET, 10, 0), 23);
  PostMessageA(workerWindow, WM_CLOSE, 0, 0);
  thread.join();
  EXPECT_FALSE(IsWindow(workerWindow));
}

TEST_F(MessageQueueTest, SendToAWindowWhoseThreadEndedReturnsZero) {
  // Would answer 5 to everything, so the result 0 below shows that it was not called.
  Handler h = [](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> { return 5; };
  HWND orphan = nullptr;
  const auto guard = Scope();
  // Joined at once, so the owner thread has ended before the first send is tried.
  std::thread([&] { orphan = MakeWindow(&h); }).join();
  EXPECT_EQ(SendMessageA(orphan, WM_PACKET, 0, 0), 0);
  EXPECT_FALSE(PostMessageA(orphan, WM_PACKET, 0, 0));
  EXPECT_FALSE(IsWindow(orphan)) << "a thread's windows end with it";
}

TEST_F(MessageQueueTest, SendWithATimeoutWithdrawsWhatTheOwnerHasNotTaken) {
  std::atomic<int> handled{0};
  Handler slow = [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_PACKET) {
      ++handled;
      return static_cast<LRESULT>(w);
    }
    return std::nullopt;
  };
  const auto guard = Scope();
  HWND busyWindow = Make(&slow);
  std::atomic<bool> release{false};
  // This thread does not pump while the other thread's timed sends wait.
  struct Result {
    LRESULT ok;
    DWORD_PTR value;
  };
  Result timedOut{}, answered{};
  std::thread sender([&] {
    // Runs out its 30 ms because the test thread spins on `release`, making no message call, until
    // this send has returned.
    timedOut.ok =
        SendMessageTimeoutA(busyWindow, WM_PACKET, 5, 0, SMTO_NORMAL, 30, &timedOut.value);
    release = true;
    answered.ok =
        SendMessageTimeoutA(busyWindow, WM_PACKET, 6, 0, SMTO_ABORTIFHUNG, 5000, &answered.value);
  });
  while (!release) std::this_thread::yield();
  MSG m;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // PeekMessageA serves waiting sends even with PM_NOREMOVE. The loop ends after the first handled
  // packet, or after five seconds so that a lost send fails the test instead of hanging it.
  while (handled == 0 && std::chrono::steady_clock::now() < until) {
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);
    std::this_thread::yield();
  }
  sender.join();
  EXPECT_EQ(timedOut.ok, FALSE);
  EXPECT_EQ(timedOut.value, 0u);
  EXPECT_EQ(answered.ok, TRUE);
  // The value 6 identifies the handled packet as the second one; the withdrawn packet carried 5.
  EXPECT_EQ(answered.value, 6u);
  EXPECT_EQ(handled, 1) << "the withdrawn message never reached the window";
}

// Adds 100 so that a send which simply returned 0 would end the thread with code 100, not with the
// 3 given to TerminateThread.
DWORD WINAPI SendToHungWindow(LPVOID hwnd) {
  return static_cast<DWORD>(SendMessageA(static_cast<HWND>(hwnd), WM_PACKET, 0, 0) + 100);
}

TEST_F(MessageQueueTest, AStopRequestWithdrawsASendNotYetTaken) {
  int packets = 0;
  Handler h = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_PACKET) ++packets;
    return std::nullopt;
  };
  const auto guard = Scope();
  HWND window = Make(&h);  // this thread does not pump during the test
  HANDLE sender = CreateThread(nullptr, 0, &SendToHungWindow, window, 0, nullptr);
  // The timeout is the expected outcome: after 50 ms the thread has not ended, since nobody serves
  // its send.
  EXPECT_EQ(WaitForSingleObject(sender, 50), WAIT_TIMEOUT) << "blocked in its send";
  TerminateThread(sender, 3);
  ASSERT_EQ(WaitForSingleObject(sender, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(sender, &code);
  EXPECT_EQ(code, 3u);
  CloseHandle(sender);
  MSG m;
  PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);  // would serve a send still waiting
  EXPECT_EQ(packets, 0) << "the withdrawn send never reaches the window";
}

// The timer is made due and the window invalidated before anything is posted, yet both must come
// out last. Order of arrival therefore cannot produce the expected list.
TEST_F(MessageQueueTest, RetrievalOrderPostedThenQuitThenPaintThenTimer) {
  Handler none;
  const auto guard = Scope();
  HWND w = Make(&none);
  // Clears what creating the window left in the queue, which would otherwise appear in `order`.
  platform::win::PumpPending();
  SetTimer(w, 1, 10, nullptr);
  // 20 ms passes the timer's 10 ms period, leaving it due but not yet delivered.
  platform::clock::AdvanceWithoutDispatch(20);
  InvalidateRect(w, nullptr, FALSE);
  PostMessageA(w, WM_USER + 1, 0, 0);
  PostThreadMessageA(GetCurrentThreadId(), WM_USER + 2, 0, 0);
  PostMessageA(w, WM_USER + 3, 0, 0);
  PostQuitMessage(4);

  std::vector<UINT> order;
  MSG m;
  // PeekMessageA returns TRUE for WM_QUIT too, so the loop runs on to the paint and the timer.
  for (int i = 0; i < 6 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
    order.push_back(m.message);
    // WM_PAINT keeps coming while the area is invalid. Without this the timer would never get its
    // turn.
    if (m.message == WM_PAINT) ValidateRect(w, nullptr);
    if (m.message == WM_QUIT) {
      EXPECT_EQ(m.wParam, 4u);
    }
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_QUIT, WM_PAINT,
                                      WM_TIMER}));
  KillTimer(w, 1);
}

// The window filter takes the second message from the middle, then the range filter takes the
// third, past the first. The first is seen by PM_NOREMOVE, is still there for PM_REMOVE, and
// leaves the queue empty.
TEST_F(MessageQueueTest, PeekFiltersByWindowAndRange) {
  Handler none;
  const auto guard = Scope();
  HWND a = Make(&none);
  HWND b = Make(&none);
  platform::win::PumpPending();
  PostMessageA(a, WM_USER + 1, 0, 0);
  PostMessageA(b, WM_USER + 2, 0, 0);
  PostMessageA(a, WM_USER + 3, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, b, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 2);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
  EXPECT_EQ(m.hwnd, a);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 1);
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, ThreadMessagesAndQuit) {
  std::atomic<DWORD> workerId{0};
  std::vector<WPARAM> got;
  int exitCode = -1;
  std::thread worker([&] {
    MSG m;
    PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue
    // Published after the peek above, because the test thread posts as soon as it sees the id, and
    // a thread with no queue cannot receive a post.
    workerId = GetCurrentThreadId();
    BOOL r;
    while ((r = GetMessageA(&m, nullptr, 0, 0)) > 0) {
      got.push_back(m.wParam);
      // The third message ends the loop: the next GetMessageA returns 0 and leaves the quit code 9
      // in wParam, where `exitCode` picks it up.
      if (m.wParam == 3) PostQuitMessage(9);
    }
    exitCode = static_cast<int>(m.wParam);
  });
  while (workerId == 0) std::this_thread::yield();
  for (WPARAM i = 1; i <= 3; ++i) EXPECT_TRUE(PostThreadMessageA(workerId, WM_USER, i, 0));
  worker.join();
  EXPECT_EQ(got, (std::vector<WPARAM>{1, 2, 3}));
  EXPECT_EQ(exitCode, 9);
  EXPECT_FALSE(PostThreadMessageA(workerId, WM_USER, 4, 0)) << "the thread has ended";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
  EXPECT_FALSE(PostThreadMessageA(0xDEAD0, WM_USER, 0, 0));
}

TEST_F(MessageQueueTest, TranslateMessageTypesCharacters) {
  std::vector<WPARAM> chars;
  Handler h = [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_CHAR) chars.push_back(w);
    return std::nullopt;
  };
  const auto guard = Scope();
  HWND w = Make(&h);
  platform::win::PumpPending();
  struct Case {
    int vk;
    bool shift;
  };
  // Six key presses yield four characters: 'a', 'A', '7' and a carriage return. Shift+7 and the
  // left arrow add nothing.
  for (Case c : {Case{'A', false}, Case{'A', true}, Case{'7', false}, Case{'7', true},
                 Case{VK_RETURN, false}, Case{VK_LEFT, false}}) {
    platform::win::SetKeyDown(VK_SHIFT, c.shift);
    // Built by hand and never queued, so the pump below delivers just the WM_CHAR that
    // TranslateMessage posted.
    MSG key{w, WM_KEYDOWN, static_cast<WPARAM>(c.vk), 1, 0, {}};
    TranslateMessage(&key);
    platform::win::PumpPending();
  }
  // Key state outlives the test, so Shift is released for whatever runs next.
  platform::win::SetKeyDown(VK_SHIFT, false);
  // Shift+7 and the arrows type nothing here: the symbol comes from the text input.
  EXPECT_EQ(chars, (std::vector<WPARAM>{'a', 'A', '7', '\r'}));
}

}  // namespace

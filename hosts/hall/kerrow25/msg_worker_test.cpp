// The network thread: one thread, whole messages, in order; waiting for it keeps serving the
// sends it makes to the waiting thread's windows.
#include "hosts/hall/kerrow25/msg_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

TEST(MsgWorker, OneThreadWholeMessagesInOrder) {
  VNet2::MsgWorker worker;
  std::vector<std::vector<uint8_t>> got;
  std::set<std::thread::id> threads;
  std::vector<std::string> events;
  ASSERT_TRUE(worker.Start(
      [&](const std::vector<uint8_t>& m) {
        got.push_back(m);
        threads.insert(std::this_thread::get_id());
        EXPECT_TRUE(worker.OnWorkerThread());
      },
      [&] { events.push_back("begin"); }, [&] { events.push_back("end"); }));
  EXPECT_FALSE(worker.Start([](const std::vector<uint8_t>&) {}));
  std::vector<std::vector<uint8_t>> sent;
  for (uint8_t i = 0; i < 200; ++i) sent.push_back(std::vector<uint8_t>(1 + i % 7, i));
  for (const auto& m : sent) EXPECT_TRUE(worker.Post(m));
  worker.Stop();  // what is queued is handled first
  EXPECT_EQ(got, sent);
  EXPECT_EQ(threads.size(), 1u);
  EXPECT_NE(*threads.begin(), std::this_thread::get_id());
  EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
  EXPECT_FALSE(worker.Post({1}));
  EXPECT_FALSE(worker.IsRunning());
}

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 1) return static_cast<LRESULT>(wParam) * 2;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(MsgWorker, WaitingServesTheWorkersSendsToThisThread) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &CountingProc;
  wc.lpszClassName = "DravoMsgWorkerTest";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "DravoMsgWorkerTest", "", 0, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  VNet2::MsgWorker worker;
  std::atomic<LRESULT> sum{0};
  worker.Start([&](const std::vector<uint8_t>& m) {
    // The network thread waits for the window's thread, as the module's notification does.
    sum += SendMessageA(window, WM_USER + 1, m[0], 0);
  });
  for (uint8_t i = 1; i <= 10; ++i) worker.Post({i});
  worker.WaitIdle();
  EXPECT_EQ(sum.load(), 110);
  worker.Post({50});
  worker.Stop();
  EXPECT_EQ(sum.load(), 210);
  DestroyWindow(window);
}

}  // namespace

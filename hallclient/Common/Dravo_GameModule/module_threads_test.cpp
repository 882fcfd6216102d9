// The game module on a real network thread while a GUI thread walks, draws and saves the same
// game, as the window does. Run under ThreadSanitizer (tsan preset) as well.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <thread>

#include "hallclient/Common/Dravo_GameModule/module_harness.h"

namespace {

using namespace hallclient;
using hallclient::testing::ModuleHarness;

// The window's side of the notify message: a blocking send waits until the GUI thread has
// handled the code; a post only queues it.
class WindowThread {
 public:
  explicit WindowThread(bool blocking) : m_Blocking(blocking) {}

  void Deliver(uint32_t code) {
    std::unique_lock<std::mutex> lock(m_Lock);
    m_Queue.push_back(code);
    const uint64_t ticket = ++m_Posted;
    m_Wake.notify_all();
    if (m_Blocking) m_Done.wait(lock, [&] { return m_Handled >= ticket || m_Stopped; });
  }

  // Runs `handle` for each queued code and `idle` after each turn. Ends when `stop` is set and
  // the queue is empty.
  template <class Handle, class Idle>
  void Run(const std::atomic<bool>& stop, Handle handle, Idle idle) {
    for (;;) {
      uint32_t code = 0;
      {
        std::unique_lock<std::mutex> lock(m_Lock);
        if (m_Queue.empty()) {
          if (stop.load()) {
            m_Stopped = true;
            m_Done.notify_all();
            return;
          }
        } else {
          code = m_Queue.front();
          m_Queue.pop_front();
        }
      }
      if (code) {
        handle(code);
        std::lock_guard<std::mutex> lock(m_Lock);
        ++m_Handled;
        m_Done.notify_all();
      }
      // The window's own work goes on between notifications (the network thread runs again).
      idle();
    }
  }

 private:
  const bool m_Blocking;
  std::mutex m_Lock;
  std::condition_variable m_Wake, m_Done;
  std::deque<uint32_t> m_Queue;
  uint64_t m_Posted = 0, m_Handled = 0;
  bool m_Stopped = false;
};

TEST(GameModuleThreads, NetworkThreadPlaysWhileTheGuiWalksAndSaves) {
  for (const Flavour* f : {&kHallFlavour, &kPellumFlavour}) {
    SCOPED_TRACE(f->name);
    ModuleHarness h(*f);
    WindowThread window(f->notify == NotifyKind::BlockingSend);
    h.module.SetNotifier(
        [&](HWND, UINT, WPARAM code, LPARAM) { window.Deliver(static_cast<uint32_t>(code)); });
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hallclient-threads-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / (std::string(f->name) + ".xq")).string();

    std::atomic<bool> stop{false};
    size_t refreshes = 0, saves = 0, lines = 0;
    auto walk = [&] {
      // FillMoveList: walk the notation; the last-move marks; the board as drawn.
      NotationList::Cursor cursor = nullptr;
      std::string line;
      do {
        if (!h.module.m_Notation.GetNext(line, cursor)) break;
        ++lines;
      } while (cursor != nullptr);
      int fx, fy, tx, ty;
      h.module.m_Logic.GetLastMove(fx, fy, tx, ty);
      auto lock = h.module.m_Logic.Lock();
      int pieces = 0;
      for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 9; ++x) pieces += h.module.m_Logic.GetPieceType(x, y) != 0;
      }
      EXPECT_EQ(pieces, 32);
      h.module.m_Logic.TickClock(h.module.m_Logic.m_Side);
    };
    std::thread gui([&] {
      window.Run(
          stop,
          [&](uint32_t code) {
            if (code == NOTIFY_REFRESH) {
              ++refreshes;
              walk();
            }
          },
          [&] {
            ASSERT_TRUE(Dravo_Logic::SaveRecord(path, h.module.m_Logic.m_MoveList));
            ++saves;
            walk();
            (void)h.module.IsMyTurn();
          });
    });

    constexpr int kMoves = 400;
    std::thread net([&] {
      ASSERT_EQ(h.Feed(h.Begin()), 0);
      const int shuttle[4][4] = {{0, 9, 0, 8}, {0, 0, 0, 1}, {0, 8, 0, 9}, {0, 1, 0, 0}};
      for (int i = 0; i < kMoves; ++i) {
        const int* m = shuttle[i % 4];
        ASSERT_EQ(h.Feed(h.Move(m[0], m[1], m[2], m[3])), 0);
        if (i % 50 == 49) {
          // The server takes two half-moves back; replay them.
          ASSERT_EQ(h.Feed(h.Msg(Dravo_S_HQ).Data()), 0);
          for (int k = i - 1; k <= i; ++k) {
            const int* r = shuttle[k % 4];
            ASSERT_EQ(h.Feed(h.Move(r[0], r[1], r[2], r[3])), 0);
          }
        }
      }
      stop.store(true);
    });
    net.join();
    gui.join();

    EXPECT_EQ(h.module.m_Logic.m_MoveList.GetCount(), static_cast<uint32_t>(kMoves));
    EXPECT_EQ(h.module.m_Notation.GetCount(), static_cast<uint32_t>(kMoves));
    EXPECT_GT(refreshes, 0u);
    EXPECT_GT(saves, 0u);
    VArray<XqMoveRecord> saved;
    ASSERT_TRUE(Dravo_Logic::SaveRecord(path, h.module.m_Logic.m_MoveList));
    ASSERT_TRUE(Dravo_Logic::LoadRecord(path, saved));
    EXPECT_EQ(saved.Snapshot(), h.module.m_Logic.m_MoveList.Snapshot());
    std::filesystem::remove_all(dir);
  }
}

}  // namespace

// The game module notifying a real window of the platform from a network thread: dravo-hall
// sends and waits for the window, dravo-pellum posts.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

using namespace hallclient;

constexpr UINT kNotifyMessage = 0x4D5;

// What the window thread observed while it handled one notify code.
struct Seen {
  uint32_t code;
  bool networkThreadWaiting;  // the network thread was inside HandleMessage
  uint32_t movesOnTheBoard;
};

// A window procedure is a plain function and cannot capture, so the running test passes its
// handler through this pointer. It is set, read and cleared on the window thread, hence no lock.
std::function<void(UINT, WPARAM)>* g_Handler = nullptr;

LRESULT CALLBACK NotifyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kNotifyMessage && g_Handler) {
    (*g_Handler)(message, wParam);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND MakeNotifyWindow() {
  // A class name can be registered once per process, while the test makes a window for each
  // flavour; the static keeps the second call from registering again.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &NotifyProc;
    wc.lpszClassName = "DravoHallNotifyTest";
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  // Must run on the thread that will pump messages, since a window belongs to the thread that
  // creates it. Style 0 leaves it invisible.
  return CreateWindowExA(0, "DravoHallNotifyTest", "", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                         nullptr);
}

std::vector<uint8_t> Begin(const Flavour& f) {
  MessageWriter w(f.mainType, DRAVO_MSG_GAMEBEGIN, f.FindServerMessage(DRAVO_MSG_GAMEBEGIN)->size);
  return w.U8(4, f.IsHall() ? 1 : 2).U32(5, 60).U32(9, 600).Data();
}

// Moves (7,7) to (4,7), red's cannon to the centre file: (6,7), (5,7) and the target are empty at
// the start, so the move is legal straight after Begin.
std::vector<uint8_t> Move(const Flavour& f) {
  MessageWriter w(f.mainType, DRAVO_MSG_USER_PLAYCHESS,
                  f.FindServerMessage(DRAVO_MSG_USER_PLAYCHESS)->size);
  return w.U8(5, 7).U8(6, 7).U8(7, 4).U8(8, 7).Data();
}

TEST(GameModuleWindow, HallSendsAndWaitsPellumPosts) {
  for (const Flavour* f : {&kHallFlavour, &kPellumFlavour}) {
    SCOPED_TRACE(f->name);
    const bool blocking = f->notify == NotifyKind::BlockingSend;
    std::atomic<bool> inside{false}, netDone{false};
    std::vector<Seen> seen;
    std::unique_ptr<Dravo_GameModule> module;
    // Two handshakes fix the order: the module needs the window's handle, and the handler
    // dereferences `module`, so the window thread must not pump before the module exists.
    std::promise<HWND> windowMade;
    std::promise<void> moduleMade;

    std::thread gui([&] {
      HWND window = MakeNotifyWindow();
      // During a blocking send the network thread stands still until this returns. Were it still
      // holding the logic's lock, both threads would wait forever.
      std::function<void(UINT, WPARAM)> handler = [&](UINT, WPARAM code) {
        auto lock = module->m_Logic.Lock();  // the module released it before notifying
        seen.push_back(
            {static_cast<uint32_t>(code), inside.load(), module->m_Logic.m_MoveList.GetCount()});
      };
      g_Handler = &handler;
      windowMade.set_value(window);
      moduleMade.get_future().wait();
      // Holding back until the network thread is done makes the posting case repeatable: no code
      // can be handled while `inside` is true. The blocking case must pump at once, or the send
      // would never return.
      if (!blocking) {
        // Posted codes wait in the queue until the window thread looks.
        while (!netDone.load()) std::this_thread::yield();
      }
      platform::win::RunModalLoop([&] { return netDone.load(); });
      platform::win::PumpPending();
      g_Handler = nullptr;
      DestroyWindow(window);
    });

    const HWND window = windowMade.get_future().get();
    ASSERT_NE(window, nullptr);
    module =
        std::make_unique<Dravo_GameModule>(*f, window, kNotifyMessage, nullptr, nullptr, nullptr);
    moduleMade.set_value();
    for (const auto& msg : {Begin(*f), Move(*f)}) {
      inside = true;
      EXPECT_EQ(module->HandleMessage(msg.data(), static_cast<uint32_t>(msg.size()), nullptr, 0, 0),
                0);
      inside = false;
    }
    netDone = true;
    // `seen` has no lock; the join is what makes reading it here sound.
    gui.join();

    std::vector<uint32_t> codes;
    for (const auto& s : seen) {
      codes.push_back(s.code);
      // A send is handled while the network thread waits; a post after it has gone on.
      EXPECT_EQ(s.networkThreadWaiting, blocking) << std::hex << s.code;
    }
    if (f->IsHall()) {
      // Begin adds no code in this build. Both codes belong to the move, which is already on the
      // list when they are handled.
      EXPECT_EQ(codes, (std::vector<uint32_t>{NOTIFY_MOVE, NOTIFY_REFRESH}));
      for (const auto& s : seen) EXPECT_EQ(s.movesOnTheBoard, 1u);
    } else {
      EXPECT_EQ(codes, (std::vector<uint32_t>{NOTIFY_GAMEBEGIN, NOTIFY_REFRESH, NOTIFY_MOVE,
                                              NOTIFY_REFRESH}));
    }
  }
}

}  // namespace

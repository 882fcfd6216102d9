/*
 * Measures the cost of a window message and of a fiber switch. One echo procedure answers for
 * every window here: it is reached by a send on its own thread, by a send from another thread, and
 * by post, peek and dispatch. The fiber case switches to a second fiber that switches straight
 * back, so one iteration is two switches.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "platform/clock/clock.h"
#include "platform/win/fiber.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

LRESULT CALLBACK Echo(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) return static_cast<LRESULT>(wParam) + 1;
  // PostQuitMessage acts on the calling thread's queue, so the quit has to be asked for by a
  // message that the owner thread handles.
  if (message == WM_USER + 1) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

const char* EchoClass() {
  // The static initializer registers the class once, whichever benchmark runs first; a second
  // registration of the name would fail.
  static const bool once = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Echo;
    wc.lpszClassName = "DravoBenchEcho";
    return RegisterClassA(&wc) != 0;
  }();
  (void)once;
  return "DravoBenchEcho";
}

void BM_SendSameThread(benchmark::State& state) {
  HWND w = CreateWindowExA(0, EchoClass(), "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  WPARAM i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageA(w, WM_USER, i++, 0));
  DestroyWindow(w);
}
BENCHMARK(BM_SendSameThread);

void BM_SendCrossThread(benchmark::State& state) {
  std::atomic<HWND> w{nullptr};
  std::thread owner([&] {
    w = CreateWindowExA(0, EchoClass(), "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
    // A window can be destroyed only by the thread that created it.
    DestroyWindow(w);
  });
  while (w.load() == nullptr) std::this_thread::yield();
  WPARAM i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageA(w, WM_USER, i++, 0));
  PostMessageA(w, WM_USER + 1, 0, 0);
  owner.join();
}
// Wall time, because the owner thread's share is not in the benchmark thread's CPU time.
BENCHMARK(BM_SendCrossThread)->UseRealTime();

void BM_PostAndDispatch(benchmark::State& state) {
  platform::clock::UseVirtualTime();
  HWND w = CreateWindowExA(0, EchoClass(), "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  MSG m;
  for (auto _ : state) {
    PostMessageA(w, WM_USER, 1, 0);
    PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
    benchmark::DoNotOptimize(DispatchMessageA(&m));
  }
  DestroyWindow(w);
}
BENCHMARK(BM_PostAndDispatch);

LPVOID g_main = nullptr;
void WINAPI Bounce(LPVOID) {
  // The loop must not end: a fiber function that returns exits its thread.
  for (;;) SwitchToFiber(g_main);
}

void BM_FiberSwitchPair(benchmark::State& state) {
  g_main = ConvertThreadToFiber(nullptr);
  LPVOID other = CreateFiber(0, &Bounce, nullptr);
  for (auto _ : state) SwitchToFiber(other);
  DeleteFiber(other);
  ConvertFiberToThread();
}
BENCHMARK(BM_FiberSwitchPair);

}  // namespace

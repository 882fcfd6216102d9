#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engines/hge/hge.h"
#include "kv2/client/glyph_font.h"
#include "kv2/client/task_scheduler.h"
#include "platform/clock/clock.h"
#include "platform/gfx/glyph_face.h"
#include "platform/text/gbk.h"
#include "platform/win/window.h"

namespace {

bool NoFrame() { return false; }

// The engine in a host window, as the client runs it.
class Engine {
 public:
  Engine() {
    platform::clock::UseVirtualTime();
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = "DravoKv2BenchHost";
    RegisterClassA(&wc);
    m_Host = CreateWindowExA(0, "DravoKv2BenchHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 1024,
                             654, nullptr, nullptr, nullptr, nullptr);
    hge = hgeCreate(HGE_VERSION);
    hge->System_SetState(HGE_HWNDPARENT, m_Host);
    hge->System_SetState(HGE_SCREENWIDTH, 1024);
    hge->System_SetState(HGE_SCREENHEIGHT, 654);
    hge->System_SetState(HGE_FRAMEFUNC, &NoFrame);
    ok = hge->System_Initiate();
  }
  ~Engine() {
    hge->System_Shutdown();
    hge->Release();
    DestroyWindow(m_Host);
    platform::clock::UseRealTime();
  }
  HGE* hge;
  bool ok;

 private:
  HWND m_Host;
};

const std::string& Song() { return GBK_TEXT("宋体"); }

// A chat line of 40 characters, every glyph already in its texture.
void BM_GlyphsCached(benchmark::State& state) {
  Engine engine;
  if (!engine.ok) return state.SkipWithError("no engine");
  GlyphFont font(Song().c_str(), 12, false, false, state.range(0) != 0);
  const std::u16string line =
      platform::text::Utf8ToUtf16("玩家：你好，请多指教。这一步棋走得真好！Xiangqi 1234567");
  engine.hge->Gfx_BeginScene();
  font.Render(10, 10, line.c_str());  // build the cells
  for (auto _ : state) font.Render(10, 10, line.c_str());
  engine.hge->Gfx_EndScene();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_GlyphsCached)->Arg(0)->Arg(1)->ArgName("antialias");

// One glyph drawn for the first time: rasterised, put in a texture of its own, drawn.
void BM_GlyphFirstDrawn(benchmark::State& state) {
  Engine engine;
  if (!engine.ok) return state.SkipWithError("no engine");
  auto font = std::make_unique<GlyphFont>(Song().c_str(), 12, false, false, state.range(0) != 0);
  WCHAR unit = 0x4E00;
  WCHAR text[2] = {0, 0};
  engine.hge->Gfx_BeginScene();
  for (auto _ : state) {
    if (unit > 0x9FA5) {  // every common CJK glyph built: start again with a new font
      state.PauseTiming();
      font = std::make_unique<GlyphFont>(Song().c_str(), 12, false, false, state.range(0) != 0);
      unit = 0x4E00;
      state.ResumeTiming();
    }
    text[0] = unit++;
    font->Render(10, 10, text);
  }
  engine.hge->Gfx_EndScene();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GlyphFirstDrawn)->Arg(0)->Arg(1)->ArgName("antialias");

struct Waiter {
  int Body(CFiberTask* task, int, const char*, int) {
    for (;;) task->Wait(1e9f);
  }
};

// One Update: the run message to the worker, every task resumed once, the answer back.
void BM_SchedulerUpdate(benchmark::State& state) {
  CTaskScheduler scheduler;
  if (!scheduler.Start()) return state.SkipWithError("no worker");
  Waiter waiter;
  for (int i = 0; i < state.range(0); ++i) {
    scheduler.CreateTask(CallbackPair::Of<&Waiter::Body>(&waiter), nullptr, 0, false, 0);
  }
  for (auto _ : state) {
    if (!scheduler.Update(0.04f)) return state.SkipWithError("worker gone");
  }
  scheduler.Stop(true, 1000);
}
BENCHMARK(BM_SchedulerUpdate)->Arg(0)->Arg(2)->Arg(16)->ArgName("tasks")->UseRealTime();

}  // namespace

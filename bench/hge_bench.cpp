/*
 * Times a full frame of the demo scene, drawn by an HGE engine that lives inside a plain host
 * window. The window must exist before the engine gets it as parent, and the states are set before
 * System_Initiate. The loop then drives begin, render and end itself. Virtual time is switched on
 * first and real time restored last.
 */
#include <benchmark/benchmark.h>

#include "engines/hge/demo_scene.h"
#include "engines/hge/hge.h"
#include "platform/clock/clock.h"
#include "platform/win/window.h"

namespace {

bool NoFrame() { return false; }

void BM_FullFrame(benchmark::State& state) {
  platform::clock::UseVirtualTime();
  WNDCLASSA wc{};
  wc.lpfnWndProc = &DefWindowProcA;
  wc.lpszClassName = "DravoHgeBenchHost";
  RegisterClassA(&wc);
  HWND host = CreateWindowExA(0, "DravoHgeBenchHost", "host", WS_POPUP | WS_VISIBLE, 0, 0,
                              hge::demo::kScreenWidth, hge::demo::kScreenHeight, nullptr, nullptr,
                              nullptr, nullptr);
  HGE* engine = hgeCreate(HGE_VERSION);
  engine->System_SetState(HGE_HWNDPARENT, host);
  engine->System_SetState(HGE_SCREENWIDTH, hge::demo::kScreenWidth);
  engine->System_SetState(HGE_SCREENHEIGHT, hge::demo::kScreenHeight);
  engine->System_SetState(HGE_FRAMEFUNC, &NoFrame);
  if (!engine->System_Initiate()) {
    state.SkipWithError(engine->System_GetErrorMessage());
    return;
  }
  {
    // The inner block destroys the scene while the engine it was built on is still running.
    hge::demo::Scene scene(engine);
    for (auto _ : state) {
      engine->Gfx_BeginScene();
      scene.Render();
      engine->Gfx_EndScene();
    }
  }
  engine->System_Shutdown();
  engine->Release();
  DestroyWindow(host);
  platform::clock::UseRealTime();
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

}  // namespace

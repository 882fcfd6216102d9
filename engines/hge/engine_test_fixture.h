// Test fixture: a host window, the engine as its child at a small screen size, virtual
// time, scripted frame and render functions and helpers that send the engine window input.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engines/hge/engine.h"
#include "engines/hge/hge.h"
#include "engines/hge/hge_testing.h"
#include "engines/hge/pack_test_support.h"
#include "platform/clock/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace hge::testing {

// The engine's callbacks are plain function pointers and can't carry captures. The engine is given
// FrameThunk and RenderThunk, which call whatever a test has stored here and in RenderFn.
inline std::function<bool()>& FrameFn() {
  static std::function<bool()> fn;
  return fn;
}
inline std::function<bool()>& RenderFn() {
  static std::function<bool()> fn;
  return fn;
}
// An empty function answers false, so a frame without a script goes on to render.
inline bool FrameThunk() { return FrameFn() ? FrameFn()() : false; }
inline bool RenderThunk() { return RenderFn() ? RenderFn()() : false; }

// Registers the host's window class on the first call only and returns its name each time.
inline const char* HostClass() {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = "DravoHgeTestHost";
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  return "DravoHgeTestHost";
}

class EngineTest : public ::testing::Test {
 public:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;

  // The order matters. Virtual time starts before System_Initiate reads the clock, and the parent
  // and size are set before the window exists, since they are fixed afterwards. BeforeInitiate
  // runs last before the start, with the file root already in place, so a test can add files or
  // states there.
  void SetUp() override {
    platform::clock::UseVirtualTime();
    m_Host = CreateWindowExA(0, HostClass(), "host", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr,
                             nullptr, nullptr, nullptr);
    hge = hgeCreate(HGE_VERSION);
    m_Dir = ScratchDir();
    Engine()->Files().AppDir().SetRoot(m_Dir);
    hge->System_SetState(HGE_HWNDPARENT, m_Host);
    hge->System_SetState(HGE_SCREENWIDTH, ScreenWidth());
    hge->System_SetState(HGE_SCREENHEIGHT, ScreenHeight());
    hge->System_SetState(HGE_FRAMEFUNC, &FrameThunk);
    hge->System_SetState(HGE_RENDERFUNC, &RenderThunk);
    FrameFn() = nullptr;
    RenderFn() = nullptr;
    BeforeInitiate();
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    m_Hwnd = hge->System_GetState(HGE_HWND);
    EnableDrawLog(true);
  }

  // The scripts go first, as they may hold references to a finished test's locals. The engine
  // shuts down before the host is destroyed, because destroying a parent window destroys its
  // children too. A test that has already shut down is fine, as the second call does nothing.
  void TearDown() override {
    FrameFn() = nullptr;
    RenderFn() = nullptr;
    hge->System_Shutdown();
    hge->Release();
    DestroyWindow(m_Host);
    platform::clock::UseRealTime();
  }

  virtual int ScreenWidth() const { return kWidth; }
  virtual int ScreenHeight() const { return kHeight; }
  virtual void BeforeInitiate() {}

  hge::Engine* Engine() { return static_cast<hge::Engine*>(hge); }

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(m_Hwnd, message, wParam, lParam);
  }
  // The WORD casts keep the low 16 bits, so negative coordinates can be sent as well.
  static LPARAM Pos(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
  void MoveTo(int x, int y) { Send(WM_MOUSEMOVE, 0, Pos(x, y)); }
  void LeftDown(int x, int y) { Send(WM_LBUTTONDOWN, MK_LBUTTON, Pos(x, y)); }
  void LeftUp(int x, int y) { Send(WM_LBUTTONUP, 0, Pos(x, y)); }
  void KeyPress(int vk) {
    Send(WM_KEYDOWN, static_cast<WPARAM>(vk), 1);
    Send(WM_KEYUP, static_cast<WPARAM>(vk), 1);
  }

  // Runs one frame with `body` as the frame function (it answers false: render follows).
  void RunFrame(const std::function<void()>& body) {
    FrameFn() = [body] {
      if (body) body();
      return false;
    };
    hge->System_Start();
    // Cleared so that later frames can't run a body whose captured locals are gone.
    FrameFn() = nullptr;
  }
  // Draws one scene and presents it.
  void Draw(const std::function<void()>& body) {
    ASSERT_TRUE(hge->Gfx_BeginScene());
    body();
    hge->Gfx_EndScene();
  }

  HGE* hge = nullptr;
  HWND m_Host = nullptr;
  HWND m_Hwnd = nullptr;
  std::filesystem::path m_Dir;
};

}  // namespace hge::testing

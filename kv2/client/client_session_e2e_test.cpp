// The game client hosted as the hall adapter hosts it, on a private copy of the generated
// skin, under virtual time: the start-up order, the engine child window, ticks that drain
// the game messages and then run one frame, the title bar, the hidden key sequence, engine
// and skin failures, re-entrant ticks, and a teardown that leaves nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engines/hge/engine.h"
#include "engines/hge/hge.h"
#include "engines/hge/hge_testing.h"
#include "kv2/client/client_logic.h"
#include "kv2/client/client_state.h"
#include "kv2/client/dialog_stack.h"
#include "kv2/client/engine_callbacks.h"
#include "kv2/client/gfx_edit.h"
#include "kv2/client/scene_factory.h"
#include "kv2/client/testing/client_session.h"
#include "platform/clock/clock.h"
#include "platform/testing/message_box_script.h"
#include "platform/text/gbk.h"
#include "platform/win/kernel.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

using kv2::testing::ClientSession;
using kv2::testing::ServiceCall;

std::vector<std::string> Args(const std::vector<ServiceCall>& calls) {
  std::vector<std::string> out;
  for (const auto& c : calls) out.push_back(c.args);
  return out;
}

std::vector<std::string> StackNames() {
  std::vector<std::string> names;
  for (CSkinWindow* w : GetDialogStack()) names.push_back(w->GetName());
  return names;
}

TEST(ClientSessionTest, StartsTheEngineInTheHostingWindowOnTheSkin) {
  ClientSession s;
  ASSERT_TRUE(s.skin.Ok()) << kv2::testing::SkinCopy::Source();
  ASSERT_TRUE(s.Init());
  // Timer 100 starts at 100 ms and is at once replaced by the 40 ms game tick.
  EXPECT_EQ(Args(s.services.CallsOf("SetTimer")), (std::vector<std::string>{"100,100", "100,40"}));
  EXPECT_EQ(s.services.Count("SetView"), 1u);
  HGE* hge = s.Client()->Engine();
  ASSERT_NE(hge, nullptr);
  EXPECT_EQ(hge->System_GetState(HGE_HWNDPARENT), s.Host().Hwnd());
  EXPECT_EQ(std::string(hge->System_GetState(HGE_LOGFILE)), s.skin.InstallDir() + "Log\\HGE_Dravo.log");
  EXPECT_EQ(std::string(hge->System_GetState(HGE_INIFILE)),
            s.skin.InstallDir() + "Skin\\Dravo\\Dravo.ini");
  EXPECT_TRUE(hge->System_GetState(HGE_HIDEMOUSE));
  EXPECT_EQ(std::string(GetBaseDirectory()), s.skin.InstallDir());

  s.CreateView();
  HWND engine = s.EngineWindow();
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(GetParent(engine), s.Host().Hwnd());
  RECT r{};
  GetWindowRect(engine, &r);
  EXPECT_EQ(r.right - r.left, 1024);
  EXPECT_EQ(r.bottom - r.top, 654);
  EXPECT_FALSE(IsWindowVisible(engine));  // until a frame has been drawn into it
  ASSERT_EQ(s.services.CallsOf("DisableWindowSkin").size(), 1u);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"Background"}));
  // The client's procedure, under the chat input's subclass (which keeps it as the one before).
  EXPECT_EQ(GetWindowLongA(engine, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&GfxEditWndProc));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(GetPropA(engine, GfxEdit::kOldProcProperty)),
            reinterpret_cast<LONG_PTR>(&HgeWndProc));
  EXPECT_EQ(GetFocus(), engine);
  const TitleBarRects& bars = GetTitleBarRects();
  EXPECT_EQ(bars.rect.right, 1024);
  EXPECT_EQ(bars.exclude.left, 716);

  s.Tick();
  EXPECT_TRUE(IsWindowVisible(engine));
  EXPECT_EQ(hge::testing::FramesRun(), 1);
  // The frame shows the skin's board background.
  platform::gfx::Surface frame = hge::testing::Frame();
  ASSERT_EQ(frame.Width(), 1024);
  EXPECT_EQ(frame.At(300, 300) >> 24, 0xFFu);
}

// A scene that writes a log line on every frame, so its frames stand in the call log
// between the services' calls.
class LoggingScene : public CSkinWindow {
 public:
  explicit LoggingScene(IGameServices* services) : CSkinWindow("Background"), m_Services(services) {}
  void Update(float, float, float) override { m_Services->WriteLog("frame", 0, ""); }

 private:
  IGameServices* m_Services;
};

CSkinWindow* MakeLoggingScene(const SceneContext& context) {
  auto* scene = new LoggingScene(context.services);
  PushDialog(scene);
  return scene;
}

class SceneFactoryScope {
 public:
  explicit SceneFactoryScope(SceneFactory f) : m_Old(SetSceneFactory(f)) {}
  ~SceneFactoryScope() { SetSceneFactory(m_Old); }

 private:
  SceneFactory m_Old;
};

TEST(ClientSessionTest, EachTickDrainsTheQueueThenRunsExactlyOneFrame) {
  SceneFactoryScope scope(&MakeLoggingScene);
  ClientSession s;
  ASSERT_TRUE(s.Start());
  s.Tick();
  // Sub-types the client passes over: a refused message would add its own log line.
  for (uint32_t t : {400u, 401u, 402u}) s.QueueMessage(t, {1, 2, 3});
  s.services.calls.clear();
  s.Tick();
  std::vector<std::string> order;
  for (const auto& c : s.services.calls) {
    if (c.slot == "ProcessGameMessage" || c.slot == "WriteLog") order.push_back(c.slot);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"ProcessGameMessage", "ProcessGameMessage",
                                             "ProcessGameMessage", "WriteLog"}));
  EXPECT_EQ(s.services.QueuedMessages(), 0u);
  s.services.calls.clear();
  s.Tick(3);  // an empty queue: one look and one frame per tick
  EXPECT_EQ(s.services.Count("ProcessGameMessage"), 3u);
  EXPECT_EQ(s.services.Count("WriteLog"), 3u);
}

TEST(ClientSessionTest, ATickInsideAModalLoopOfATickReturnsAtOnce) {
  ClientSession s;
  ASSERT_TRUE(s.Start());
  s.Tick();
  size_t pumpedInside = 99;
  int framesInside = -1;
  platform::testing::MessageBoxScript boxes;
  boxes.AnswerWhen([&](const platform::testing::ShownBox&) -> std::optional<int> {
    const size_t pumped = s.services.Count("ProcessGameMessage");
    const int frames = hge::testing::FramesRun();
    platform::clock::Advance(200);  // five ticks fall due while the box is open
    pumpedInside = s.services.Count("ProcessGameMessage") - pumped;
    framesInside = hge::testing::FramesRun() - frames;
    return IDOK;
  });
  // Handling the first message opens a modal box, as a result box does.
  s.services.onProcessGameMessage = [&](const kv2::testing::QueuedGameMessage& m) {
    if (m.subType == 306) MessageBoxA(s.Host().Hwnd(), "modal", "box", MB_OK);
  };
  s.QueueMessage(306, {});
  s.QueueMessage(307, {});
  const int frames = hge::testing::FramesRun();
  s.Tick();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(pumpedInside, 0u);  // the messages waited in the queue
  EXPECT_EQ(framesInside, 0);   // and no frame ran inside the box
  EXPECT_EQ(s.services.QueuedMessages(), 0u);  // the outer tick went on with them
  EXPECT_GE(hge::testing::FramesRun() - frames, 1);
}

TEST(ClientSessionTest, AnEngineThatCannotStartClosesTheGame) {
  ClientSession s;
  ASSERT_TRUE(s.skin.Ok());
  // The hall hands over a window that is gone: the engine cannot make its child window.
  HWND gone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr);
  DestroyWindow(gone);
  s.services.gameWindow = gone;
  platform::testing::MessageBoxScript boxes;
  boxes.Answer(IDOK);
  ASSERT_TRUE(s.Start());
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, platform::text::Utf8ToGbk("初始化错误"));
  EXPECT_FALSE(boxes.Shown()[0].text.empty());  // the engine's reason
  EXPECT_EQ(boxes.Shown()[0].type & MB_ICONERROR, MB_ICONERROR);
  EXPECT_EQ(s.services.Count("CloseGame"), 1u);
  EXPECT_EQ(s.Client()->Engine(), nullptr);
  EXPECT_TRUE(GetDialogStack().empty());  // no scene for a window that is closing
  EXPECT_EQ(GetResourceManager(), nullptr);
}

TEST(ClientSessionTest, ASkinThatCannotBeLoadedIsLoggedAndTheMessagesStillFlow) {
  ClientSession s;
  ASSERT_TRUE(s.skin.Ok());
  std::filesystem::remove(s.skin.Root() / "Skin" / "Dravo" / "Dravo.dat");
  ASSERT_TRUE(s.Start());
  EXPECT_EQ(s.Client()->Engine(), nullptr);
  EXPECT_EQ(GetHge(), nullptr);
  EXPECT_TRUE(GetDialogStack().empty());
  const bool logged = std::any_of(s.services.log.begin(), s.services.log.end(),
                                  [](const auto& l) { return l.level == 3; });
  EXPECT_TRUE(logged);
  s.QueueMessage(305, {});
  s.Tick();
  EXPECT_EQ(s.services.QueuedMessages(), 0u);
  EXPECT_EQ(s.services.Count("CloseGame"), 0u);
}

TEST(ClientSessionTest, TheSkinsTitleBarDragsTheHostingFrame) {
  struct Case {
    const char* what;
    uint32_t flags;
    bool maximised;
    int x, y;
    bool drags;
  };
  const Case cases[] = {
      {"title bar", 1, false, 300, 10, true},
      {"excluded part (the buttons)", 1, false, 800, 10, false},
      {"below the title bar", 1, false, 300, 100, false},
      {"maximised: only the second rectangle", 1, true, 300, 10, false},
      {"not a full-window game", 0, false, 300, 10, false},
  };
  for (const Case& c : cases) {
    ClientSession s;
    s.services.gameFlags = c.flags;
    ASSERT_TRUE(s.Start());
    s.Tick();
    if (c.maximised) ShowWindow(s.EngineWindow(), SW_SHOWMAXIMIZED);
    s.Host().seen.clear();
    s.MoveMouse(c.x, c.y);
    s.LeftDown(c.x, c.y);
    s.Tick();
    s.LeftUp(c.x, c.y);
    s.Tick();
    int drags = 0, clicks = 0;
    for (const auto& m : s.Host().seen) {
      if (m.message == WM_NCLBUTTONDOWN) {
        ++drags;
        EXPECT_EQ(m.wParam, static_cast<WPARAM>(HTCAPTION)) << c.what;
        EXPECT_EQ(m.lParam, MAKELPARAM(c.x, c.y)) << c.what;
      }
      if (m.message == WM_LBUTTONDOWN) {
        ++clicks;  // the skin took no click: it reaches the hosting window
        EXPECT_EQ(m.wParam, static_cast<WPARAM>(MK_LBUTTON)) << c.what;
        EXPECT_EQ(m.lParam, MAKELPARAM(c.x, c.y)) << c.what;
      }
    }
    EXPECT_EQ(drags, c.drags ? 1 : 0) << c.what;
    EXPECT_EQ(clicks, c.drags ? 0 : 1) << c.what;
    const LRESULT hit = SendMessageA(s.Host().Hwnd(), WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y));
    EXPECT_EQ(hit == HTCAPTION, c.drags) << c.what;
  }
}

TEST(ClientSessionTest, TheHiddenKeysOpenTheProducerTextOnceAtATime) {
  ClientSession s;
  ASSERT_TRUE(s.Start());
  auto typeSequence = [&] {
    platform::win::SetKeyDown(VK_CONTROL, true);
    platform::win::SetKeyDown(VK_SHIFT, true);
    platform::win::SetKeyDown(VK_MENU, true);
    for (int key : {'D', 'R', 'V'}) s.Key(key);
    platform::win::ResetInputState();
  };
  typeSequence();
  auto started = s.services.CallsOf("StartGlintface");
  ASSERT_EQ(started.size(), 1u);
  char engine[32];
  std::snprintf(engine, sizeof engine, "%p", static_cast<void*>(s.EngineWindow()));
  EXPECT_EQ(started[0].args,
            std::string("Skin\\Dravo\\Billing.Dravo.dat,355,220,670,435,") + engine + ",(null),0,1");
  typeSequence();  // still showing: no second one
  EXPECT_EQ(s.services.Count("StartGlintface"), 1u);
  HANDLE first = s.services.GlintfaceHandles()[0];
  s.services.SetGlintfaceRunning(first, false);
  typeSequence();  // closed by the player: the old handle goes, a new box comes
  EXPECT_EQ(s.services.Count("StartGlintface"), 2u);
  EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_FAILED);
  HANDLE second = s.services.GlintfaceHandles()[1];
  s.Stop();  // the one still showing is stopped and its handle closed
  EXPECT_EQ(s.services.Count("StopGlintface"), 1u);
  EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_FAILED);
}

TEST(ClientSessionTest, FramesStopWhileInactiveButDrawingGoesOn) {
  SceneFactoryScope scope(&MakeLoggingScene);
  ClientSession s;
  ASSERT_TRUE(s.Start());
  s.Tick();
  hge::testing::FireFocusLost();
  EXPECT_FALSE(s.Client()->IsActive());
  s.services.calls.clear();
  const int renders = hge::testing::RendersRun();
  s.Tick(2);
  EXPECT_EQ(s.services.Count("WriteLog"), 0u);
  EXPECT_EQ(hge::testing::RendersRun() - renders, 2);
  hge::testing::FireFocusGain();
  s.Tick();
  EXPECT_EQ(s.services.Count("WriteLog"), 1u);
}

TEST(ClientSessionTest, AResizedWindowMaximisesTheEngineOnlyOutsideFullWindowGames) {
  for (uint32_t flags : {0u, 1u}) {
    ClientSession s;
    s.services.gameFlags = flags;
    ASSERT_TRUE(s.Start());
    s.View()->OnSize(1024, 654);  // the view's own size: nothing
    EXPECT_FALSE(IsZoomed(s.EngineWindow()));
    s.View()->OnSize(800, 600);
    EXPECT_EQ(IsZoomed(s.EngineWindow()) != FALSE, flags == 0) << flags;
  }
}

TEST(ClientSessionTest, TheEngineLogIsNamedOnlyWithSafeCharacters) {
  ClientSession s;
  s.services.gameName = "..\\..\\evil";
  ASSERT_TRUE(s.Start());
  EXPECT_EQ(std::string(s.Client()->Engine()->System_GetState(HGE_LOGFILE)),
            s.skin.InstallDir() + "Log\\HGE_evil.log");
  EXPECT_TRUE(std::filesystem::exists(s.skin.Root() / "Log" / "HGE_evil.log"));
}

TEST(ClientSessionTest, TeardownLeavesNothingBehind) {
  ClientSession s;
  ASSERT_TRUE(s.Start());
  s.Tick(3);
  s.Stop();
  EXPECT_EQ(Args(s.services.CallsOf("KillTimer")), (std::vector<std::string>{"100"}));
  EXPECT_TRUE(GetDialogStack().empty());
  EXPECT_EQ(GetCurrentClient(), nullptr);
  EXPECT_EQ(GetGameServices(), nullptr);
  EXPECT_EQ(GetHge(), nullptr);
  EXPECT_EQ(GetResourceManager(), nullptr);
  EXPECT_EQ(GetGlyphFont(), nullptr);
  EXPECT_EQ(hge::Engine::Current(), nullptr);  // the last reference went with the client
  EXPECT_GE(platform::win::CursorShowCount(), 0);
  const size_t pumped = s.services.Count("ProcessGameMessage");
  s.Tick(3);  // no timer is left
  EXPECT_EQ(s.services.Count("ProcessGameMessage"), pumped);
}

}  // namespace

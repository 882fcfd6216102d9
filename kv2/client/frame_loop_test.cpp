// The frame loop and the render pass in the engine, with input sent to the engine window:
// which window gets what, commands, clicks that reach the hosting window, the title-bar
// cursor, windows opened or closed during a frame, the quit flag and the scene time.
#include "kv2/client/frame_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engines/hge/engine_test_fixture.h"
#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/client_state.h"
#include "kv2/client/command_map.h"
#include "kv2/client/dialog_stack.h"

namespace {

// Windows and controls built for the tests append a string to one shared list on each call, and
// the tests compare that list with the order they expect. The fixture hands RunFrame and
// RenderFrame to the engine, so a test pushes windows, sends input to the engine window, calls
// Frame() and then reads the list. The list is static and outlives a single test, which is why
// SetUp clears it and FrameEvents() clears it again just before its frame. Some tests call the two
// functions directly to see their return values.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}
void Note(const std::string& e) { Events().push_back(e); }

// A control that counts its updates and fires its id on a release.
class Counter : public hgeGUIObject {
 public:
  Counter(int ctrlId, std::string owner) : m_Owner(std::move(owner)) {
    id = ctrlId;
    // The control covers the whole 200 by 150 screen, so a press or release at any position the
    // tests use lands on it.
    rect.Set(0, 0, 200, 150);
  }
  void Render() override { Note("gui " + m_Owner); }
  void Update(float) override { ++updates; }
  bool MouseLButton(bool down) override { return !down; }
  int updates = 0;

 private:
  std::string m_Owner;
};

class Probe : public CSkinWindow {
 public:
  explicit Probe(std::string name) : CSkinWindow(std::move(name)) {
    counter = new Counter(5, GetName());
    // An HGE GUI owns the controls added to it, so counter is a borrowed pointer and must not be
    // used once the window is closed.
    GetGUI()->AddCtrl(counter);
  }
  ~Probe() override { Note("delete " + GetName()); }
  void Render() override { Note("render " + GetName()); }
  void RenderOverlay() override { Note("overlay " + GetName()); }
  void Update(float x, float y, float) override {
    Note("update " + GetName() + " " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    // The callback runs after the note, so whatever it opens or closes shows up in the list behind
    // this window's own update.
    if (onUpdate) onUpdate();
  }
  bool MouseMove(float, float) override {
    Note("move " + GetName());
    return false;
  }
  bool LButtonDown(float x, float y) override {
    Note("click " + GetName() + " " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    return takesClicks;
  }
  bool KeyClick(int key) override {
    Note("key " + GetName() + " " + std::to_string(key));
    return true;
  }
  bool OnCommand(int id) override {
    // Id 0 means that no control fired; leaving it out keeps such calls from cluttering the
    // expected lists.
    if (id != 0) Note("command " + GetName() + " " + std::to_string(id));
    return handlesCommands;
  }
  bool takesClicks = false;
  bool handlesCommands = false;
  std::function<void()> onUpdate;
  Counter* counter;
};

class Handler : public CCommandHandler {
 public:
  void Invoke(CSkinWindow* window) override { Note("handler " + window->GetName()); }
};

class FrameLoopTest : public hge::testing::EngineTest {
 public:
  int ScreenWidth() const override { return 200; }
  int ScreenHeight() const override { return 150; }
  // The files must exist before the engine starts, since the skin settings are read through the
  // ini file named here. The two title-bar areas are a strip across the top and a small box at the
  // lower left, which the cursor test probes.
  void BeforeInitiate() override {
    hge::testing::WriteFile(m_Dir / "cursor.res", "Sprite curDefault { rect=0,0,4,4 }\n");
    hge::testing::WriteFile(m_Dir / "skin.ini",
                            "[GENERAL]\nTitleBar_Rect=0,0,200,20\nTitleBar_Rect_2=0,140,50,150\n");
    hge->System_SetState(HGE_INIFILE, "skin.ini");
  }
  void SetUp() override {
    EngineTest::SetUp();
    Events().clear();
    resources = new hgeResourceManager("cursor.res");
    SetHge(hge);
    SetResourceManager(resources);
    ClearQuitFlag();
    SetCommandHandler(5, &handler);
    hge::testing::FrameFn() = [] { return ::RunFrame(); };
    hge::testing::RenderFn() = [] { return ::RenderFrame(); };
  }
  // The order matters: windows go first, while the engine and the resources are still set. The
  // handler is a member of the fixture, so the command map has to drop its pointer before the
  // fixture dies, and the resource manager is unregistered before it is deleted.
  void TearDown() override {
    CloseAllDialogs();
    SetCommandHandler(5, nullptr);
    ClearQuitFlag();
    SetHge(nullptr);
    SetResourceManager(nullptr);
    delete resources;
    EngineTest::TearDown();
  }
  // The dialog stack takes the window over and deletes it on closing, so the returned pointer is
  // good only until then.
  Probe* Push(const char* name) {
    auto* p = new Probe(name);
    PushDialog(p);
    return p;
  }
  void Frame() { hge->System_Start(); }
  // The events of one frame, without the render pass.
  std::vector<std::string> FrameEvents() {
    Events().clear();
    Frame();
    std::vector<std::string> out;
    for (auto& e : Events()) {
      // rfind with position 0 matches a prefix only, so a window whose name contains one of these
      // words is still kept.
      if (e.rfind("render", 0) != 0 && e.rfind("gui", 0) != 0 && e.rfind("overlay", 0) != 0) {
        out.push_back(e);
      }
    }
    return out;
  }
  bool TakePostedClick(MSG& msg) {
    // The message is removed as it is read, so a click posted in one case cannot be counted in the
    // next.
    return PeekMessageA(&msg, m_Host, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE) != 0;
  }
  hgeResourceManager* resources = nullptr;
  Handler handler;
};

using Strings = std::vector<std::string>;

TEST_F(FrameLoopTest, TheTopWindowGetsTheInputAndEveryWindowAnUpdate) {
  Push("Background");
  Push("dlg");
  Frame();  // the first render shows the engine window
  EXPECT_TRUE(IsWindowVisible(m_Hwnd));
  MoveTo(60, 70);
  EXPECT_EQ(FrameEvents(), (Strings{"move dlg", "update Background 60,70", "update dlg 60,70"}));
  KeyPress(27);
  EXPECT_EQ(FrameEvents(), (Strings{"move dlg", "key dlg 27", "update Background 60,70",
                                    "update dlg 60,70"}));
}

TEST_F(FrameLoopTest, TheRenderPassDrawsBottomToTopWithEachWindowsControls) {
  Push("Background");
  Push("dlg");
  EXPECT_FALSE(IsWindowVisible(m_Hwnd));
  Events().clear();
  EXPECT_FALSE(::RenderFrame());
  EXPECT_EQ(Events(), (Strings{"render Background", "gui Background", "overlay Background",
                               "render dlg", "gui dlg", "overlay dlg"}));
  EXPECT_TRUE(IsWindowVisible(m_Hwnd));
}

TEST_F(FrameLoopTest, AClickNoWindowTakesReachesTheHostingWindow) {
  struct Case {
    const char* what;
    bool takes;
    bool leaveFirst;  // the pointer left the engine window before the frame
    bool called;
    bool posted;
  };
  const Case cases[] = {
      {"taken", true, false, true, false},
      {"not taken", false, false, true, true},
      {"outside the engine window", false, true, false, false},
  };
  Probe* top = Push("Background");
  Frame();
  for (const Case& c : cases) {
    top->takesClicks = c.takes;
    MoveTo(33, 44);
    Frame();
    LeftDown(33, 44);
    // The leave arrives after the press but before the frame, so the frame finds a pending click
    // with the pointer already outside.
    if (c.leaveFirst) Send(WM_MOUSELEAVE);
    Strings events = FrameEvents();
    // Releasing the button and running a frame clears the press, so the next case starts with the
    // button up.
    LeftUp(33, 44);
    Frame();
    const bool called = std::find(events.begin(), events.end(), "click Background 33,44") != events.end();
    EXPECT_EQ(called, c.called) << c.what;
    MSG msg{};
    const bool posted = TakePostedClick(msg);
    EXPECT_EQ(posted, c.posted) << c.what;
    if (posted) {
      EXPECT_EQ(msg.wParam, static_cast<WPARAM>(MK_LBUTTON));
      // The position is packed with x in the low word and y in the high one: 44 * 65536 + 33 =
      // 2883617.
      EXPECT_EQ(msg.lParam, MAKELPARAM(33, 44));
    }
  }
}

TEST_F(FrameLoopTest, ACommandGoesToTheTopWindowFirstThenToTheMap) {
  struct Case {
    bool handled;
    bool leaveFirst;
    Strings events;
  };
  const Case cases[] = {
      {false, false, {"command dlg 5", "handler dlg"}},
      {true, false, {"command dlg 5"}},
      {false, true, {}},  // with the pointer outside nothing fires
  };
  Push("Background");
  Probe* dlg = Push("dlg");
  Frame();
  for (const Case& c : cases) {
    dlg->handlesCommands = c.handled;
    MoveTo(10, 100);
    LeftDown(10, 100);
    // The press needs a frame of its own, because the control fires on the release and the GUI has
    // to see the two states one after the other.
    Frame();
    LeftUp(10, 100);
    if (c.leaveFirst) Send(WM_MOUSELEAVE);
    Strings events = FrameEvents();
    Strings commands;
    for (auto& e : events) {
      if (e.rfind("command", 0) == 0 || e.rfind("handler", 0) == 0) commands.push_back(e);
    }
    EXPECT_EQ(commands, c.events) << c.handled << c.leaveFirst;
  }
}

TEST_F(FrameLoopTest, AWindowOpenedDuringAFrameWaitsForTheNextOneButGetsItsGuiGoing) {
  Probe* scene = Push("Background");
  Frame();
  Probe* opened = nullptr;
  scene->onUpdate = [&] {
    // The guard opens one window however many frames follow; without it the second frame would
    // push another.
    if (opened == nullptr) opened = Push("dlgAskDraw");
  };
  MoveTo(20, 30);
  LeftDown(20, 30);
  Strings events = FrameEvents();
  ASSERT_NE(opened, nullptr);
  // The opened window is missing here although it joined the stack during the update walk: it gets
  // neither input nor Update in this frame.
  EXPECT_EQ(events, (Strings{"move Background", "click Background 20,30", "update Background 20,30"}));
  EXPECT_EQ(opened->counter->updates, 1);  // one GUI update at the end of the frame
  LeftUp(20, 30);
  events = FrameEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "move dlgAskDraw"), events.end());
  EXPECT_EQ(opened->counter->updates, 2);
}

TEST_F(FrameLoopTest, AWindowClosedDuringTheUpdateWalkIsNeverCalled) {
  Probe* scene = Push("Background");
  Probe* a = Push("a");
  Push("b");
  Frame();
  bool closed = false;
  scene->onUpdate = [&] {
    if (closed) return;
    closed = true;
    CloseDialog(2);  // b, later in the walk
    // The index is asked for after b has gone, and a is still alive at this point. Both windows
    // lie above the one being updated, so the walk must notice that the stack shrank beneath it.
    CloseDialog(a->GetStackIndex());
  };
  Strings events = FrameEvents();
  EXPECT_EQ(events, (Strings{"move b", "update Background 0,0", "delete b", "delete a"}));
}

TEST_F(FrameLoopTest, TheTitleBarShowsTheSystemArrow) {
  Probe* top = Push("Background");
  Frame();
  struct Case {
    int x, y;
    bool hideMouse;
  };
  // The points fall in the top strip, outside both areas, in the lower box, and just right of that
  // box, where x 60 is past its edge at 50.
  for (const Case& c : {Case{100, 5, false}, Case{100, 60, true}, Case{10, 145, false},
                        Case{60, 145, true}}) {
    MoveTo(c.x, c.y);
    Frame();
    EXPECT_EQ(hge->System_GetState(HGE_HIDEMOUSE), c.hideMouse) << c.x << "," << c.y;
    EXPECT_EQ(top->GetGUI()->GetCursor(), c.hideMouse ? resources->GetSprite("curDefault") : nullptr);
  }
  // Without this check a missing sprite would make both sides of the cursor comparison null, and
  // the test would pass for nothing.
  EXPECT_NE(resources->GetSprite("curDefault"), nullptr);
}

TEST_F(FrameLoopTest, AfterTheQuitFlagNothingRunsAndNothingIsDrawn) {
  Push("Background");
  Frame();
  const int presented = hge::testing::PresentedFrames();
  SetQuitFlag();
  Events().clear();
  EXPECT_TRUE(::RunFrame());
  EXPECT_TRUE(::RenderFrame());
  // This frame goes through the engine, whereas the two calls above were direct; the unchanged
  // count of presented frames shows that nothing reached the screen.
  Frame();
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(hge::testing::PresentedFrames(), presented);
  ClearQuitFlag();
  // This only unregisters the manager; the fixture keeps its own pointer and deletes it in
  // TearDown.
  SetResourceManager(nullptr);  // without resources the frame stops too
  EXPECT_TRUE(::RunFrame());
}

TEST_F(FrameLoopTest, SceneTimeKeepsGrowingAfterTwelveDays) {
  Push("Background");
  Frame();
  platform::clock::AdvanceWithoutDispatch(uint64_t{1} << 30);  // about 12 days in one frame
  Frame();
  // At about 1,073,742 seconds neighbouring floats lie 0.125 apart, so each of the two readings
  // can be off by up to 0.0625. That explains the tolerance of 0.13 around the 25 * 40 ms = 1 s
  // that follows.
  const float afterPause = GetSceneTime();
  for (int i = 0; i < 25; ++i) {
    platform::clock::AdvanceWithoutDispatch(40);
    Frame();
  }
  // In single precision each 0.04 s step would vanish next to a million seconds.
  EXPECT_NEAR(GetSceneTime() - afterPause, 1.0f, 0.13f);
}

}  // namespace

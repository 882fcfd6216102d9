/*
 * Tests the engine's life cycle, its frames, input and log through the public interface. Two tests
 * create engines by hand to check reference counting and failed starts; the rest use the fixture,
 * where the engine is a child of a host window and each System_Start runs one frame. Input is sent
 * as window messages and read back inside a scripted frame function. Virtual time makes frame
 * deltas predictable.
 */
#include <gtest/gtest.h>

#include "engines/hge/engine_test_fixture.h"

namespace hge::testing {
namespace {

// Both calls return the same object, so it takes two releases before Current() is null again.
TEST(EngineObject, OneReferenceCountedEnginePerProcess) {
  EXPECT_EQ(hgeCreate(0x170), nullptr);
  HGE* a = hgeCreate(HGE_VERSION);
  HGE* b = hgeCreate(HGE_VERSION);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  a->System_SetState(HGE_HIDEMOUSE, false);
  a->Release();
  // Still alive through b: its states are intact, also after a shutdown that never started.
  b->System_Shutdown();
  EXPECT_FALSE(b->System_GetState(HGE_HIDEMOUSE));
  EXPECT_EQ(b->System_GetState(HGE_HWND), nullptr);
  b->Release();
  EXPECT_EQ(Engine::Current(), nullptr);
}

// Each case must fail in a different check of System_Initiate: width 0 in the size test, the
// destroyed parent, with a usable width of 64, in the IsWindow test. Both must leave an error text
// and no window, so System_Start fails too.
TEST(EngineObject, InitiateFailsWithAReason) {
  struct Case {
    const char* what;
    int width;
    bool deadParent;
  };
  for (const Case& c : {Case{"zero width", 0, false}, Case{"dead parent", 64, true}}) {
    SCOPED_TRACE(c.what);
    HWND parent = CreateWindowExA(0, HostClass(), "host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    // The handle was valid once and is dead by the time the engine gets it.
    if (c.deadParent) DestroyWindow(parent);
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_SetState(HGE_HWNDPARENT, parent);
    hge->System_SetState(HGE_SCREENWIDTH, c.width);
    EXPECT_FALSE(hge->System_Initiate());
    EXPECT_STRNE(hge->System_GetErrorMessage(), "");
    EXPECT_EQ(hge->System_GetState(HGE_HWND), nullptr);
    EXPECT_FALSE(hge->System_Start());
    hge->Release();
    if (!c.deadParent) DestroyWindow(parent);
  }
}

using SystemTest = EngineTest;

TEST_F(SystemTest, EngineWindowIsAHiddenChildOfTheScreenSize) {
  ASSERT_NE(m_Hwnd, nullptr);
  EXPECT_EQ(GetParent(m_Hwnd), m_Host);
  EXPECT_EQ(hge->System_GetState(HGE_HWNDPARENT), m_Host);
  // The child is created without WS_VISIBLE; showing it is left to the host.
  EXPECT_FALSE(IsWindowVisible(m_Hwnd));
  RECT rc{};
  GetClientRect(m_Hwnd, &rc);
  EXPECT_EQ(rc.right - rc.left, kWidth);
  EXPECT_EQ(rc.bottom - rc.top, kHeight);
  // Fixed once the window exists.
  hge->System_SetState(HGE_SCREENWIDTH, 1000);
  EXPECT_EQ(hge->System_GetState(HGE_SCREENWIDTH), kWidth);
  // The host diverts WM_DESTROY to DefWindowProc; the engine must post no quit message.
  hge->System_Shutdown();
  EXPECT_FALSE(IsWindow(m_Hwnd));
  MSG msg;
  // The WM_QUIT filter ignores any other message still waiting in the queue.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(SystemTest, EachStartRunsOneFrameAndRendersUnlessTheFrameSaysStop) {
  struct Step {
    bool frameAnswer;
    int framesAfter;
    int rendersAfter;
  };
  // The second step answers true: the frame counts but the render is skipped, giving 2 and 1.
  // System_Start still returns true, and the third step shows that a stop doesn't block later
  // frames.
  const Step steps[] = {{false, 1, 1}, {true, 2, 1}, {false, 3, 2}};
  for (const Step& s : steps) {
    FrameFn() = [&] { return s.frameAnswer; };
    EXPECT_TRUE(hge->System_Start());
    EXPECT_EQ(FramesRun(), s.framesAfter);
    EXPECT_EQ(RendersRun(), s.rendersAfter);
  }
  // A modal loop inside the frame function that runs the host's frame timer gets no
  // nested frame.
  FrameFn() = [&] {
    EXPECT_FALSE(hge->System_Start());
    return false;
  };
  EXPECT_TRUE(hge->System_Start());
  EXPECT_EQ(FramesRun(), 4);
  hge->System_SetState(HGE_FRAMEFUNC, static_cast<hgeCallback>(nullptr));
  // Without a frame function the call fails before anything is counted, so the total stays at 4.
  EXPECT_FALSE(hge->System_Start());
  EXPECT_EQ(FramesRun(), 4);
}

// A delta is the whole time since the previous frame, with no upper limit: 40 ms, 40 ms, 5 s, then
// 0 because the clock wasn't moved between the last two frames. The sum is the 5.08 s that
// Timer_GetTime reports.
TEST_F(SystemTest, FrameTimeFollowsTheClockUnclamped) {
  std::vector<float> deltas;
  auto record = [&] { deltas.push_back(hge->Timer_GetDelta()); };
  platform::clock::AdvanceWithoutDispatch(40);
  RunFrame(record);  // since Initiate
  platform::clock::AdvanceWithoutDispatch(40);
  RunFrame(record);
  platform::clock::AdvanceWithoutDispatch(5000);  // a modal box held the loop
  RunFrame(record);
  RunFrame(record);
  ASSERT_EQ(deltas.size(), 4u);
  EXPECT_NEAR(deltas[0], 0.040f, 1e-4);
  EXPECT_NEAR(deltas[1], 0.040f, 1e-4);
  EXPECT_NEAR(deltas[2], 5.0f, 1e-4);
  EXPECT_EQ(deltas[3], 0.0f);
  EXPECT_NEAR(hge->Timer_GetTime(), 5.08f, 1e-3);
}

TEST_F(SystemTest, InputOfAFrame) {
  // What gathered before a frame, and what the frame then sees (twice, to show the key is
  // stable within it) and what the next, empty frame sees.
  struct Case {
    const char* what;
    std::function<void(SystemTest&)> before;
    int key, chr, wheel;
    // lHeld is the state at the frame, while lDown and lUp are changes since the frame before. A
    // quick click therefore gives down and up without held.
    bool lHeld, lDown, lUp, over;
    int nextKey;
    bool nextHeld;
  };
  // The held press must stay held in the next frame without counting as a new press. The wheel row
  // sends -240, two steps of 120, and expects -2; its pointer move is what makes over true. The
  // outside row uses x = kWidth, one past the last column, 63.
  const Case cases[] = {
      {"nothing", [](SystemTest&) {}, 0, 0, 0, false, false, false, false, 0, false},
      {"a key typed", [](SystemTest& t) { t.KeyPress(HGEK_ENTER); }, HGEK_ENTER, 0, 0, false, false,
       false, false, 0, false},
      {"two keys: the last wins",
       [](SystemTest& t) {
         t.KeyPress(HGEK_LEFT);
         t.KeyPress(HGEK_ESCAPE);
       },
       HGEK_ESCAPE, 0, 0, false, false, false, false, 0, false},
      {"a character",
       [](SystemTest& t) {
         t.Send(WM_KEYDOWN, 'A', 1);
         t.Send(WM_CHAR, 'a', 1);
       },
       'A', 'a', 0, false, false, false, false, 0, false},
      {"left press held", [](SystemTest& t) { t.LeftDown(10, 10); }, HGEK_LBUTTON, 0, 0, true, true,
       false, true, 0, true},
      {"click within one frame",
       [](SystemTest& t) {
         t.LeftDown(10, 10);
         t.LeftUp(10, 10);
       },
       HGEK_LBUTTON, 0, 0, false, true, true, true, 0, false},
      {"wheel two notches toward the user",
       [](SystemTest& t) {
         t.MoveTo(3, 3);
         t.Send(WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELPARAM(0, static_cast<WORD>(-240))), 0);
       },
       0, 0, -2, false, false, false, true, 0, false},
      {"pointer outside the window", [](SystemTest& t) { t.MoveTo(kWidth, 5); }, 0, 0, 0, false,
       false, false, false, 0, false},
      {"pointer left",
       [](SystemTest& t) {
         t.MoveTo(5, 5);
         t.Send(WM_MOUSELEAVE);
       },
       0, 0, 0, false, false, false, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before(*this);
    RunFrame([&] {
      for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(hge->Input_GetKey(), c.key);
        EXPECT_EQ(hge->Input_GetChar(), c.chr);
        EXPECT_EQ(hge->Input_GetMouseWheel(), c.wheel);
        EXPECT_EQ(hge->Input_GetKeyState(HGEK_LBUTTON), c.lHeld);
        EXPECT_EQ(hge->Input_KeyDown(HGEK_LBUTTON), c.lDown);
        EXPECT_EQ(hge->Input_KeyUp(HGEK_LBUTTON), c.lUp);
        EXPECT_EQ(hge->Input_IsMouseOver(), c.over);
      }
      // A message arriving during the frame belongs to the next one.
      if (c.key == HGEK_ENTER) KeyPress(HGEK_SPACE);
    });
    EXPECT_EQ(hge->Input_GetKey(), 0) << "cleared after the frame";
    RunFrame([&] {
      EXPECT_EQ(hge->Input_GetKey(), c.key == HGEK_ENTER ? HGEK_SPACE : c.nextKey);
      EXPECT_EQ(hge->Input_GetKeyState(HGEK_LBUTTON), c.nextHeld);
      EXPECT_FALSE(hge->Input_KeyDown(HGEK_LBUTTON));
    });
    // Resets what carries over between rows: the button goes up, the pointer leaves, and an empty
    // frame uses up those changes.
    LeftUp(1, 1);
    Send(WM_MOUSELEAVE);
    RunFrame(nullptr);
  }
}

TEST_F(SystemTest, PointerPositionInClientCoordinates) {
  MoveTo(12, 34);
  RunFrame([&] {
    float x = -1, y = -1;
    hge->Input_GetMousePos(&x, &y);
    EXPECT_EQ(x, 12.0f);
    EXPECT_EQ(y, 34.0f);
  });
  // Captured pointer left of the window: negative, and not over it.
  MoveTo(-3, 4);
  RunFrame([&] {
    float x = 0, y = 0;
    hge->Input_GetMousePos(&x, &y);
    EXPECT_EQ(x, -3.0f);
    EXPECT_FALSE(hge->Input_IsMouseOver());
  });
}

TEST_F(SystemTest, HiddenMouseHidesTheCursorOverTheWindowOnly) {
  // The value 7 is only a non-null marker, never used as a real cursor; the test checks whether it
  // is replaced.
  SetCursor(reinterpret_cast<HCURSOR>(7));
  hge->System_SetState(HGE_HIDEMOUSE, true);
  EXPECT_EQ(Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_Hwnd), MAKELPARAM(HTCLIENT, 0)), TRUE);
  EXPECT_EQ(GetCursor(), nullptr);
  SetCursor(reinterpret_cast<HCURSOR>(7));
  hge->System_SetState(HGE_HIDEMOUSE, false);
  Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_Hwnd), MAKELPARAM(HTCLIENT, 0));
  EXPECT_EQ(GetCursor(), reinterpret_cast<HCURSOR>(7));
}

// The log name is set before System_Initiate, which opens the file. The folder is made first
// because fopen doesn't create directories.
class LogTest : public EngineTest {
 protected:
  void BeforeInitiate() override {
    std::filesystem::create_directories(m_Dir / "Log");
    hge->System_SetState(HGE_LOGFILE, "Log\\HGE_Dravo.log");
  }
};

TEST_F(LogTest, EngineWritesItsOwnLog) {
  hge->System_Log("player %d", 7);
  EXPECT_EQ(hge->Texture_Load("missing.png"), 0u);
  hge->System_Shutdown();
  // Read after the shutdown, which writes the last line and closes the file.
  std::string log = ReadFile(m_Dir / "Log" / "HGE_Dravo.log");
  EXPECT_NE(log.find("HGE Started"), std::string::npos) << log;
  EXPECT_NE(log.find("player 7\n"), std::string::npos) << log;
  EXPECT_NE(log.find("missing.png"), std::string::npos) << log;
  EXPECT_NE(log.find("The End."), std::string::npos) << log;
}

// The window already exists, so setting the name tries to open the file at once. The failed open
// leaves no log, later lines are dropped, and the missing folder isn't created.
TEST_F(SystemTest, LogThatCannotBeOpenedIsSilent) {
  hge->System_SetState(HGE_LOGFILE, "NoSuchDir\\HGE_x.log");
  hge->System_Log("nothing happens");
  EXPECT_FALSE(std::filesystem::exists(m_Dir / "NoSuchDir"));
}

}  // namespace
}  // namespace hge::testing

namespace hge::testing {
namespace {

// A window procedure has no parameter for test data, so the previous procedure and the list of
// seen messages are globals. The test clears the list before it starts.
WNDPROC g_Previous = nullptr;
std::vector<UINT> g_Seen;

// What the game client installs on the engine window: it answers WM_ERASEBKGND, sends
// WM_DESTROY to DefWindowProc and chains everything else.
LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Recorded before any branch, so messages that aren't passed on to the engine are listed too.
  g_Seen.push_back(message);
  if (message == WM_DESTROY) return DefWindowProcA(hwnd, message, wParam, lParam);
  if (message == WM_ERASEBKGND) return 1;
  // This chain is how input still reaches Engine::WindowProc.
  return CallWindowProcA(g_Previous, hwnd, message, wParam, lParam);
}

// Key, button and position must arrive through the replaced procedure just as without it. The
// shutdown then has to work although WM_DESTROY never gets to the engine's own procedure.
TEST_F(SystemTest, InputSurvivesASubclassedWindowProcedure) {
  g_Seen.clear();
  g_Previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(m_Hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)));
  ASSERT_NE(g_Previous, nullptr);
  LeftDown(7, 8);
  KeyPress(HGEK_ESCAPE);
  RunFrame([&] {
    EXPECT_EQ(hge->Input_GetKey(), HGEK_ESCAPE);
    EXPECT_TRUE(hge->Input_KeyDown(HGEK_LBUTTON));
    float x, y;
    hge->Input_GetMousePos(&x, &y);
    EXPECT_EQ(x, 7.0f);
  });
  hge->System_Shutdown();
  EXPECT_NE(std::find(g_Seen.begin(), g_Seen.end(), WM_DESTROY), g_Seen.end());
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
}  // namespace hge::testing

// Message maps, binding, self-deleting windows and timers of CWnd.
#include "platform/ui/wnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock/clock.h"
#include "platform/testing/ui_driver.h"
#include "platform/ui/controls.h"
#include "platform/ui/frame.h"

namespace {

// Drives windows with sent messages and a virtual clock, then reads the outcome from logs and
// deletion counters. The two logging classes add a line to m_Log from their handlers, and the
// derived map chains to the base map. The two frame classes count destructor runs, which shows
// when a window destroyed in its own handler releases its object. The fixture turns virtual time
// on before each test and off after it, so timers fire when a test advances the clock.
class CBaseTestWnd : public CWnd {
 public:
  std::vector<std::string> m_Log;

 protected:
  // Hides the CWnd handler, which is not virtual; the map entry is what routes WM_TIMER here.
  void OnTimer(UINT_PTR id) { m_Log.push_back("base-timer " + std::to_string(id)); }
  // The result 7 lets the test see that a handler's return value travels back through SendMessage.
  LRESULT OnPing(WPARAM w, LPARAM) {
    m_Log.push_back("ping " + std::to_string(w));
    return 7;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTestWnd, CWnd)
ON_WM_TIMER()
ON_MESSAGE(WM_USER + 1, OnPing)
END_MESSAGE_MAP()

class CDerivedTestWnd : public CBaseTestWnd {
 protected:
  void OnStart() { m_Log.push_back("start"); }
  void OnRange(UINT id) { m_Log.push_back("range " + std::to_string(id)); }
  void OnSize(UINT type, int cx, int cy) {
    m_Log.push_back("size " + std::to_string(type) + " " + std::to_string(cx) + "x" +
                    std::to_string(cy));
  }
  DECLARE_MESSAGE_MAP()
};

// The range includes both ends, so 110 reaches OnRange and 113 lies just outside. The button entry
// needs id 1003 together with the BN_CLICKED code.
BEGIN_MESSAGE_MAP(CDerivedTestWnd, CBaseTestWnd)
ON_BN_CLICKED(1003, OnStart)
ON_COMMAND_RANGE(108, 112, OnRange)
ON_WM_SIZE()
END_MESSAGE_MAP()

class WndTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::clock::UseVirtualTime(); }
  void TearDown() override { platform::clock::UseRealTime(); }
};

TEST_F(WndTest, MessagesReachTheMostDerivedEntryThenTheBase) {
  CDerivedTestWnd w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "t", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
  EXPECT_EQ(CWnd::FromHandlePermanent(w.m_hWnd), &w);
  ASSERT_EQ(w.m_Log, std::vector<std::string>{"size 0 200x100"});  // made with its size
  // Drops the size line logged during creation, so the checks below count from the first message
  // sent here.
  w.m_Log.clear();
  EXPECT_EQ(w.SendMessage(WM_USER + 1, 5), 7);                 // base entry
  w.SendMessage(WM_COMMAND, MAKEWPARAM(1003, BN_CLICKED), 0);  // derived entry
  w.SendMessage(WM_COMMAND, MAKEWPARAM(110, 0), 0);
  w.SendMessage(WM_COMMAND, MAKEWPARAM(113, 0), 0);   // no entry: nothing
  w.SendMessage(WM_COMMAND, MAKEWPARAM(1003, 5), 0);  // other code: nothing
  w.MoveWindow(0, 0, 300, 150);
  std::vector<std::string> expected = {"ping 5", "start", "range 110"};
  // Guards the iterator arithmetic below: three command lines and at least one size line must
  // exist.
  ASSERT_GE(w.m_Log.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(w.m_Log.begin(), w.m_Log.begin() + 3), expected);
  EXPECT_EQ(w.m_Log.back(), "size 0 300x150");
  w.DestroyWindow();
  // Destruction unbinds the object, but w lives on the stack and stays usable.
  EXPECT_EQ(w.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(nullptr), nullptr);
}

TEST_F(WndTest, TimersFireInVirtualTimeAndStopWhenKilled) {
  CDerivedTestWnd w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "t", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  w.SetTimer(2, 1000);
  // The timer falls due at 1000, 2000 and 3000; the next time, 4000, is beyond 3500, hence three
  // calls.
  platform::clock::Advance(3500);
  EXPECT_EQ(std::count(w.m_Log.begin(), w.m_Log.end(), "base-timer 2"), 3);
  w.KillTimer(2);
  // A live timer would fire five more times here, from 4000 to 8000.
  platform::clock::Advance(5000);
  EXPECT_EQ(std::count(w.m_Log.begin(), w.m_Log.end(), "base-timer 2"), 3);
}

// A frame that deletes itself, destroyed from inside its own command handler.
int g_Deleted = 0;
class CSelfClosingFrame : public CFrameWnd {
 public:
  ~CSelfClosingFrame() override { ++g_Deleted; }
  int m_AfterDestroy = 0;

 protected:
  void OnQuit() {
    // The window dies while this handler is still running. Releasing the object at once would make
    // the next write hit freed memory.
    DestroyWindow();
    m_AfterDestroy = 1;  // the object is still alive and writable here
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfClosingFrame, CFrameWnd)
ON_COMMAND(40001, OnQuit)
END_MESSAGE_MAP()

TEST_F(WndTest, SelfDeletingWindowDestroyedInItsHandlerIsReleasedOnceAfterIt) {
  g_Deleted = 0;
  // Never deleted by the test: the frame releases itself after its window is gone.
  auto* frame = new CSelfClosingFrame;
  ASSERT_TRUE(frame->Create(nullptr, "frame", WS_POPUP, CRect(0, 0, 100, 100)));
  // Copied first, because frame must not be read once the command has been handled.
  HWND h = frame->m_hWnd;
  ::SendMessageA(h, WM_COMMAND, 40001, 0);
  EXPECT_FALSE(::IsWindow(h));
  EXPECT_EQ(g_Deleted, 1);
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
  ::SendMessageA(h, WM_COMMAND, 40001, 0);  // a dead handle: nothing, no second release
  EXPECT_EQ(g_Deleted, 1);
}

// The handler's own view of the object during the destruction is checked separately so the
// object is not read after its release.
class CProbeFrame : public CFrameWnd {
 public:
  static inline int s_Deleted = 0;
  // Static, so it can be read after the object is gone; -1 means that the handler has not run.
  static inline int s_SeenInHandler = -1;
  ~CProbeFrame() override { ++s_Deleted; }

 protected:
  void OnClose() {
    DestroyWindow();
    // Stays 0 if the destructor has not run by this point.
    s_SeenInHandler = s_Deleted;
    m_Touched = true;
  }
  bool m_Touched = false;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeFrame, CFrameWnd)
ON_WM_CLOSE()
END_MESSAGE_MAP()

TEST_F(WndTest, CloseHandlerSeesItsObjectAliveUntilItReturns) {
  CProbeFrame::s_Deleted = 0;
  auto* frame = new CProbeFrame;
  ASSERT_TRUE(frame->Create(nullptr, "f", WS_POPUP, CRect(0, 0, 50, 50)));
  // This is the outermost message, so the frame is already released when it returns; the checks
  // read statics only.
  frame->SendMessage(WM_CLOSE);
  EXPECT_EQ(CProbeFrame::s_SeenInHandler, 0);
  EXPECT_EQ(CProbeFrame::s_Deleted, 1);
}

TEST_F(WndTest, TemporaryObjectsForUnboundHandlesAndSubclassing) {
  // The "STATIC" class must be registered before a window of it can be created.
  platform::ui::RegisterStandardControls();
  HWND raw = ::CreateWindowExA(0, "STATIC", "raw", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(raw, nullptr);
  CWnd* temp = CWnd::FromHandle(raw);
  ASSERT_NE(temp, nullptr);
  // A second lookup finds the same temporary object, while the permanent lookup does not report
  // it.
  EXPECT_EQ(CWnd::FromHandle(raw), temp);
  EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
  CString text;
  temp->GetWindowText(text);
  EXPECT_EQ(text, "raw");
  {
    CStatic bound;
    EXPECT_TRUE(bound.SubclassWindow(raw));
    // The bound object now takes the temporary one's place in lookups.
    EXPECT_EQ(CWnd::FromHandle(raw), &bound);
    bound.SetWindowText("bound");
    EXPECT_EQ(bound.UnsubclassWindow(), raw);
  }
  EXPECT_TRUE(::IsWindow(raw));  // unbound before the object went: the window stays
  EXPECT_EQ(platform::testing::WindowText(raw), "bound");
  ::DestroyWindow(raw);
}

}  // namespace

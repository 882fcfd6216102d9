// The two game frames: the popup keeps the size its client gave it, filters sizes, answers
// the caption strip, passes menu commands only, restarts timers, relays view messages once,
// takes the hall's skin switch; the hall-layout frame lays its panes out and keeps a minimum.
#include <gtest/gtest.h>

#include "hosts/kerrowv2/host_calls.h"
#include "hosts/kerrowv2/log.h"
#include "kv2/adapter/frame_sizing.h"
#include "kv2/adapter/popup_frame.h"
#include "kv2/adapter/split_frame.h"
#include "kv2/adapter/testing/adapter_fixture.h"
#include "kv2/adapter/window_messages.h"
#include "platform/clock/clock.h"
#include "platform/ui/dialog_manager.h"
#include "platform/ui/menu.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace kv2::testing {
namespace {

using kerrowv2::HostCalls;

class Frames : public AdapterFixture {
 protected:
  // The flags have to be in place before SetupWindow, because the kind of frame depends on them:
  // the default 1 gives the popup, 0 gives CMyDlgGameSplit. Host calls and log lines made during
  // setup are thrown away, so a test counts just what it causes itself.
  void Ready(uint32_t gameFlags = 1) {
    FakeControl().gameFlags = gameFlags;
    SeatTable();
    ASSERT_NE(SetupWindow(), nullptr);
    HostCalls::Clear();
    glog.Clear();
  }
  HWND Frame() { return m_Window->GetSafeHwnd(); }
};

TEST_F(Frames, ThePopupKeepsTheSizeItsClientGaveIt) {
  Ready();
  RECT window{};
  GetWindowRect(Frame(), &window);
  EXPECT_EQ(window.right - window.left, 1024);
  EXPECT_EQ(window.bottom - window.top, 654);
  struct Case {
    UINT edge;
    RECT expected;
  };
  // Each expected rectangle follows from the 1024 x 654 window and the start rectangle {10, 10,
  // 500, 400}. Dragging left gives 500 - 1024 = -524, right gives 10 + 1024 = 1034, top gives 400
  // - 654 = -254 and bottom gives 10 + 654 = 664. A side changes one number and a corner changes
  // two.
  const Case cases[] = {
      {WMSZ_LEFT, {-524, 10, 500, 400}},     {WMSZ_RIGHT, {10, 10, 1034, 400}},
      {WMSZ_TOP, {10, -254, 500, 400}},      {WMSZ_BOTTOM, {10, 10, 500, 664}},
      {WMSZ_TOPLEFT, {-524, -254, 500, 400}}, {WMSZ_BOTTOMRIGHT, {10, 10, 1034, 664}},
  };
  for (const auto& c : cases) {
    RECT r{10, 10, 500, 400};
    SendMessageA(Frame(), WM_SIZING, c.edge, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, c.expected.left) << c.edge;
    EXPECT_EQ(r.top, c.expected.top) << c.edge;
    EXPECT_EQ(r.right, c.expected.right) << c.edge;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.edge;
  }
}

// Only CreateGameWindow has run here, not the full SetupWindow, so no client has given the frame a
// size to keep. The 490 wide rectangle therefore comes back with its left edge still at 10.
TEST_F(Frames, BeforeItsViewIsUpThePopupResizesFreely) {
  SeatTable();
  auto* frame = new CMyDlgGamePopup(m_Manager.get(), CRoomManager::HostSkin());
  ASSERT_TRUE(frame->CreateGameWindow());
  RECT r{10, 10, 500, 400};
  SendMessageA(frame->GetSafeHwnd(), WM_SIZING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, 10);
  // The popup's system menu has no minimise, maximise or restore.
  CMenu* menu = frame->GetSystemMenu(FALSE);
  ASSERT_NE(menu, nullptr);
  for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
    const UINT id = menu->GetMenuItemID(i);
    EXPECT_TRUE(id != SC_MINIMIZE && id != SC_MAXIMIZE && id != SC_RESTORE) << id;
  }
  // The test made this frame itself, so it destroys the window and then deletes the object.
  // Afterwards the manager must no longer point at it.
  frame->DestroyWindow();
  delete frame;
  EXPECT_EQ(m_Manager->m_pGameWnd, nullptr);
}

TEST_F(Frames, OnlyRestoredAndMaximisedSizesWithinTheScreenReachTheClient) {
  Ready();
  ClearFakeJournal();
  struct Case {
    WPARAM type;
    int width, height;
    bool passed;
  };
  // The limits are inclusive: 1280 x 1024 still passes, while a width of 1300 is dropped even
  // though its type is SIZE_RESTORED. The minimised case uses a size that would otherwise pass, so
  // its type alone decides.
  const Case cases[] = {{SIZE_RESTORED, 800, 600, true},
                        {SIZE_MINIMIZED, 800, 600, false},
                        {SIZE_MAXIMIZED, 1280, 1024, true},
                        {SIZE_RESTORED, 1300, 600, false}};
  for (const auto& c : cases) {
    ClearFakeJournal();
    MoveWindow(Frame(), 0, 0, c.width, c.height, FALSE);
    // MoveWindow can cause size messages of its own. Clearing the journal again leaves only the
    // WM_SIZE sent by hand on the next line to be counted.
    ClearFakeJournal();
    SendMessageA(Frame(), WM_SIZE, c.type, MAKELPARAM(c.width, c.height));
    const auto sizes = JournalOf("OnSize");
    ASSERT_EQ(sizes.size(), c.passed ? 1u : 0u) << c.type << " " << c.width;
    if (c.passed) {
      EXPECT_EQ(sizes[0], "OnSize #1 " + std::to_string(c.width) + "x" + std::to_string(c.height));
    }
  }
}

TEST_F(Frames, TheCaptionStripDragsThePopup) {
  Ready();
  RECT window{};
  GetWindowRect(Frame(), &window);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  // The strip includes its last row: a point exactly SM_CYCAPTION below the window's top still
  // answers HTCAPTION, and one pixel further down does not.
  EXPECT_EQ(SendMessageA(Frame(), WM_NCHITTEST, 0, MAKELPARAM(window.left + 50, window.top + caption)),
            HTCAPTION);
  EXPECT_NE(SendMessageA(Frame(), WM_NCHITTEST, 0,
                         MAKELPARAM(window.left + 50, window.top + caption + 1)),
            HTCAPTION);
}

TEST_F(Frames, OnlyMenuCommandsReachTheClient) {
  Ready();
  ClearFakeJournal();
  // A menu command has a zero lParam and a zero high word. The next two messages each break one of
  // these conditions: 47 comes with a button handle, and 65536 + 48 puts 1 into the high word.
  // Only 46 may show up in the journal.
  SendMessageA(Frame(), WM_COMMAND, 46, 0);
  HWND button = CreateWindowExA(0, "BUTTON", "b", WS_CHILD, 0, 0, 5, 5, Frame(), nullptr, nullptr, nullptr);
  SendMessageA(Frame(), WM_COMMAND, MAKEWPARAM(47, 0), reinterpret_cast<LPARAM>(button));
  SendMessageA(Frame(), WM_COMMAND, 65536 + 48, 0);
  EXPECT_EQ(JournalOf("OnCommand"), (std::vector<std::string>{"OnCommand #1 46"}));
}

TEST_F(Frames, SettingARunningTimerAgainRestartsIt) {
  Ready();
  ClearFakeJournal();
  ASSERT_TRUE(Services()->SetTimer(7, 100));
  // The second call replaces the 100 ms interval instead of adding a timer. At 450 ms the old
  // interval would have fired several times, yet nothing is journaled; at 550 ms the new 500 ms
  // interval has fired once.
  ASSERT_TRUE(Services()->SetTimer(7, 500));
  platform::clock::Advance(450);
  EXPECT_TRUE(JournalOf("OnTimer").empty());
  platform::clock::Advance(100);
  EXPECT_EQ(JournalOf("OnTimer").size(), 1u);
  EXPECT_TRUE(Services()->KillTimer(7));
  // The first KillTimer removed the timer, so a second one for the same id has nothing to stop and
  // answers false.
  EXPECT_FALSE(Services()->KillTimer(7));
}

TEST_F(Frames, ViewMessagesAreRelayedOnceWithTheirTextCopied) {
  Ready();
  ClearFakeJournal();
  char text[] = "1$2$3$4$";
  SendMessageA(Frame(), WM_GAME_VIEW_MSG1, reinterpret_cast<WPARAM>(text), 9);
  text[0] = 'X';  // the host's text may change once the send returns
  MSG msg;
  int relayed = 0;
  // The loop runs until the queue is empty, so a relay that posted itself again would be counted
  // more than once. The journaled text still begins with 1, not X, which shows that the copy was
  // made before SendMessageA returned.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_GAME_VIEW_MSG1) ++relayed;
    platform::ui::DispatchUiMessage(msg);
  }
  EXPECT_EQ(relayed, 1);
  EXPECT_EQ(JournalOf("OnViewMessage"), (std::vector<std::string>{"OnViewMessage #1 11034 1$2$3$4$"}));
  // Without a view nothing is relayed, and nothing goes round in circles.
  m_Window->GetWindowHost()->ReleaseView();
  SendMessageA(Frame(), WM_GAME_VIEW_MSG2, reinterpret_cast<WPARAM>(text), 0);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_GAME_VIEW_MSG2, WM_GAME_VIEW_MSG2, PM_NOREMOVE));
  EXPECT_EQ(glog.Matching("without a view dropped").size(), 1u);
}

TEST_F(Frames, TheHallsSkinSwitchRestylesThePopup) {
  Ready();
  // Gives the popup the very styles that the skin switch must remove. Writing WS_EX_CLIENTEDGE
  // alone also clears WS_EX_APPWINDOW, so finding that bit later proves that the message set it.
  SetWindowLongA(Frame(), GWL_STYLE, GetWindowLongA(Frame(), GWL_STYLE) | WS_CAPTION | WS_THICKFRAME);
  SetWindowLongA(Frame(), GWL_EXSTYLE, WS_EX_CLIENTEDGE);
  SendMessageA(Frame(), WM_GAME_SKIN_SHOW, 0, 0);
  const auto style = static_cast<DWORD>(GetWindowLongA(Frame(), GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongA(Frame(), GWL_EXSTYLE));
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME), 0u);
  EXPECT_EQ(style & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN), WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  EXPECT_EQ(exStyle & WS_EX_CLIENTEDGE, 0u);
  EXPECT_NE(exStyle & WS_EX_APPWINDOW, 0u);
  EXPECT_TRUE(IsWindowVisible(Frame()));
  EXPECT_EQ(GetActiveWindow(), Frame());
  EXPECT_EQ(HostCalls::Starting("OnSkinInitGameView").size(), 1u);
}

TEST_F(Frames, TheHallLayoutPaneWidth) {
  struct Case {
    int desktop, cx, pane;
  };
  // The desktop width matters as well as the frame's: 800 gives a pane of 796 on a 1024 desktop
  // but 588 on an 800 one. The widths 1000 and 800 in the second and fourth cases both leave 212
  // outside the pane, and the two narrow cases come out at 100.
  const Case cases[] = {{1024, 800, 796}, {1024, 1000, 788}, {1024, 100, 100}, {800, 800, 588},
                        {800, 300, 100}};
  for (const auto& c : cases)
    EXPECT_EQ(CMyDlgGameSplit::GamePaneWidth(c.desktop, c.cx), c.pane) << c.desktop << " " << c.cx;
}

TEST_F(Frames, TheHallLayoutFrameHostsTheClientInItsGamePane) {
  Ready(0);
  EXPECT_EQ(m_Window->GetRuntimeClass()->m_lpszClassName, std::string("CMyDlgGameSplit"));
  HWND pane = Services()->GetGameWindow();
  ASSERT_NE(pane, nullptr);
  EXPECT_NE(pane, Frame());
  // The pane is not a direct child of the frame: one more window sits between them, so it takes
  // two GetParent calls to get there.
  EXPECT_EQ(GetParent(GetParent(pane)), Frame());
  EXPECT_FALSE(IsIconic(pane));  // a child stays as it is when it asks to be minimised
  EXPECT_TRUE(IsZoomed(Frame()));
  // The 300 x 200 rectangle is below the minimum on both axes. Dragging the bottom right corner
  // keeps left and top at 0, so right and bottom become 800 and 600 themselves.
  RECT r{0, 0, 300, 200};
  SendMessageA(Frame(), WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.right, 800);
  EXPECT_EQ(r.bottom, 600);
  ClearFakeJournal();
  SendMessageA(Frame(), WM_COMMAND, 46, 0);  // the frame asks its active view; the pane forwards
  // Destroying the frame must take the client down exactly once, although the client lives in a
  // nested pane.
  m_Window->DestroyWindow();
  EXPECT_EQ(JournalOf("Shutdown").size(), 1u);
}

}  // namespace
}  // namespace kv2::testing

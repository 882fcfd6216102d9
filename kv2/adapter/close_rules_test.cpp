// The game window's close rules: a close asked during the adapter's own message box waits for
// it, a close request chases other open popups from a timer (with a limit), a hall box blocks
// WM_CLOSE, and WM_DESTROY releases the view, then the client.
#include <gtest/gtest.h>

#include "hosts/kerrowv2/client_skin.h"
#include "hosts/kerrowv2/host_calls.h"
#include "hosts/kerrowv2/log.h"
#include "kv2/adapter/testing/adapter_fixture.h"
#include "kv2/adapter/window_messages.h"
#include "platform/clock/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace kv2::testing {
namespace {

using kerrowv2::HostCalls;

// Global because a window procedure has no access to the test's members; StubbornPopup sets it
// back to 0.
int g_CloseAsked = 0;

// A popup that stays open when asked to close.
LRESULT CALLBACK StubbornProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    ++g_CloseAsked;
    // Skips DefWindowProcA, whose answer to WM_CLOSE would be to destroy the window.
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND StubbornPopup(HWND owner) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &StubbornProc;
  wc.lpszClassName = "StubbornPopup";
  RegisterClassA(&wc);
  g_CloseAsked = 0;
  HWND popup = CreateWindowExA(0, "StubbornPopup", "box", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                               owner, nullptr, nullptr, nullptr);
  // Makes it the owner's last active popup, which the close tests rely on.
  SetActiveWindow(popup);
  return popup;
}

class CloseRules : public AdapterFixture {
 protected:
  // Clears the recorded host calls last, so that a test counts its own calls and not those of the
  // setup.
  void Ready() {
    SeatTable();
    ASSERT_NE(SetupWindow(), nullptr);
    HostCalls::Clear();
  }
  // Posted messages of WM_GAME_CLOSE waiting for the window.
  int PendingCloses() {
    int count = 0;
    MSG msg;
    while (PeekMessageA(&msg, m_Window->GetSafeHwnd(), WM_GAME_CLOSE, WM_GAME_CLOSE, PM_REMOVE)) ++count;
    return count;
  }
};

TEST_F(CloseRules, ACloseDuringTheMessageBoxWaitsForIt) {
  Ready();
  int closesWhileOpen = -1;
  // Runs inside ShowMessageBox, while the box counts as open. A result still at -1 would mean it
  // never ran.
  CRoomManager::HostSkin()->SetHxResponder([&](const CClientSkin::HxBox&) -> std::optional<int> {
    Services()->CloseGame();
    Services()->CloseGame();
    MSG msg;
    // Only peeks: a message taken here would be missing from the count after the box.
    closesWhileOpen =
        PeekMessageA(&msg, m_Window->GetSafeHwnd(), WM_GAME_CLOSE, WM_GAME_CLOSE, PM_NOREMOVE) ? 1 : 0;
    return IDOK;
  });
  EXPECT_EQ(Services()->ShowMessageBox("t", "c", 0, false, 0), IDOK);
  EXPECT_EQ(closesWhileOpen, 0);
  // Two requests during the box end up as one posted close.
  EXPECT_EQ(PendingCloses(), 1);
}

TEST_F(CloseRules, ACloseRequestWaitsForAnotherPopupOfTheWindow) {
  Ready();
  HWND popup = StubbornPopup(m_Window->GetSafeHwnd());
  ASSERT_EQ(GetLastActivePopup(m_Window->GetSafeHwnd()), popup);
  m_Window->PostMessage(WM_GAME_CLOSE, 0, 0);
  // Five steps of 50 ms give five retries, or six requests if the first comes with the posted
  // message itself.
  for (int i = 0; i < 5; ++i) platform::clock::Advance(50);
  EXPECT_GE(g_CloseAsked, 5);  // one request per retry, not a tight loop
  EXPECT_LE(g_CloseAsked, 6);
  EXPECT_TRUE(HostCalls::Starting("CloseGame").empty());
  DestroyWindow(popup);
  // A little more than one 50 ms retry, enough for the next try to find the popup gone.
  platform::clock::Advance(60);
  EXPECT_EQ(HostCalls::Starting("CloseGame 0").size(), 1u);
  EXPECT_EQ(m_Manager->m_pGameWnd != nullptr && IsWindow(m_Window->GetSafeHwnd()), false);
}

TEST_F(CloseRules, AStubbornPopupDoesNotKeepTheWindowOpenForever) {
  Ready();
  StubbornPopup(m_Window->GetSafeHwnd());
  m_Window->PostMessage(WM_GAME_CLOSE, 0, 0);
  // Counts from 0 through the limit plus 2, so it makes three more steps than the limit.
  for (int i = 0; i <= CMyDlgGame::kCloseRetryLimit + 2; ++i) platform::clock::Advance(50);
  EXPECT_EQ(HostCalls::Starting("CloseGame 0").size(), 1u);
  // Giving up on the popup is logged once, not on each retry.
  EXPECT_EQ(glog.Matching("stays open").size(), 1u);
}

TEST_F(CloseRules, WmCloseWaitsWhileAHallBoxIsOpen) {
  Ready();
  CRoomManager::HostSkin()->SetHallBoxesOpen(1);
  m_Window->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_TRUE(HostCalls::Starting("CDlgGame::OnClose").empty());
  CRoomManager::HostSkin()->SetHallBoxesOpen(0);
  // The blocked WM_CLOSE is not made up for: a new one is sent, and OnClose is counted once.
  m_Window->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_EQ(HostCalls::Starting("CDlgGame::OnClose").size(), 1u);
  EXPECT_EQ(m_Window, nullptr == m_Manager->m_pGameWnd ? nullptr : m_Window);
}

TEST_F(CloseRules, DestroyReleasesTheViewThenShutsTheClientDown) {
  Ready();
  // Drops the entries of the setup, so the journal holds the destruction alone.
  ClearFakeJournal();
  m_Window->DestroyWindow();
  const auto journal = Journal();
  // An ASSERT, because the lines below index the journal.
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[0], "OnDestroy #1");
  EXPECT_EQ(journal[1], "Shutdown #1");
  EXPECT_EQ(journal[2], "DestroyClientLogic #1");
  // Neither the player nor the window may keep pointing at what was just torn down.
  EXPECT_EQ(m_Player->PublishedGameWindow(), nullptr);
  EXPECT_EQ(m_Window->GetClient(), nullptr);
}

}  // namespace
}  // namespace kv2::testing

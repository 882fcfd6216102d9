// The hall's creator, table frame and game window base.
#include <gtest/gtest.h>

#include "engines/vantor/v_graph.h"
#include "engines/vantor/vantor_testing.h"
#include "hosts/hall/host/cwnd_game.h"
#include "hosts/hall/host/cwnd_game_frame.h"
#include "hosts/hall/host/game_creator.h"
#include "hosts/hall/host/host_test_fixture.h"
#include "hosts/hall/kerrow25/gsc_user_data_manage.h"
#include "platform/gfx/window_surface.h"
#include "platform/testing/capture.h"
#include "platform/text/gbk.h"

namespace {

using hall_host::test::HostTest;

// A minimal server client whose module is a plain GSC_GameModule. CreateGameModule only returns
// the module; the caller stores it in m_pGameModule, from where ReleaseGameModule deletes it.
class Client : public Sendra2::GameServerClient {
 public:
  using GameServerClient::GameServerClient;
  Sendra2::GSC_GameModule* CreateGameModule(HWND wnd, UINT msg, VNet2::TCPClient_Socks5* s,
                                            Sendra2::GSC_UserDataManage* users,
                                            Sendra2::GameServerInfo* info) override {
    return new Sendra2::GSC_GameModule(wnd, msg, s, users, info);
  }
  void ReleaseGameModule() override {
    delete m_pGameModule;
    m_pGameModule = nullptr;
  }
};

// Holds the parts of a table that the host would own. MakeTable joins them, and tests that use it
// destroy their local window themselves before TearDown removes the client and the frame.
class HostWindowTest : public HostTest {
 public:
  void SetUp() override {
    HostTest::SetUp();
    // Set before any window is constructed, since CWndGame copies the engine pointer in its
    // constructor.
    m_Param.pGraph = &m_Graph;
    m_Param.pUser = &m_User;
    m_Creator = std::make_unique<GameCreator>(m_Param);
  }
  void TearDown() override {
    if (m_Client) {
      // The module is released while its client still exists, then the client goes.
      m_Client->ReleaseGameModule();
      m_Client.reset();
    }
    // The creator may go last although its client slot still holds the old address: its destructor
    // handles the frame and does not read that slot.
    m_Creator.reset();
    HostTest::TearDown();
  }
  // The table as the host makes it: frame, client with its module, the window at 200 x 120.
  void MakeTable(CWndGame& window) {
    // The frame comes first because its handle serves as both the client's notify window and the
    // game window's parent.
    CWndGameFrame* frame = m_Creator->CreateWndGameFrame(200, 120);
    ASSERT_NE(frame, nullptr);
    m_Client = std::make_unique<Client>(frame->m_hWnd, CWndGameFrame::kNotifyMsg, m_User);
    m_Client->m_pGameModule =
        m_Client->CreateGameModule(frame->m_hWnd, CWndGameFrame::kNotifyMsg, nullptr, &m_Users, &m_Room);
    m_Creator->m_pGameServerClient = m_Client.get();
    ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 120,
                                frame->m_hWnd, nullptr));
    // The engine needs the window's handle, so it is created after the window; OnCreate has by
    // then only checked that the engine pointer is set.
    ASSERT_TRUE(m_Graph.Create(window.m_hWnd, 200, 120));
    // Without this link the frame would record notifications but not deliver them.
    frame->SetGameWnd(window.m_hWnd);
  }

  VGraph m_Graph;
  Sendra2::BaseUserData m_User;
  Sendra2::GSC_UserDataManage m_Users;
  Sendra2::GameServerInfo m_Room;
  GameCreator::_Param m_Param;
  std::unique_ptr<GameCreator> m_Creator;
  std::unique_ptr<Client> m_Client;
};

// Checks that the base cuts the links of window and client but deletes neither.
TEST_F(HostWindowTest, TheBaseReleasesOnlyDetach) {
  CWndGame window(m_Creator.get());
  MakeTable(window);
  m_Creator->m_pWndGame = &window;
  CWndGameFrame* frame = m_Creator->m_pHostFrame;
  // The network is started so that NetworkRunning being false later proves the release stopped it.
  m_Client->StartNetwork();
  m_Creator->ReleaseWndGame();
  m_Creator->ReleaseGameServerClient();
  // Both slots still hold their objects: the plug-in deletes them.
  EXPECT_EQ(m_Creator->m_pWndGame, &window);
  EXPECT_EQ(m_Creator->m_pGameServerClient, m_Client.get());
  EXPECT_EQ(frame->GetGameWnd(), nullptr);
  EXPECT_FALSE(m_Client->NetworkRunning());
  EXPECT_TRUE(::IsWindow(window.m_hWnd));
  const auto& calls = m_Creator->Calls();
  // The calls are "GameCreator", "CreateWndGameFrame" and the two releases, so size - 2 is index
  // 2, the window's release.
  EXPECT_EQ(calls[calls.size() - 2], "ReleaseWndGame: detached");
  EXPECT_EQ(calls.back(), "ReleaseGameServerClient: detached");
  window.DestroyWindow();
  // The window is a local object, so its address must not stay in the slot after the test.
  m_Creator->m_pWndGame = nullptr;
}

// Sends three messages to the frame: one with a window linked, one without, and one with a
// different message number.
TEST_F(HostWindowTest, TheFramePassesNotificationsOnAndDropsThemWithoutAWindow) {
  CWndGame window(m_Creator.get());
  MakeTable(window);
  CWndGameFrame* frame = m_Creator->m_pHostFrame;
  ::SendMessageA(frame->m_hWnd, CWndGameFrame::kNotifyMsg, 0xC0000001, 0);
  frame->SetGameWnd(nullptr);
  ::SendMessageA(frame->m_hWnd, CWndGameFrame::kNotifyMsg, 0xC0000003, 0);
  ::SendMessageA(frame->m_hWnd, WM_USER + 7, 0xC0000003, 0);  // another message: not passed
  // Both 0x4D5 messages are recorded, the undelivered one included; WM_USER + 7 leaves no entry.
  ASSERT_EQ(frame->Notifications().size(), 2u);
  EXPECT_TRUE(frame->Notifications()[0].delivered);
  EXPECT_FALSE(frame->Notifications()[1].delivered);
  // The window saw the first code alone, so the second was dropped and not kept for later.
  EXPECT_EQ(window.ClientMsgs(), (std::vector<WPARAM>{0xC0000001}));
  frame->Leave();
  EXPECT_EQ(frame->LeaveCount(), 1);
  EXPECT_EQ(platform::testing::Capture::Events("host").size(), 1u);
  window.DestroyWindow();
}

// Follows one user on seat 2 from the host's list to the seat record, the stored name, the picture
// and the badge, with seat 1 empty as the contrast.
TEST_F(HostWindowTest, SeatsUsersAndTheirPictures) {
  CWndGame window(m_Creator.get());
  MakeTable(window);
  // Seat 1 is valid but empty, while 0 and 9 are out of range; all three answer null.
  EXPECT_EQ(window.GetUserData(1), nullptr);
  EXPECT_EQ(window.GetUserData(0), nullptr);
  EXPECT_EQ(window.GetUserData(9), nullptr);
  GameUserData user;
  user.SetUserName(GBK_TEXT("张三").c_str());
  user.m_Ready = 1;
  m_Users.Enter(2, user);
  const GameUserData* seen = window.GetUserData(2);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(std::string(seen->GetUserName()), GBK_TEXT("张三"));
  EXPECT_STREQ(window.m_szUserName[2], GBK_TEXT("张三").c_str());
  // Asking for seat 2 leaves seat 1's name alone, still empty from the earlier lookup.
  EXPECT_STREQ(window.m_szUserName[1], "");

  vantor::testing::EnableDrawLog(true);
  // Paints a known black so that a changed pixel proves something was drawn.
  m_Graph.GetScreen()->Fill(0xFF000000u);
  window.DrawUser(1, 10, 10, 41, 33, 57, 80);  // empty seat: nothing
  EXPECT_EQ(m_Graph.GetScreen()->Pixels().At(12, 12), 0xFF000000u);
  window.DrawUser(2, 10, 10, 41, 33, 57, 80);
  EXPECT_NE(m_Graph.GetScreen()->Pixels().At(12, 12), 0xFF000000u);
  // The picture covers columns 10 to 66, so column 67 is the first one outside it.
  EXPECT_EQ(m_Graph.GetScreen()->Pixels().At(10 + 57, 10), 0xFF000000u);  // right of it
  const auto log = vantor::testing::DrawLog();
  ASSERT_EQ(log.size(), 1u);  // the ready badge
  // The badge offset is added to the picture's corner: 10 + 41 = 51 across and 10 + 33 = 43 down.
  EXPECT_EQ(log[0].x, 51);
  EXPECT_EQ(log[0].y, 43);
  EXPECT_EQ(log[0].text, GBK_TEXT("准备"));
  vantor::testing::EnableDrawLog(false);

  window.AddChat(GBK_TEXT("本轮结束！").c_str(), 0, 0, 255);
  ASSERT_EQ(m_Users.Chat().size(), 1u);
  EXPECT_EQ(m_Users.Chat()[0].colour, 255u);
  window.DestroyWindow();
}

// Checks that the whole screen is drawn but only the redraw area reaches the window.
TEST_F(HostWindowTest, OneFrameClearsDrawsAndPresentsInsideTheArea) {
  struct Painter : CWndGame {
    using CWndGame::CWndGame;
    // Covers the full 200 x 120 screen in green, so a pixel that is not green in the window was
    // not presented.
    void DrawGame() override { m_pGraph->GetScreen()->Pixels().FillRect({0, 0, 200, 120}, 0xFF00FF00u); }
  } window(m_Creator.get());
  MakeTable(window);
  // OnCreate added the full client rectangle; taking out the right half leaves columns 0 to 99.
  window.m_Area.Sub({100, 0, 200, 120});  // a child window's side
  auto surface = platform::gfx::WindowSurface(window.m_hWnd);
  // White marks what the frame leaves untouched: (50, 60) turns green, (150, 60) stays white.
  surface->Fill(0xFFFFFFFFu);
  window.RenderGameWnd();
  EXPECT_EQ(surface->At(50, 60), 0xFF00FF00u);
  EXPECT_EQ(surface->At(150, 60), 0xFFFFFFFFu);
  window.DestroyWindow();
}

// The creator is present but its pGraph is null, so OnCreate answers -1 and CreateEx fails.
TEST_F(HostWindowTest, WithoutAnEngineTheWindowIsNotMade) {
  GameCreator::_Param bare;
  GameCreator creator(bare);
  CWndGame window(&creator);
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  EXPECT_FALSE(window.CreateEx(0, nullptr, "", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd, nullptr));
  parent.DestroyWindow();
}

}  // namespace

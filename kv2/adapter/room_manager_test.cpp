// The room manager: a set-up asked before the game started, the holding of game logic when a
// game is under way, stopping and unloading with a live window, and the setup dialog choice.
#include "kv2/adapter/room_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "hosts/kerrowv2/host_calls.h"
#include "kv2/adapter/setup_dialog.h"
#include "kv2/adapter/testing/adapter_fixture.h"
#include "platform/files/profile_api.h"
#include "platform/testing/ui_driver.h"

namespace kv2::testing {
namespace {

using kerrowv2::HostCalls;

class RoomManager : public AdapterFixture {};

TEST_F(RoomManager, ASetupAskedBeforeTheGameStartedAnswersZero) {
  EXPECT_EQ(m_Manager->RequestSetupGame(), 0);
  EXPECT_EQ(m_Manager->m_pGameWnd, nullptr);
  EXPECT_EQ(m_Manager->GetVersion(), 9010801);
  EXPECT_EQ(m_Manager->m_nRoomParam, 2);
  EXPECT_EQ(m_Manager->GetGameId(), 12020101);
}

TEST_F(RoomManager, TheTablesGameValueDecidesTheHolding) {
  for (int gameValue : {0, 1}) {
    SeatTable(USER_STATE_PLAYING, gameValue);
    m_Player->SetHoldingGameLogic(gameValue == 0);  // the opposite, to see it change
    ASSERT_NE(SetupWindow(), nullptr);
    EXPECT_EQ(m_Player->IsHoldingGameLogic(), gameValue > 0) << gameValue;
    EXPECT_EQ(Services()->IsGameRunning(), gameValue > 0) << gameValue;
  }
}

TEST_F(RoomManager, StoppingWithALiveWindowShutsItsClientDownFirst) {
  SeatTable();
  ASSERT_NE(SetupWindow(), nullptr);
  ClearFakeJournal();
  EXPECT_TRUE(m_Manager->StopGame());
  EXPECT_EQ(JournalOf("Shutdown").size(), 1u);
  EXPECT_EQ(JournalOf("DestroyClientLogic").size(), 1u);
  EXPECT_EQ(m_Manager->m_pGameWnd, nullptr);
  EXPECT_EQ(m_Manager->m_pPlayer, nullptr);
  EXPECT_EQ(HostCalls::Starting("StopGame").size(), 1u);
}

TEST_F(RoomManager, UnloadingWithALiveWindowShutsItsClientDown) {
  SeatTable();
  ASSERT_NE(SetupWindow(), nullptr);
  ClearFakeJournal();
  m_Manager.reset();
  EXPECT_EQ(JournalOf("Shutdown").size(), 1u);
  EXPECT_EQ(FakeClientsAlive(), 0);
}

TEST_F(RoomManager, TheSetupDialogWritesWhatThePlayerChose) {
  SeatTable();
  ASSERT_NE(SetupWindow(), nullptr);
  // While the client's view takes command 7201, no dialog opens even when forced.
  platform::testing::ModalScript none;
  Services()->ShowGameSetup(true);
  EXPECT_TRUE(none.Shown().empty());
  EXPECT_EQ(JournalOf("OnCommand"), (std::vector<std::string>{"OnCommand #1 7201"}));
  FakeControl().takeCommands = false;
  // Not forced (and descriptor bit 1 clear): the host's own dialog.
  Services()->ShowGameSetup(false);
  EXPECT_EQ(HostCalls::Starting("CDlgGame::ShowGameSetup").size(), 1u);
  std::filesystem::create_directories(m_Dir + "/skin/Dravo");
  platform::testing::ModalScript script;
  script.Answer(CGameSetupDlg::IDD, [](HWND dialog) {
    EXPECT_EQ(platform::testing::CheckState(dialog, CGameSetupDlg::IDC_SOUND), BST_UNCHECKED);
    EXPECT_EQ(platform::testing::CheckState(dialog, CGameSetupDlg::IDC_DIALECT), BST_CHECKED);
    platform::testing::ClickControl(dialog, CGameSetupDlg::IDC_SOUND);
    platform::testing::ClickControl(dialog, CGameSetupDlg::IDC_DIALECT);
    platform::testing::ClickControl(dialog, IDOK);
  });
  Services()->ShowGameSetup(true);
  EXPECT_EQ(script.Shown(), (std::vector<UINT>{CGameSetupDlg::IDD}));
  EXPECT_TRUE(Services()->IsSoundEnabled());
  EXPECT_STREQ(Services()->GetSetupValue("FANGYAN"), "0");
  EXPECT_FALSE(Services()->IsWatchEnabled());
}

}  // namespace
}  // namespace kv2::testing

// The room manager's slot order (the plug-in overrides slots by position), the host's close
// of the game window (CloseGame(false), the forced leave 258), and the modal hall box.
#include "hosts/kerrowv2/room_manager.h"

#include <gtest/gtest.h>

#include <cstring>

#include "hosts/kerrowv2/client_skin.h"
#include "hosts/kerrowv2/dlg_game.h"
#include "hosts/kerrowv2/host_calls.h"
#include "hosts/kerrowv2/player.h"
#include "hosts/kerrowv2/queue_link.h"
#include "hosts/kerrowv2/server/hall_packets.h"
#include "platform/clock/clock.h"
#include "platform/testing/reset.h"
#include "platform/win/message_queue.h"

namespace {

// The table-of-functions index of a virtual member (after the two destructor entries).
template <class F> ptrdiff_t Slot(F member) {
  // In the Itanium C++ ABI as used on x86-64, a pointer to a virtual member is two words: 1 plus
  // the byte offset into the function table, then an adjustment of `this`. For StartGame the first
  // word is 17, and (17 - 1) / 8 gives 2.
  struct {
    uintptr_t ptr;
    ptrdiff_t adjust;
  } raw{};
  // Stops the build where member pointers have another size and this layout cannot hold.
  static_assert(sizeof(member) == sizeof(raw));
  std::memcpy(&raw, &member, sizeof raw);
  return static_cast<ptrdiff_t>((raw.ptr - 1) / sizeof(void*));
}

// Fills in the two pure virtual slots so that a manager can be created.
class TestManager : public CRoomManager {
 public:
  int GetVersion() override { return 1; }
  LRESULT RequestSetupGame() override { return 0; }
};

TEST(RoomManager, SlotsKeepTheHostsOrder) {
  // Slot 0 is the destructor, which takes two entries of the table.
  EXPECT_EQ(Slot(&CRoomManager::StartGame), 2);
  // From here on each index is the header's slot number plus one: StopGame is slot 2 there and
  // entry 3 here.
  EXPECT_EQ(Slot(&CRoomManager::StopGame), 3);
  EXPECT_EQ(Slot(&CRoomManager::OnSize), 4);
  EXPECT_EQ(Slot(&CRoomManager::OnCommond), 5);
  EXPECT_EQ(Slot(&CRoomManager::SetGameRoomInfo), 6);
  EXPECT_EQ(Slot(&CRoomManager::GetVersion), 7);
  EXPECT_EQ(Slot(&CRoomManager::SetHallPtr), 8);
  EXPECT_EQ(Slot(&CRoomManager::Query), 9);
  EXPECT_EQ(Slot(&CRoomManager::Execute), 10);
  EXPECT_EQ(Slot(&CRoomManager::SetupGame), 11);
  EXPECT_EQ(Slot(&CRoomManager::OnNetClose), 12);
  EXPECT_EQ(Slot(&CRoomManager::ShowInfoClose), 13);
  EXPECT_EQ(Slot(&CRoomManager::RequestSetupGame), 14);
}

TEST(RoomManager, InitKeepsNameAndRoomParam) {
  TestManager manager;
  manager.Init(nullptr, "a", "b", "c", 12020101, CString("Dravo"), 2);
  EXPECT_EQ(manager.GetGameId(), 12020101);
  EXPECT_EQ(manager.m_strGameName.Str(), "Dravo");
  EXPECT_EQ(manager.m_nRoomParam, 2);
  // The skin comes from the constructor, not from Init.
  EXPECT_EQ(manager.m_pSkin, CRoomManager::HostSkin());
}

// Parameter 0 closes the window through CloseGame(false), 1 through the forced leave packet.
class HostClosesTheWindow : public ::testing::TestWithParam<int> {};

TEST_P(HostClosesTheWindow, DestroysItButLeavesTheObjectToTheManager) {
  platform::testing::ResetThisThread();
  kerrowv2::HostCalls::Clear();
  TestManager manager;
  auto* window = new CDlgGame(&manager);
  ASSERT_TRUE(window->Create(nullptr, "", WS_POPUP));
  // OnPacket finds the window only through this member; left null, the forced leave would be
  // recorded but close nothing.
  manager.m_pGameWnd = window;
  const HWND hwnd = window->GetSafeHwnd();
  if (GetParam() == 0) {
    window->CloseGame(false);
  } else {
    ptForceLeaveLobbyNot leave;
    leave.flag1 = leave.flag2 = 1;
    manager.OnPacket(leave);
    EXPECT_EQ(kerrowv2::HostCalls::Starting("OnPacket 258").size(), 1u);
    // The type was not set above, so 258 is the record's own default, followed by the two flags.
    EXPECT_EQ(kerrowv2::HostCalls::Starting("OnPacket 258")[0], "OnPacket 258 1 1");
  }
  EXPECT_FALSE(IsWindow(hwnd));
  // The object has also forgotten its handle, so a later IsWindow check on it fails as it should.
  EXPECT_EQ(window->GetSafeHwnd(), nullptr);
  delete window;  // the object outlived its window
}

INSTANTIATE_TEST_SUITE_P(CloseGameAndForcedLeave, HostClosesTheWindow, ::testing::Values(0, 1));

// The window's ready request goes to the server through the room's network player as the
// header of packet 4; without a player it is only recorded.
TEST(RoomManager, TheReadyRequestIsPacket4ThroughTheNetworkPlayer) {
  TestManager manager;
  CDlgGame bare(&manager);
  kerrowv2::HostCalls::Clear();
  // The manager's m_pPlayer is still null here, so there is nothing to send through.
  bare.GameStartReq();
  EXPECT_EQ(kerrowv2::HostCalls::Starting("GameStartReq").size(), 1u);

  kerrowv2::PacketQueueLink link;
  // Answers only the login. Other packets, the ready request among them, are just kept in Sent().
  link.SetResponder([&link](const std::vector<uint8_t>& packet) {
    if (kerrowv2::server::HallPacketType(packet) != kerrowv2::ptHostLoginReq) return;
    kerrowv2::server::LoginAck ack;
    ack.userId = 1001, ack.table = 1, ack.chair = 0;
    link.Push(kerrowv2::server::Encode(ack));
  });
  CPlayer player;
  ASSERT_TRUE(player.Connect(&link, {"me", 1001, 1, 0}, 5000));
  // Connect's login request was kept too; without this the list below would hold more than the one
  // packet.
  link.ClearSent();
  manager.m_pPlayer = &player;
  CDlgGame window(&manager);
  window.GameStartReq();
  const auto sent = link.Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Comparing all the bytes also shows that nothing follows the header.
  EXPECT_EQ(sent[0], kerrowv2::server::EncodeBare(kerrowv2::server::kGameStartReq));
  // `player` is declared after `manager` and so destroyed first; clearing the pointer keeps the
  // manager from holding a dangling one.
  manager.m_pPlayer = nullptr;
  player.Disconnect();
}

TEST(ClientSkin, HallBoxIsModalAndCounted) {
  platform::testing::ResetThisThread();
  platform::clock::UseVirtualTime();
  CClientSkin skin;
  int asked = 0;
  int openDuring = 0;
  skin.SetHxResponder([&](const CClientSkin::HxBox& box) -> std::optional<int> {
    // Sampled from inside the call, while the box is open: the count is 1 here and back to 0 once
    // HxMessage returns.
    openDuring = skin.GetHxMessageBoxSum();
    // An empty answer leaves the box open and it asks again. `asked` goes 1, 2, 3, and the third
    // time the box's own number, 10, becomes the result of HxMessage.
    return ++asked < 3 ? std::nullopt : std::optional<int>(box.number);
  });
  EXPECT_EQ(skin.HxMessage(nullptr, "text", "caption", 0, true, 10), 10);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(openDuring, 1);
  EXPECT_EQ(skin.GetHxMessageBoxSum(), 0);
  ASSERT_EQ(skin.ShownBoxes().size(), 1u);
  EXPECT_EQ(skin.ShownBoxes()[0].caption, "caption");
  skin.SetHxResponder(nullptr);
  // With no responder the box does not wait for an answer but returns IDOK.
  EXPECT_EQ(skin.HxMessage(nullptr, "t", "c", 0, false, 0), IDOK);
  // A missing name gives empty text in the one-argument form and the caller's default in the
  // other, which also turns stored text such as "1" into a number.
  EXPECT_STREQ(skin.GetParam("missing"), "");
  EXPECT_EQ(skin.GetParam("missing", 5), 5);
  skin.SetParam("APPCLIENT_NO_CHAT", "1");
  EXPECT_EQ(skin.GetParam("APPCLIENT_NO_CHAT", 0), 1);
  EXPECT_EQ(skin.GetRect("ChatHallTextColor"), nullptr);
}

}  // namespace

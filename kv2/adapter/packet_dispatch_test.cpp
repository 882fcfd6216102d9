// The game window's dispatch of queued packets: the gate, one packet per call, the table check
// of every game packet (a level-3 log, a 602 and a posted 11125 that closes a watcher's window
// and makes a player leave), holding back game logic, and what each packet does.
#include <gtest/gtest.h>

#include "hosts/kerrowv2/client_skin.h"
#include "hosts/kerrowv2/host_calls.h"
#include "hosts/kerrowv2/log.h"
#include "kv2/adapter/hall_packets.h"
#include "kv2/adapter/testing/adapter_fixture.h"
#include "kv2/adapter/window_messages.h"
#include "platform/text/gbk.h"
#include "platform/win/message_queue.h"

namespace kv2::testing {
namespace {

using kerrowv2::HostCalls;

// Packets travel the real path here: Deliver passes them to the network player, which queues them
// in the window, and each ProcessGameMessage takes one out. Results are read from the fake
// client's journal, the recorded host calls, the log and the player's records. Posted messages do
// nothing until PumpPending runs, so leaving, closing and chat output need a pump before they can
// be checked. Ready must come first in each test or case, and fixture settings that shape the
// window must be made before it.
class Dispatch : public AdapterFixture {
 protected:
  // Seats the users, opens the window, then wipes the journal, host calls and log, so that a test
  // counts only what it caused itself. The wipe has to be last, because the setup may leave
  // entries too. It returns void because gtest's fatal assertions need that in a helper.
  void Ready(int state = USER_STATE_SEATED, int gameValue = 0) {
    SeatTable(state, gameValue);
    ASSERT_NE(SetupWindow(), nullptr);
    ClearFakeJournal();
    HostCalls::Clear();
    glog.Clear();
  }
  // The table id is the second integer, after a leading 0. The payload is the single byte 7, which
  // the journal shows as length 1 and "7.".
  static PacketBuilder Logic(uint32_t table, uint32_t subType) {
    PacketBuilder packet(GAME_PACKAGE_LOGIC);
    packet.U32(0).U32(table).U32(subType).Raw({7});
    return packet;
  }
};

TEST_F(Dispatch, TheGateLeavesTheQueueAsItIs) {
  struct Case {
    const char* name;
    // Runs after the packet is queued, so each case shuts the gate on a packet that is already
    // waiting. State 2 is the edge of the gate: standing itself is still refused.
    std::function<void(CMyPlayer&)> spoil;
  };
  const Case cases[] = {
      {"own state 2", [](CMyPlayer& p) { p.SetUserState(1001, USER_STATE_STANDING); }},
      {"no table", [](CMyPlayer& p) { p.SetOwnSeat(1001, -1, 0); }},
      {"no chair", [](CMyPlayer& p) { p.SetOwnSeat(1001, 5, -1); }},
  };
  for (const auto& c : cases) {
    Ready();
    EXPECT_FALSE(Services()->ProcessGameMessage()) << c.name << ": empty queue";
    Deliver(Logic(5, 301));
    c.spoil(*m_Player);
    // The answer is the same false as for the empty queue above; only the count of 1 shows that
    // the packet was kept.
    EXPECT_FALSE(Services()->ProcessGameMessage()) << c.name;
    EXPECT_EQ(m_Window->QueuedPackets(), 1u) << c.name;
    EXPECT_TRUE(JournalOf("OnGameMessage").empty()) << c.name;
  }
}

// With two packets queued, the first call answers true and the second false. The second half shows
// that the answer is worked out after the handling, not before it.
TEST_F(Dispatch, OnePacketPerCallAndTheAnswerCountsWhatCameMeanwhile) {
  Ready();
  Deliver(Logic(5, 301));
  Deliver(Logic(5, 302));
  EXPECT_TRUE(Services()->ProcessGameMessage());
  EXPECT_EQ(JournalOf("OnGameMessage").size(), 1u);
  EXPECT_FALSE(Services()->ProcessGameMessage());
  // The only item left is one that came while the current one was being handled.
  FakeControl().boxOnMessage = 303;
  // Message 303 makes the fake client open a box, and the box's answer delivers 304 in the middle
  // of the dispatch. The queue was empty once 303 had been taken, so the true below can only come
  // from 304.
  CRoomManager::HostSkin()->SetHxResponder([this](const CClientSkin::HxBox&) -> std::optional<int> {
    Deliver(Logic(5, 304));
    return IDOK;
  });
  Deliver(Logic(5, 303));
  EXPECT_TRUE(Services()->ProcessGameMessage());
  EXPECT_FALSE(Services()->ProcessGameMessage());
  // The responder captures this fixture, so it is taken off before the test ends.
  CRoomManager::HostSkin()->SetHxResponder(nullptr);
  // Subtypes 301 to 304, each seen once.
  EXPECT_EQ(JournalOf("OnGameMessage").size(), 4u);
}

TEST_F(Dispatch, AnotherTablesPacketIsLoggedReportedAndNotApplied) {
  struct Case {
    const char* name;
    PacketBuilder packet;
    std::string text;
  };
  const std::string head = GBK_TEXT("接收到不属于当前桌[5]的数据包");
  // Each row is well formed except for table 6, where the own table is 5. The 309 row also needs
  // chair 1: with the own chair 0 it would be accepted by its chair. Its text names both pairs,
  // the own 5 and 0, then the packet's 6 and 1.
  const Case cases[] = {
      {"303", PacketBuilder(GAME_PACKAGE_START).U32(6).I32(1).I32(2),
       head + GBK_TEXT("[GAME_PACKAGE_START]，房间号[6]")},
      {"304", PacketBuilder(GAME_PACKAGE_STOP).U32(6), head + GBK_TEXT("[GAME_PACKAGE_STOP]，房间号[6]")},
      {"305", PacketBuilder(GAME_PACKAGE_SCENE).U32(6).I32(1).I32(2),
       head + GBK_TEXT("[GAME_PACKAGE_SCENE]，房间号[6]")},
      {"306", Logic(6, 309), head + GBK_TEXT("GAME_PACKAGE_LOGIC[309]，房间号[6]")},
      {"307", PacketBuilder(GAME_PACKAGE_SYS_MESSAGE).U32(6).Bool(true).Str("x"),
       head + GBK_TEXT("[GAME_PACKAGE_SYS_MESSAGE]，房间号[6]")},
      {"308", PacketBuilder(GAME_PACKAGE_CONTINUE_GAME).U32(6),
       head + GBK_TEXT("[GAME_PACKAGE_CONTINUE_GAME]，房间号[6]")},
      {"309", PacketBuilder(HP_GAME_SEAT_CONTINUE_NOT).U32(6).U32(1),
       GBK_TEXT("接收到不属于当前桌[5][0]的数据包[GAME_PACKAGE_CONTINUE_GAME]，位置[6][1]")},
  };
  for (const auto& c : cases) {
    Ready();
    // Done for each row, so that the single log report expected below belongs to this packet.
    m_Link.ClearSent();
    Deliver(c.packet);
    Services()->ProcessGameMessage();
    const auto logs = glog.Matching(c.text);
    ASSERT_EQ(logs.size(), 1u) << c.name;
    EXPECT_NE(logs[0].find("[ERROR]"), std::string::npos) << c.name;
    EXPECT_EQ(SentOfType(HP_CLIENT_LOG_REQ).size(), 1u) << c.name;
    EXPECT_FALSE(Services()->IsGameRunning()) << c.name;
    EXPECT_TRUE(JournalOf("OnGameMessage").empty()) << c.name;
    // The posted 11125: a player is made to leave by the host.
    platform::win::PumpPending();
    // Appears only after the pump, because the dispatch merely posts the message that leads to it.
    EXPECT_EQ(HostCalls::Starting("OnPacket 258 1 1").size(), 1u) << c.name;
  }
}

// A packet cut inside its fields names no table: one line, and the player stays at its game.
TEST_F(Dispatch, APacketCutShortIsDroppedNotTakenForAnotherTables) {
  struct Case {
    uint32_t type;
    PacketBuilder packet;
  };
  const std::vector<uint8_t> half{5, 0};  // half of the own table's id
  // The cuts fall in different places: inside the table id, inside the subtype, before the last
  // integer, and inside a string that announces 10 bytes and brings 2. The 309 row names table 7
  // in full and loses its chair; it still counts as cut short, which fixes the order of the two
  // checks.
  const Case cases[] = {
      {GAME_PACKAGE_START, PacketBuilder(GAME_PACKAGE_START).U32(5).I32(1)},
      {GAME_PACKAGE_STOP, PacketBuilder(GAME_PACKAGE_STOP).Raw(half)},
      {GAME_PACKAGE_SCENE, PacketBuilder(GAME_PACKAGE_SCENE).Raw(half)},
      {GAME_PACKAGE_LOGIC, PacketBuilder(GAME_PACKAGE_LOGIC).U32(1).Raw(half)},
      {GAME_PACKAGE_LOGIC, PacketBuilder(GAME_PACKAGE_LOGIC).U32(1).U32(5).Raw(half)},
      {GAME_PACKAGE_SYS_MESSAGE, PacketBuilder(GAME_PACKAGE_SYS_MESSAGE).U32(5).Bool(true).U32(10).Raw(half)},
      {GAME_PACKAGE_CONTINUE_GAME, PacketBuilder(GAME_PACKAGE_CONTINUE_GAME).Raw(half)},
      {HP_GAME_SEAT_CONTINUE_NOT, PacketBuilder(HP_GAME_SEAT_CONTINUE_NOT).U32(7).Raw(half)},
  };
  for (const auto& c : cases) {
    Ready();
    m_Link.ClearSent();
    HostCalls::Clear();
    glog.Clear();
    Deliver(c.packet);
    Services()->ProcessGameMessage();
    platform::win::PumpPending();
    EXPECT_EQ(glog.Matching("packet " + std::to_string(c.type) + " cut short").size(), 1u) << c.type;
    // No report and no leave request, even after the pump: this is what separates a cut packet
    // from another table's packet.
    EXPECT_TRUE(SentOfType(HP_CLIENT_LOG_REQ).empty()) << c.type;
    EXPECT_TRUE(HostCalls::Starting("OnPacket 258").empty()) << c.type;
    EXPECT_TRUE(JournalOf("OnGameMessage").empty()) << c.type;
  }
}

TEST_F(Dispatch, AWatcherOfAnotherTableClosesItsWindow) {
  Ready();
  HallTableRecord table;
  table.seats = {1002, 1003};
  // Changed after Ready, so the window was opened for a seated player. The own state and chair
  // stay as they were, which keeps the gate open for the packet.
  m_Player->SetTableRecord(5, table);  // the own chair holds someone else: a watcher
  Deliver(PacketBuilder(GAME_PACKAGE_STOP).U32(9));
  Services()->ProcessGameMessage();
  platform::win::PumpPending();  // 11125, then 11124
  // A second round is needed because handling the first message posts the one that closes the
  // window.
  platform::win::PumpPending();
  EXPECT_TRUE(HostCalls::Starting("OnPacket 258").empty());
  EXPECT_EQ(HostCalls::Starting("CloseGame 0").size(), 1u);
}

TEST_F(Dispatch, Packet309IsTakenByTableOrByChair) {
  struct Case {
    const char* name;
    uint32_t table, chair;
    bool taken;
  };
  // Own table 5, own chair 0: each of the first two rows matches in one value only, the last in
  // neither.
  const Case cases[] = {{"table", 5, 1, true}, {"chair", 6, 0, true}, {"neither", 6, 1, false}};
  for (const auto& c : cases) {
    Ready();
    // Raised by hand, so that its fall is the sign that the packet was taken.
    m_Player->SetHoldingGameLogic(true);
    Deliver(PacketBuilder(HP_GAME_SEAT_CONTINUE_NOT).U32(c.table).U32(c.chair));
    Services()->ProcessGameMessage();
    EXPECT_EQ(!m_Player->IsHoldingGameLogic(), c.taken) << c.name;
  }
}

// Logic that arrives before the scene is lost to the client, not saved up: after the scene only
// subtype 210 is in the journal.
TEST_F(Dispatch, HeldGameLogicIsConsumedUntilTheSceneComes) {
  Ready(USER_STATE_PLAYING, 1);  // joining a game under way
  EXPECT_TRUE(m_Player->IsHoldingGameLogic());
  // 309 is the subtype inside a logic packet here, not the packet type 309.
  Deliver(Logic(5, 309));
  Services()->ProcessGameMessage();
  EXPECT_TRUE(JournalOf("OnGameMessage").empty());
  Deliver(PacketBuilder(GAME_PACKAGE_SCENE).U32(5).I32(11).I32(22));
  Deliver(Logic(5, 210));
  // Two calls for two packets: the scene first, which ends the holding, then the logic that may
  // pass.
  Services()->ProcessGameMessage();
  Services()->ProcessGameMessage();
  EXPECT_FALSE(m_Player->IsHoldingGameLogic());
  EXPECT_EQ(JournalOf("OnGameMessage"), (std::vector<std::string>{"OnGameMessage #1 210 1 7."}));
  int first = 0, second = 0;
  // Set before the query below, which then hands out the scene's 11 and 22 in swapped places.
  m_Player->SetTableParam(1);
  EXPECT_TRUE(Services()->GetTableParams(&first, &second));
  EXPECT_EQ(first, 22);  // the second integer
  EXPECT_EQ(second, 11);
}

TEST_F(Dispatch, StopAndContinueSetTheSeatedUsersAndTheTable) {
  struct Case {
    uint32_t type;
    int state;
    int gameValue;
    bool inGame;
  };
  // The own user starts out playing. A stop takes him back to seated with game value 0; a continue
  // leaves him playing with game value 1 and the in-game flag up.
  const Case cases[] = {{GAME_PACKAGE_STOP, USER_STATE_SEATED, 0, false},
                        {GAME_PACKAGE_CONTINUE_GAME, USER_STATE_PLAYING, 1, true}};
  for (const auto& c : cases) {
    Ready(USER_STATE_PLAYING);
    // A start goes first so that the game really runs; otherwise the later check that it no longer
    // runs would prove nothing.
    Deliver(PacketBuilder(GAME_PACKAGE_START).U32(5).I32(0).I32(0));
    Services()->ProcessGameMessage();
    EXPECT_TRUE(Services()->IsGameRunning());
    m_Player->SetUserState(1002, USER_STATE_READY);  // a ready user keeps his state
    Deliver(PacketBuilder(c.type).U32(5));
    Services()->ProcessGameMessage();
    EXPECT_FALSE(Services()->IsGameRunning()) << c.type;
    EXPECT_EQ(m_Player->GetUser(1001).state, c.state) << c.type;
    EXPECT_EQ(m_Player->GetUser(1002).state, USER_STATE_READY) << c.type;
    EXPECT_EQ(m_Player->GetTableRecord(5).gameValue, c.gameValue) << c.type;
    EXPECT_EQ(m_Player->GetGameFlag(GAME_FLAG_IN_GAME), c.inGame) << c.type;
  }
}

TEST_F(Dispatch, ReadyNoticeStartsUnlessAStartWasAsked) {
  Ready();
  Deliver(PacketBuilder(HP_GAME_READY_NOT));
  Services()->ProcessGameMessage();
  EXPECT_EQ(JournalOf("OnStartNotice").size(), 1u);
  // Besides making the own user ready, the request is remembered, and that silences the next ready
  // notice.
  Services()->GameStartReq();
  EXPECT_EQ(m_Player->GetUser(1001).state, USER_STATE_READY);
  EXPECT_EQ(HostCalls::Starting("GameStartReq").size(), 1u);
  Deliver(PacketBuilder(HP_GAME_READY_NOT));
  Services()->ProcessGameMessage();
  // Still 1: the second notice was dispatched, but the client was not called.
  EXPECT_EQ(JournalOf("OnStartNotice").size(), 1u);
}

TEST_F(Dispatch, UserInfoOfAnotherTablesUserChangesNothing) {
  Ready();
  m_Player->SetUserRecord(HallUserRecord{1009, "far", 0, 0, 0, 0, 0, 0, 3, 8, 0});
  Deliver(PacketBuilder(HP_USER_INFO_NOT).I32(1009).I32(0).Str("Score").Str("").I32(1).Str(""));
  Services()->ProcessGameMessage();
  EXPECT_TRUE(JournalOf("OnUserInfo").empty());
  EXPECT_TRUE(JournalOf("SetSeatProperty").empty());
  // An empty log tells this quiet drop apart from the wrong-table report that game packets get.
  EXPECT_TRUE(glog.Entries().empty());
  // The rival sits on chair 1 and his partner, the own user, on chair 0; these are the 1 and 0 in
  // the expected line.
  Deliver(PacketBuilder(HP_USER_INFO_NOT).I32(1002).I32(1001).Str("Score").Str("").I32(1).Str(""));
  Services()->ProcessGameMessage();
  // The seat property goes through the seat refresh's gate, closed in this build.
  EXPECT_TRUE(JournalOf("SetSeatProperty").empty());
  EXPECT_EQ(JournalOf("OnUserInfo"), (std::vector<std::string>{"OnUserInfo #1 1 0 Score"}));
}

TEST_F(Dispatch, SystemLinesAndUnknownPackets) {
  Ready();
  Deliver(PacketBuilder(GAME_PACKAGE_SYS_MESSAGE).U32(5).Bool(true).Str("hello"));
  Services()->ProcessGameMessage();
  platform::win::PumpPending();
  EXPECT_EQ(JournalOf("OnSystemText"), (std::vector<std::string>{"OnSystemText #1 hello"}));
  EXPECT_EQ(HostCalls::Starting("InsertChatMessage |hello|1").size(), 1u);
  // Sent straight to the window with no buffer, so that an unknown type gets into the queue
  // without the network player's routing.
  m_Window->SendMessage(WM_GAME_PACKET, 999, 0);
  Services()->ProcessGameMessage();
  EXPECT_EQ(glog.Matching(GBK_TEXT("未知的游戏数据包【999】")).size(), 1u);
}

TEST_F(Dispatch, ChatLinesReachTheHallLayoutsChatViewInTheSkinsColour) {
  // Has to precede Ready, which opens the window with the frame that this value selects.
  FakeControl().gameFlags = 0;  // the hall-layout frame, which has a chat view
  Ready();
  CClientSkin* skin = CRoomManager::HostSkin();
  skin->SetRect("ChatHallTextColor", RECT{0, 0x11, 0x22, 0x33});
  Services()->InsertChatText("coloured", false);
  platform::win::PumpPending();  // the drain reads the colour
  // Only after the pump, because the colour is looked up when the line is drained, not when it is
  // inserted. Removed earlier, the first line would come out as 000000 too.
  skin->RemoveRect("ChatHallTextColor");
  Services()->InsertChatText("plain", false);
  platform::win::PumpPending();
  // COLORREF 0x00BBGGRR: red from the top field, green from the right, blue from the bottom.
  EXPECT_EQ(HostCalls::Starting("data_InsertMsg"),
            (std::vector<std::string>{"data_InsertMsg coloured|0|332211", "data_InsertMsg plain|0|000000"}));
}

TEST_F(Dispatch, TheQueueIsCapped) {
  // The shut gate also keeps the queue from shrinking, so the number of deliveries alone decides
  // when the cap is reached.
  Ready(USER_STATE_STANDING);  // nothing is dispatched while the user stands
  for (size_t i = 0; i < CMyDlgGame::kMaxQueuedPackets + 3; ++i) Deliver(Logic(5, 301));
  EXPECT_EQ(m_Window->QueuedPackets(), CMyDlgGame::kMaxQueuedPackets);
  // Three packets over the cap give three log lines, one for each packet that found the queue
  // full.
  EXPECT_EQ(glog.Matching("queue full").size(), 3u);
}

}  // namespace
}  // namespace kv2::testing

// The network player's routing of every hall packet, its seat notices, chat filter, property
// cache and the answer to a table user list that names the own user.
#include "kv2/adapter/network_player.h"

#include "hosts/kerrowv2/client_skin.h"
#include "hosts/kerrowv2/host_calls.h"
#include "kv2/adapter/hall_packets.h"
#include "kv2/adapter/testing/adapter_fixture.h"

namespace kv2::testing {
namespace {

using kerrowv2::HostCalls;

// Hall packets are built by hand, pushed through Deliver, and judged by what comes out: the length
// of the window's queue, the recorded host calls and records, or the packets sent back. SeatTable
// comes before SetupWindow where a test uses both; it puts the own user 1001 on chair 0 and the
// rival 1002 on chair 1 of table 5. Without SetupWindow no game packet is queued, yet the cache
// and the enter request still work. Queued packets stay in the window until something dispatches
// them, so the counts add up within a test.
class NetworkPlayer : public AdapterFixture {};

// The zero after SetupWindow proves that early packets are dropped, not held for a later window. A
// lone 5 is too short a body for some of these types, 303 among them, and still gets queued: the
// fields are checked at dispatch, not here.
TEST_F(NetworkPlayer, GamePacketsReachTheWindowOnlyWhileItExists) {
  SeatTable();
  const uint32_t types[] = {267, 303, 304, 305, 306, 307, 308, 309, 521};
  for (uint32_t type : types) Deliver(PacketBuilder(type).U32(5));  // no window yet: dropped
  SetupWindow();
  ASSERT_NE(m_Window, nullptr);
  EXPECT_EQ(m_Window->QueuedPackets(), 0u);
  for (uint32_t type : types) Deliver(PacketBuilder(type).U32(5));
  EXPECT_EQ(m_Window->QueuedPackets(), std::size(types));
  // The rival sits at the own table, so the host's packet also yields one derived notice and the
  // queue goes from 9 to 10.
  Deliver(PacketBuilder(HP_USER_STATE_NOT).I32(1002).I32(3).I32(0));  // a seat notice: 302
  EXPECT_EQ(m_Window->QueuedPackets(), std::size(types) + 1);
}

// The rows run in order against one player and build on each other. The 769 row moves user 1003 to
// table 6, which is why the last row's state packet for him makes no seat notice and the queue can
// still be empty at the end.
TEST_F(NetworkPlayer, TheHostHandlesWhatTheAdapterLeavesIt) {
  SeatTable();
  SetupWindow();
  struct Case {
    const char* name;
    PacketBuilder packet;
    std::function<bool()> hostSawIt;
  };
  std::vector<Case> cases;
  cases.push_back({"141 host first", PacketBuilder(HP_TABLE_FLAG_NOT).I32(5),
                   [&] { return m_Player->GetTableRecord(5).flagged; }});
  cases.push_back({"165 host after", PacketBuilder(HP_USER_GAME_STATE_NOT).I32(5).I32(1).I32(0).I32(0),
                   [&] { return m_Player->GetTableRecord(5).gameValue == 1; }});
  cases.push_back({"519 host after",
                   PacketBuilder(HP_USER_LIST_NOT).I32(1002).Bool(false).U32(1).Str("Level").I32(9),
                   [&] { return m_Player->GetUser(1002).level == 9; }});
  cases.push_back({"769 host first",
                   PacketBuilder(HP_TABLE_USER_LIST_NOT).U32(1).I32(1003).I32(1).I32(7).I32(6).I32(0),
                   [&] { return m_Player->GetUser(1003).table == 6; }});
  cases.push_back({"268 host's alert", PacketBuilder(HP_FORCE_ALERT_NO_ENOUGH_MONEY_NOT).Str("a").Str("b").Bool(true),
                   [&] { return HostCalls::Starting("OnPacket 268 a|b").size() == 1; }});
  cases.push_back({"other: host alone", PacketBuilder(HP_USER_STATE_NOT).I32(1003).I32(4).I32(0),
                   [&] { return m_Player->GetUser(1003).state == 4; }});
  for (auto& c : cases) {
    Deliver(c.packet);
    EXPECT_TRUE(c.hostSawIt()) << c.name;
  }
  EXPECT_EQ(m_Window->QueuedPackets(), 0u);
}

TEST_F(NetworkPlayer, SeatNoticesFollowTheirConditions) {
  SeatTable();
  SetupWindow();
  // State 3, table 6, chair 1: the two rows about another table need a user who really sits
  // elsewhere in the records.
  m_Player->SetUserRecord(HallUserRecord{1003, "far", 0, 0, 0, 0, 0, 0, 3, 6, 1});
  struct Case {
    const char* name;
    PacketBuilder packet;
    bool notice;
  };
  // Own table is 5 with chairs 0 and 1, so chair 2 is the first one beyond the seats. In the 132
  // rows the third integer is 0 for sitting down and 1 for getting up; both give a notice for a
  // rival at this table, while 2 gives none.
  const Case cases[] = {
      {"132 rival sits", PacketBuilder(HP_SEAT_USER_NOT).I32(5).I32(1).I32(0).I32(1002).Str(""), true},
      {"132 rival leaves", PacketBuilder(HP_SEAT_USER_NOT).I32(5).I32(1).I32(1).I32(1002).Str(""), true},
      {"132 own user", PacketBuilder(HP_SEAT_USER_NOT).I32(5).I32(0).I32(0).I32(1001).Str(""), false},
      {"132 state 2", PacketBuilder(HP_SEAT_USER_NOT).I32(5).I32(1).I32(2).I32(1002).Str(""), false},
      {"132 other table", PacketBuilder(HP_SEAT_USER_NOT).I32(6).I32(1).I32(0).I32(1003).Str(""), false},
      {"139 own table", PacketBuilder(HP_USER_TABLE_NOT).I32(1002).I32(5), true},
      {"142 own table", PacketBuilder(HP_USER_TABLE_INFO_NOT).I32(1002).I32(1).I32(3).I32(0).I32(5), true},
      {"153 own table", PacketBuilder(HP_TABLE_SEAT_NOT).I32(5).I32(1), true},
      {"153 chair beyond the seats", PacketBuilder(HP_TABLE_SEAT_NOT).I32(5).I32(2), false},
      {"154 user at another table", PacketBuilder(HP_USER_STATE_NOT).I32(1003).I32(3).I32(0), false},
  };
  for (const auto& c : cases) {
    // Nothing is dispatched in this loop, so the queue keeps growing and only the difference
    // belongs to the current row.
    const size_t before = m_Window->QueuedPackets();
    Deliver(c.packet);
    EXPECT_EQ(m_Window->QueuedPackets() - before, c.notice ? 1u : 0u) << c.name;
  }
}

// A user at the own table with chair -1 still causes a notice, though no single seat can be named.
// The dispatch does its quick start and table refresh before it reads the notice, so an empty body
// loses only the refresh of one seat.
TEST_F(NetworkPlayer, ANegativeChairReachesTheWindowWithoutABuffer) {
  SeatTable(USER_STATE_SEATED);
  SetupWindow();
  m_Player->SetUserRecord(HallUserRecord{1004, "new", 0, 0, 0, 0, 0, 0, 2, 5, -1});
  Deliver(PacketBuilder(HP_USER_STATE_NOT).I32(1004).I32(2).I32(0));
  ASSERT_EQ(m_Window->QueuedPackets(), 1u);
  Tick();  // the dispatch reads it as cause 0: a quick start and the table refresh only
  EXPECT_EQ(HostCalls::Starting("GameQuickStart 0").size(), 1u);
  EXPECT_EQ(m_Window->QueuedPackets(), 0u);
}

TEST_F(NetworkPlayer, NoChatSettingDropsChatBeforeTheHost) {
  SeatTable();
  SetupWindow();
  const PacketBuilder chats[] = {
      PacketBuilder(HP_CHAT_MESSAGE_ACK).I32(0).Str("a").Str("b"),
      PacketBuilder(HP_ROOM_CHAT_MESSAGE_ACK).I32(1002).Str("t1").Str("t2"),
      PacketBuilder(HP_PRIVATE_CHAT_MESSAGE_ACK).I32(0).Str("p"),
  };
  // The setting is looked up again for each chat packet: changing it between the two rounds takes
  // effect with the same player and window.
  CRoomManager::HostSkin()->SetParam("APPCLIENT_NO_CHAT", "1");
  for (const auto& chat : chats) Deliver(chat);
  // The prefix 13 covers both 134 and 136, so this one check rules out two of the three chats.
  EXPECT_TRUE(HostCalls::Starting("OnPacket 13").empty());
  EXPECT_TRUE(HostCalls::Starting("OnPacket 151").empty());
  EXPECT_TRUE(JournalOf("OnRoomChat").empty());
  // The value counts, not the presence of the parameter: "1" blocks and "2" lets all three chats
  // through.
  CRoomManager::HostSkin()->SetParam("APPCLIENT_NO_CHAT", "2");
  for (const auto& chat : chats) Deliver(chat);
  EXPECT_EQ(HostCalls::Starting("OnPacket 134").size(), 1u);
  EXPECT_EQ(HostCalls::Starting("OnPacket 151").size(), 1u);
  // The room chat is offered to the game client first (the seat of its sender), then the host.
  EXPECT_EQ(JournalOf("OnRoomChat"), (std::vector<std::string>{"OnRoomChat #1 1 1002 rival t2"}));
  EXPECT_EQ(HostCalls::Starting("OnPacket 136").size(), 1u);
}

// Both entries name the own user, the first with table 8 and the second with table 9. One request
// goes out, and it carries the first entry's table; a second one would ask to enter another table
// at once.
TEST_F(NetworkPlayer, ATableUserListNamingTheOwnUserTwiceSendsOneEnterRequest) {
  SeatTable();
  Deliver(PacketBuilder(HP_TABLE_USER_LIST_NOT)
              .U32(2)
              .I32(1001).I32(0).I32(3).I32(8).I32(0)
              .I32(1001).I32(0).I32(3).I32(9).I32(0));
  const auto enters = SentOfType(HP_GAME_ENTER_REQ);
  ASSERT_EQ(enters.size(), 1u);
  CSerBuffer b = ReadBack(enters[0]);
  ptPacketHeader header;
  uint32_t table = 0;
  // The header has to be read off first, since the table id follows it in the sent bytes.
  b >> header >> table;
  EXPECT_EQ(table, 8u);
}

TEST_F(NetworkPlayer, PropertyCacheFollowsUserInfoAndUserLists) {
  SeatTable();
  // 521 with no window still fills the cache.
  Deliver(PacketBuilder(HP_USER_INFO_NOT).I32(1002).I32(0).Str("Score").Str("").I32(15).Str(""));
  EXPECT_EQ(m_Player->GetUserCache(1002), (std::map<std::string, int32_t>{{"Score", 15}}));
  // With the flag false the list is merged into the cache, and a value of 0 erases its key: Score
  // 15 goes, Win 3 comes in, and Win alone is left.
  Deliver(PacketBuilder(HP_USER_LIST_NOT).I32(1002).Bool(false).U32(2).Str("Score").I32(0).Str("Win").I32(3));
  EXPECT_EQ(m_Player->GetUserCache(1002), (std::map<std::string, int32_t>{{"Win", 3}}));
  // With the flag true the list replaces the whole cache, so a list of no entries empties it.
  Deliver(PacketBuilder(HP_USER_LIST_NOT).I32(1002).Bool(true).U32(0));
  EXPECT_TRUE(m_Player->GetUserCache(1002).empty());
  // An unknown user gives an empty map, not an error.
  EXPECT_TRUE(m_Player->GetUserCache(4444).empty());
}

TEST_F(NetworkPlayer, LeavingPacketsClearTheInGameFlagAndFreeLeaving) {
  SeatTable();
  SetupWindow();
  // The flag is raised by hand so that the false below can only come from the leave packet.
  m_Player->SetGameFlag(GAME_FLAG_IN_GAME, true);
  Deliver(PacketBuilder(HP_GAME_LEAVE_NOT));
  EXPECT_FALSE(m_Player->GetGameFlag(GAME_FLAG_IN_GAME));
  // 165 sets it again only for a player in the game.
  m_Player->SetUserState(1001, USER_STATE_PLAYING);
  // Table 5 with game value 1, delivered while the own user is playing, raises the flag again.
  Deliver(PacketBuilder(HP_USER_GAME_STATE_NOT).I32(5).I32(1).I32(0).I32(0));
  EXPECT_TRUE(m_Player->GetGameFlag(GAME_FLAG_IN_GAME));
}

}  // namespace
}  // namespace kv2::testing

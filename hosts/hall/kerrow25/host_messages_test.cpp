// The host's own messages: every one written and read back, bad ones refused whole, and the
// game module base applying them to the table's users, room and window.
#include "hosts/hall/kerrow25/host_messages.h"

#include <gtest/gtest.h>

#include "hosts/hall/kerrow25/gsc_game_module.h"
#include "hosts/hall/kerrow25/gsc_user_data_manage.h"
#include "platform/diag/diag_capture.h"
#include "platform/text/gbk.h"

namespace {

using namespace kerrow25;

// Gives a user with a fixed id and props 1; the name is converted first because the message field
// holds GBK.
GameUserData User(const char* utf8Name, int32_t score, int32_t money, bool ready) {
  GameUserData u;
  u.SetUserName(platform::text::Utf8ToGbk(utf8Name).c_str());
  u.m_UserId = 4711;
  u.m_Score = score;
  u.m_Money = money;
  u.m_Props = 1;
  u.m_Ready = ready ? 1 : 0;
  return u;
}

// Uses the highest match stage the decoder accepts and negative flags, so a lost sign or a wrong
// bound shows in the round trip.
RoomRecord Room() {
  RoomRecord r;
  r.name = platform::text::Utf8ToGbk("象棋一区");
  r.roomId = 12;
  r.baseStake = 100;
  r.moneyName = platform::text::Utf8ToGbk("银两");
  r.moneyGame = true;
  r.matchStage = 2;
  r.flags = -3;
  return r;
}

// Encodes one message of each type, checks size and header bytes, decodes it and encodes the
// result again. The seats include the edge values 0 and 8.
TEST(HostMessages, EveryMessageReadsBackAsWritten) {
  const HostMessage messages[] = {
      HostEnter{2, User("张三", -20, 3000, true)},
      HostLeave{8},
      HostReady{1, true},
      HostChat{0, platform::text::Utf8ToGbk("欢迎光临")},
      HostRoom{Room()},
      HostMoney{2, 3, -5, 70000},
      HostCode{HOST_CODE_NO_MONEY, 9},
      HostSelf{0, true},
  };
  // In the order of `messages`. Chat is 7 bytes plus four characters of two GBK bytes each, hence
  // 15.
  const size_t sizes[] = {52, 5, 6, 15, 68, 14, 12, 6};
  for (size_t i = 0; i < std::size(messages); ++i) {
    SCOPED_TRACE(i);
    const auto bytes = EncodeHostMessage(messages[i]);
    ASSERT_EQ(bytes.size(), sizes[i]);
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), static_cast<int>(sizes[i]));
    // Masks out the two low flag bits, leaving the main type: 2 << 2 is 8.
    EXPECT_EQ(bytes[2] & 0xFC, kHostMainType << 2);
    // Works because the variant lists its types in sub id order, starting at 1 where index()
    // starts at 0.
    EXPECT_EQ(bytes[3], messages[i].index() + 1);
    ASSERT_TRUE(IsHostMessage(bytes.data(), bytes.size()));
    HostMessage back;
    std::string why;
    ASSERT_TRUE(DecodeHostMessage(bytes.data(), bytes.size(), back, why)) << why;
    // Comparing bytes covers each encoded field without needing operator== on the message structs.
    EXPECT_EQ(EncodeHostMessage(back), bytes);
  }
  HostMessage back;
  std::string why;
  const auto enter = EncodeHostMessage(messages[0]);
  // Some fields are also read by value, because the byte comparison would still hold if encoder
  // and decoder mixed up the same two fields.
  ASSERT_TRUE(DecodeHostMessage(enter.data(), enter.size(), back, why));
  const auto& e = std::get<HostEnter>(back);
  EXPECT_EQ(platform::text::GbkToUtf8(e.user.GetUserName()), "张三");
  EXPECT_EQ(e.user.m_Score, -20);
  EXPECT_TRUE(e.user.IsReady());
  const auto room = EncodeHostMessage(messages[4]);
  ASSERT_TRUE(DecodeHostMessage(room.data(), room.size(), back, why));
  EXPECT_EQ(std::get<HostRoom>(back).room, Room());
  EXPECT_TRUE(std::get<HostRoom>(back).room.IsMatchRoom());
}

// Each case spoils a valid message and expects the exact reason, so the order of the decoder's
// checks counts too.
TEST(HostMessages, BadMessagesAreRefusedWithTheirName) {
  auto with = [](const HostMessage& m, size_t at, uint8_t value) {
    auto b = EncodeHostMessage(m);
    b[at] = value;
    return b;
  };
  // Works on bytes already built, so a case can change a second byte, as one chat case does to set
  // both bytes of the length.
  auto with2 = [](std::vector<uint8_t> b, size_t at, uint8_t value) {
    b[at] = value;
    return b;
  };
  // Shortens the message and sets the low byte of the header size to match, so only the expected
  // size disagrees. It suits n below 256.
  auto cut = [](HostMessage m, size_t n) {
    auto b = EncodeHostMessage(m);
    b.resize(n);
    b[0] = static_cast<uint8_t>(n);
    return b;
  };
  // Offsets count from the message start, so room record byte 61 is written as 4 + 61. In the chat
  // cases "hi" makes 9 bytes: a length changed to 3 expects 10, one changed to 0 expects 7. Code
  // 0x40040014 with its low byte set to 6 becomes 0x40040006.
  struct Case {
    std::vector<uint8_t> bytes;
    const char* why;
  } cases[] = {
      {with(HostEnter{1, User("a", 0, 0, false)}, 4, 9), "HOST_MSG_ENTER: seat 9 outside 1-8"},
      {with(HostEnter{1, User("a", 0, 0, false)}, 5, 2), "HOST_MSG_ENTER: ready 2 is not 0 or 1"},
      {[&] {
         auto b = EncodeHostMessage(HostEnter{1, User("a", 0, 0, false)});
         std::fill(b.begin() + 20, b.end(), 'x');
         return b;
       }(),
       "HOST_MSG_ENTER: name not terminated"},
      {cut(HostLeave{1}, 4), "HOST_MSG_LEAVE: size 4 (header 4) is not 5"},
      {with(HostLeave{1}, 4, 0), "HOST_MSG_LEAVE: seat 0 outside 1-8"},
      {with(HostChat{0, "hi"}, 5, 3), "HOST_MSG_CHAT: size 9 (header 9) is not 10"},
      {with2(with(HostChat{0, "hi"}, 5, 0), 6, 0), "HOST_MSG_CHAT: size 9 (header 9) is not 7"},
      {with(HostChat{0, "hi"}, 7, 0), "HOST_MSG_CHAT: text holds a NUL byte"},
      {with(HostRoom{Room()}, 4 + 61, 3), "HOST_MSG_ROOM: match stage 3 outside 0-2"},
      {with(HostRoom{Room()}, 4 + 56, 7), "HOST_MSG_ROOM: money game 7 is not 0 or 1"},
      {with(HostCode{HOST_CODE_IDLE_BOARD, 0}, 4, 6), "HOST_MSG_CODE: code 0x40040006 unknown"},
      {with(HostSelf{1, false}, 5, 5), "HOST_MSG_SELF: watcher 5 is not 0 or 1"},
      {with(HostSelf{1, false}, 3, 99), "sub id 99 unknown"},
      {with(HostSelf{1, false}, 2, 20 << 2), "not a host message"},
      {with(HostSelf{1, false}, 0, 7), "HOST_MSG_SELF: size 6 (header 7) is not 6"},
      // Header flags other than the writer's: the size check alone does not see them.
      {with(HostSelf{2, false}, 2, kHostMainType << 2), "HOST_MSG_SELF: header lacks the direct flag"},
      {with(HostSelf{2, false}, 2, (kHostMainType << 2) | 3), "HOST_MSG_SELF: header marks it encrypted"},
      {with(HostLeave{1}, 1, 0x80), "HOST_MSG_LEAVE: header marks it compressed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Starts from a recognisable value, so the last check shows that a refused message left `out`
    // alone.
    HostMessage out = HostLeave{5};
    std::string why;
    EXPECT_FALSE(DecodeHostMessage(c.bytes.data(), c.bytes.size(), out, why));
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(std::get<HostLeave>(out).seat, 5);
  }
}

// Collects what the module sends and what it raises to the window in vectors, so the test needs
// neither a server nor a window.
class Module : public Sendra2::GSC_GameModule {
 public:
  Module(Sendra2::GSC_UserDataManage* users, Sendra2::GameServerInfo* room)
      : GSC_GameModule(nullptr, 0x4D5, nullptr, users, room) {
    SetSendSink([this](const uint8_t* d, uint32_t n) { sent.emplace_back(d, d + n); });
  }
  void NotifyWindow(uint32_t code, LPARAM lParam) override { raised.push_back({code, lParam}); }
  HRESULT Feed(const HostMessage& m) {
    const auto b = EncodeHostMessage(m);
    return HandleMessage(b.data(), static_cast<uint32_t>(b.size()), nullptr, 0, 0);
  }
  std::vector<std::vector<uint8_t>> sent;
  std::vector<std::pair<uint32_t, LPARAM>> raised;
};

TEST(HostMessages, TheModuleBaseKeepsTheTableAndRaisesHostCodes) {
  platform::diag::ScopedCapture capture;
  Sendra2::GSC_UserDataManage users;
  Sendra2::GameServerInfo info;
  Module m(&users, &info);
  EXPECT_EQ(m.GetMoneyName(), GBK_TEXT("游戏币"));
  EXPECT_FALSE(m.IsMoneyGame());

  // The seat given here, 2, is the one IAmReady sends further down.
  EXPECT_EQ(m.Feed(HostSelf{2, false}), 0);
  EXPECT_EQ(m.Feed(HostEnter{1, User("李四", 10, 500, false)}), 0);
  EXPECT_EQ(m.Feed(HostEnter{2, User("王五", 20, 600, false)}), 0);
  EXPECT_EQ(m.Feed(HostReady{1, true}), 0);
  EXPECT_EQ(m.Feed(HostMoney{2, 2, 25, 650}), 0);
  EXPECT_EQ(m.Feed(HostChat{1, "gg"}), 0);
  EXPECT_EQ(m.Feed(HostRoom{Room()}), 0);
  EXPECT_EQ(m.Feed(HostCode{HOST_CODE_TABLE_RESET, 0}), 0);
  EXPECT_EQ(m.Feed(HostLeave{1}), 0);

  EXPECT_EQ(m.GetMySeat(), 2);
  EXPECT_FALSE(m.IsWatcher());
  // Seat 1 left, so it is empty; seat 2 shows the 650 and props 2 of HostMoney in place of the 600
  // and 1 it entered with.
  EXPECT_FALSE(users.Get(1).has_value());
  ASSERT_TRUE(users.Get(2).has_value());
  EXPECT_EQ(users.Get(2)->m_Money, 650);
  EXPECT_EQ(users.Get(2)->m_Props, 2);
  // The line from seat 1 outlives its user.
  EXPECT_EQ(users.Chat().size(), 1u);
  EXPECT_EQ(users.Chat()[0].text, "gg");
  EXPECT_TRUE(m.IsMoneyGame());
  EXPECT_EQ(m.GetMoneyName(), platform::text::Utf8ToGbk("银两"));
  // Byte 61 of the raw record holds the match stage, 2 in Room().
  EXPECT_EQ(m.GetGameServerInfoLP()->record[61], 2);
  EXPECT_EQ(m.raised, (std::vector<std::pair<uint32_t, LPARAM>>{{HOST_CODE_TABLE_RESET, 0}}));

  // Ready goes to the server with the own seat.
  m.IAmReady();
  ASSERT_EQ(m.sent.size(), 1u);
  EXPECT_EQ(m.sent[0], EncodeHostMessage(HostReady{2, true}));

  // A bad one changes nothing and says why.
  auto bad = EncodeHostMessage(HostLeave{2});
  bad[4] = 0;
  EXPECT_EQ(m.HandleMessage(bad.data(), static_cast<uint32_t>(bad.size()), nullptr, 0, 0),
            static_cast<HRESULT>(0x80004005u));
  EXPECT_TRUE(users.Get(2).has_value());
  EXPECT_EQ(capture.Count("host", platform::diag::Level::Warn, "HOST_MSG_LEAVE: seat 0"), 1u);
}

}  // namespace

// The game services as the game client sees them: settings, the seat record with its size
// rule, watcher and table answers, log lines with their server copy, elapsed seconds, URLs
// and URL commands, the server's value list, and the senders.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "hosts/kerrowv2/host_calls.h"
#include "hosts/kerrowv2/log.h"
#include "kv2/adapter/hall_packets.h"
#include "kv2/adapter/testing/adapter_fixture.h"
#include "platform/clock/clock.h"
#include "platform/files/profile_api.h"
#include "platform/text/gbk.h"

namespace kv2::testing {
namespace {

using kerrowv2::HostCalls;

class Services_ : public AdapterFixture {
 protected:
  // Seats the user, builds the window, then empties the log, the host calls and the sent packets,
  // so a test sees only what follows. Some tests run it again after changing the server info.
  void Ready(int state = USER_STATE_SEATED) {
    SeatTable(state);
    ASSERT_NE(SetupWindow(), nullptr);
    glog.Clear();
    HostCalls::Clear();
    m_Link.ClearSent();
  }
  std::string SettingsFile() { return BaseWindowsName() + "skin\\Dravo\\setup.ini"; }
  // Opening the stream truncates the file, so each call leaves just the keys in `body` and any
  // others count as missing. The folders are made first because ofstream does not create them.
  void WriteSettings(const std::string& body) {
    std::filesystem::create_directories(m_Dir + "/skin/Dravo");
    std::ofstream(m_Dir + "/skin/Dravo/setup.ini") << "[GAMESETUP]\n" << body;
  }
};

TEST_F(Services_, OnOffSettingsFollowTheirTextRules) {
  Ready();
  struct Case {
    const char* value;  // nullptr: the key is missing
    bool on;            // ENABLE* switches
    bool dialect;       // FANGYAN
  };
  // FANGYAN differs from the switches where the text is empty or the key is missing: it then
  // counts as on, the ENABLE keys as off. "00" is on for all of them, since only the exact text
  // "0" means off.
  const Case cases[] = {{nullptr, false, true}, {"", false, true}, {"0", false, false},
                        {"00", true, true},     {"1", true, true}};
  for (const auto& c : cases) {
    std::string body;
    if (c.value != nullptr)
      for (const char* key : {"ENABLEMUSIC", "ENABLESOUND", "ENABLEWATCH", "FANGYAN"})
        body += std::string(key) + "=" + c.value + "\n";
    WriteSettings(body);
    const std::string name = c.value ? c.value : "(missing)";
    EXPECT_EQ(Services()->IsMusicEnabled(), c.on) << name;
    EXPECT_EQ(Services()->IsSoundEnabled(), c.on) << name;
    EXPECT_EQ(Services()->IsWatchEnabled(), c.on) << name;
    EXPECT_EQ(CString(Services()->GetSetupValue("FANGYAN")).CompareNoCase("0") != 0, c.dialect) << name;
  }
}

TEST_F(Services_, WritingSettingsAndTheWatchRequest) {
  Ready();
  WriteSettings("ENABLEWATCH=1\n");
  Services()->SetWatchEnabled(true);  // the same value: written, not sent
  EXPECT_TRUE(SentOfType(HP_ENABLE_WATCH_REQ).empty());
  // The file still says 1, so this is a real change and must send exactly one request.
  Services()->SetWatchEnabled(false);
  const auto sent = SentOfType(HP_ENABLE_WATCH_REQ);
  ASSERT_EQ(sent.size(), 1u);
  CSerBuffer b = ReadBack(sent[0]);
  ptPacketHeader header;
  // Starts at 7 so that the 0 checked below can only have come out of the packet.
  int32_t value = 7;
  b >> header >> value;
  EXPECT_EQ(value, 0);
  Services()->SetSoundEnabled(true);
  Services()->SetSetupValue("FANGYAN", "0");
  // Read back after the other writes, which shows that setting one key leaves its neighbours in
  // the section alone.
  EXPECT_EQ(platform::files::ReadProfileValue(SettingsFile(), "GAMESETUP", "ENABLEWATCH"), "0");
  EXPECT_EQ(platform::files::ReadProfileValue(SettingsFile(), "GAMESETUP", "ENABLESOUND"), "1");
  EXPECT_STREQ(Services()->GetSetupValue("FANGYAN"), "0");
}

TEST_F(Services_, AServerGameNameThatIsNoPlainNameNeverSteersAPath) {
  ptGServerInfo info = m_Player->GetGSInfo();
  info.gameName = "..\\..\\evil";
  m_Player->SetServerInfo(info);
  SeatTable();
  ASSERT_NE(SetupWindow(), nullptr);
  EXPECT_EQ(glog.Matching("is not a plain name").size(), 1u);
  // The refused name is replaced by "Dravo", and the settings path is built from the replacement.
  EXPECT_STREQ(Services()->GetGameName(), "Dravo");
  std::filesystem::create_directories(m_Dir + "/skin/Dravo");
  Services()->SetMusicEnabled(true);
  EXPECT_TRUE(std::filesystem::exists(m_Dir + "/skin/Dravo/setup.ini"));
  // Taken literally, skin\..\..\evil would climb out of the base folder and end up beside it, so
  // that is the place to check.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(m_Dir).parent_path() / "evil"));
}

TEST_F(Services_, TheAdaptersSettingsFileIsTheClientsSetupIni) {
  // The skin ships "Skin/Dravo/Setup.ini"; the client names it "<base>\\skin\\Dravo\\Setup.ini".
  std::filesystem::create_directories(m_Dir + "/Skin/Dravo");
  // The file on disk is spelled with capitals, while the adapter asks for skin and setup.ini. The
  // write has to find this file, and the shipped ENABLE3DBOARD key has to survive it.
  std::ofstream(m_Dir + "/Skin/Dravo/Setup.ini") << "[GAMESETUP]\nENABLE3DBOARD=0\n";
  Ready();
  Services()->SetSoundEnabled(true);
  Services()->SetMusicEnabled(false);
  const std::string clientName = BaseWindowsName() + "\\skin\\Dravo\\Setup.ini";
  // Each default is the opposite of the expected value, so a key that was not found would fail the
  // check instead of passing by luck.
  EXPECT_EQ(GetPrivateProfileIntA("GAMESETUP", "ENABLESOUND", 0, clientName.c_str()), 1u);
  EXPECT_EQ(GetPrivateProfileIntA("GAMESETUP", "ENABLEMUSIC", 1, clientName.c_str()), 0u);
  EXPECT_EQ(GetPrivateProfileIntA("GAMESETUP", "ENABLE3DBOARD", 1, clientName.c_str()), 0u);
  EXPECT_FALSE(std::filesystem::exists(m_Dir + "/skin"));  // no second file beside it
}

// A record inside guard bytes: nothing outside the caller's size may change.
struct Guarded {
  uint8_t before[16];
  SeatUserInfo info;
  // With a record of 132 bytes, these 80 take the struct up to 212 bytes behind the front guard. A
  // write of the full 200 bytes that the first case claims would still land inside the struct and
  // be noticed.
  uint8_t after[80];
};

TEST_F(Services_, SeatUserWritesNoMoreThanTheCallersSizeAndAtMost132) {
  Ready();
  struct Case {
    uint32_t size;
    uint32_t kept;  // the size field afterwards
    bool answer;
  };
  // A size of 200 is lowered to 132, while 132 and 100 are kept and filled only that far. A size
  // of 4 covers nothing but the size field itself, so the answer is false.
  const Case cases[] = {{200, 132, true}, {132, 132, true}, {100, 100, true}, {4, 4, false}};
  for (const auto& c : cases) {
    Guarded g;
    std::memset(&g, 0xAB, sizeof g);
    g.info.size = c.size;
    EXPECT_EQ(Services()->GetSeatUser(1, &g.info), c.answer) << c.size;
    // The unary plus passes EXPECT_EQ a copy of the value instead of a reference to the struct's
    // field.
    EXPECT_EQ(+g.info.size, c.kept) << c.size;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&g.info);
    // Starts at the first byte the call had no right to touch and runs on through the rear guard;
    // each byte must still hold the 0xAB fill.
    for (size_t i = std::max<uint32_t>(c.kept, 4); i < sizeof(SeatUserInfo) + sizeof g.after; ++i)
      ASSERT_EQ(bytes[i], 0xAB) << c.size << " byte " << i;
    for (uint8_t b : g.before) ASSERT_EQ(b, 0xAB);
    if (c.kept >= 8) {
      EXPECT_EQ(+g.info.userId, 1002) << c.size;
    }
  }
  SeatUserInfo full{};
  full.size = kSeatUserInfoSize;
  ASSERT_TRUE(Services()->GetSeatUser(1, &full));
  EXPECT_EQ(SeatUserText(full.name), "rival");
  EXPECT_EQ(+full.score, 1500);
  EXPECT_EQ(SeatUserText(full.scoreTitle), GBK_TEXT("高手"));
  EXPECT_EQ(+full.face, 4);
  EXPECT_EQ(full.maleVoice, 1);
  EXPECT_EQ(+full.seat, 1);
  EXPECT_EQ(full.ready, 0);
}

TEST_F(Services_, SeatUserOfEmptySeatsAndSeatsOutsideTheTable) {
  Ready(USER_STATE_PLAYING);
  Deliver(PacketBuilder(GAME_PACKAGE_START).U32(5).I32(0).I32(0));
  // The order matters: the start packet must be processed while the rival is still seated, or the
  // snapshot would have no one to report later.
  Services()->ProcessGameMessage();  // the snapshot of both seats is taken
  HallTableRecord table = m_Player->GetTableRecord(5);
  table.seats[1] = 0;  // the rival leaves during the game
  m_Player->SetTableRecord(5, table);
  SeatUserInfo info{};
  info.size = kSeatUserInfoSize;
  // False says that the seat is empty now, yet the record still carries 1002 from the snapshot,
  // with `vacated` set, so the client can go on showing who played there.
  EXPECT_FALSE(Services()->GetSeatUser(1, &info));
  EXPECT_EQ(+info.userId, 1002);
  EXPECT_EQ(info.vacated, 1);
  EXPECT_EQ(info.state6, 1);
  EXPECT_EQ(info.ready, 1);
  for (int seat : {-1, 2}) {
    SeatUserInfo outside{};
    outside.size = kSeatUserInfoSize;
    // A value that is neither valid nor -1, so the check below proves that the call wrote the
    // field even though it answered false.
    outside.userId = 55;
    EXPECT_FALSE(Services()->GetSeatUser(seat, &outside)) << seat;
    EXPECT_EQ(+outside.userId, -1) << seat;
  }
  // Stopping the game ends the use of the snapshot. The same empty seat now yields -1 instead of
  // 1002.
  Deliver(PacketBuilder(GAME_PACKAGE_STOP).U32(5));
  Services()->ProcessGameMessage();
  SeatUserInfo afterGame{};
  afterGame.size = kSeatUserInfoSize;
  EXPECT_FALSE(Services()->GetSeatUser(1, &afterGame));
  EXPECT_EQ(+afterGame.userId, -1);
  // A null record is allowed. The doubled condition requires the answer for seat 0 to be true.
  EXPECT_FALSE(Services()->GetSeatUser(0, nullptr) == false);
}

TEST_F(Services_, AChairOutsideTheSeatListIsAWatcher) {
  Ready();
  EXPECT_FALSE(Services()->IsWatcher());
  // Table 5 has two seats, so 2 is the first index past the end; -1 covers the lower bound and 7 a
  // chair far outside.
  for (int chair : {-1, 2, 7}) {
    m_Player->SetOwnSeat(1001, 5, chair);
    EXPECT_TRUE(Services()->IsWatcher()) << chair;
  }
}

TEST_F(Services_, LogLinesAndTheirServerCopy) {
  Ready();
  struct Case {
    int level;
    const char* name;  // nullptr: nothing at all
    bool sent;
  };
  // Covers both thresholds: 0 writes nothing and 3 is the first level that is also sent. Level 6
  // lies past the last name, so its line begins with empty brackets but still goes to the server.
  const Case cases[] = {{0, nullptr, false}, {1, "TRACE", false}, {2, "WARN ", false},
                        {3, "ERROR", true},  {4, "FATAL", true},  {6, "", true}};
  for (const auto& c : cases) {
    glog.Clear();
    m_Link.ClearSent();
    Services()->WriteLog(nullptr, c.level, "text");
    if (c.name == nullptr) {
      EXPECT_TRUE(glog.Entries().empty()) << c.level;
      continue;
    }
    const auto entries = glog.Entries();
    ASSERT_EQ(entries.size(), 1u) << c.level;
    EXPECT_EQ(entries[0].where, "UNKNOWN");
    EXPECT_EQ(entries[0].text,
              "[" + std::string(c.name) + "] " + GBK_TEXT("桌[0][5]玩家[1001] text"))
        << c.level;
    const auto sent = SentOfType(HP_CLIENT_LOG_REQ);
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.level;
    if (!c.sent) continue;
    CSerBuffer b = ReadBack(sent[0]);
    ptPacketHeader header;
    std::string heading, text;
    // The packet has to be read in the order it was written: header, heading, then text. Reading
    // the text first would return the heading.
    b >> header;
    ReadPacketString(b, heading);
    ReadPacketString(b, text);
    EXPECT_EQ(heading, "[" + std::string(c.name) + "] [UNKNOWN] " + GBK_TEXT("桌[5][0]玩家[1001]"));
    EXPECT_EQ(text, "text");
  }
  glog.Clear();
  // Chair 3 is outside the two seats, which turns user 1001 into a watcher and changes the role
  // word in the line.
  m_Player->SetOwnSeat(1001, 5, 3);  // a watcher
  Services()->WriteLog("here", 1, "w");
  EXPECT_EQ(glog.Entries()[0].text, "[TRACE] " + GBK_TEXT("桌[3][5]旁观[1001] w"));
}

TEST_F(Services_, ElapsedSecondsGrowAcrossTheTickCounterWrap) {
  // Set before the window exists, so that its first reading is 0.0. 0xFFFFFF00 lies 256 ms below
  // the 32-bit limit, and the two advances of 200 and 1000 ms together reach past it.
  platform::clock::UseVirtualTime(0xFFFFFF00ull);
  Ready();
  EXPECT_DOUBLE_EQ(Services()->GetElapsedSeconds(), 0.0);
  platform::clock::AdvanceWithoutDispatch(200);  // 0xFFFFFF00 + 200 wraps
  const double afterWrap = Services()->GetElapsedSeconds();
  EXPECT_NEAR(afterWrap, 0.199, 0.002);
  platform::clock::AdvanceWithoutDispatch(1000);
  EXPECT_NEAR(Services()->GetElapsedSeconds(), afterWrap + 1.0, 0.001);
}

TEST_F(Services_, TableParamsFollowTheGameAndTheTableSetting) {
  HallTableRecord table;
  table.seats = {1001, 1002};
  SeatTable();
  Ready();
  table = m_Player->GetTableRecord(5);
  table.value1 = 3;
  table.value2 = 4;
  m_Player->SetTableRecord(5, table);
  int first = -1, second = -1;
  // False only reports that no game is running; both values are filled in all the same.
  EXPECT_FALSE(Services()->GetTableParams(&first, &second));
  EXPECT_EQ(first, 0);  // the table parameter is off
  EXPECT_EQ(second, 4);
  m_Player->SetTableParam(1);
  // Null for the second value must be accepted. With the setting now on, the first shows value1
  // from the table record.
  Services()->GetTableParams(&first, nullptr);
  EXPECT_EQ(first, 3);
}

TEST_F(Services_, UrlsAndTheirPlaceholders) {
  std::ofstream(m_Dir + "/config.ini")
      << "[URL]\nShopPage2=http://shop/?g=%GAMEENAME%&t=%GAMETYPE%&s=%SERVERID%&s2=%SERVERID%\n";
  m_Manager->SetUrls("http://help", "http://card", "site");
  Ready();
  EXPECT_STREQ(Services()->GetURL(7202), "http://help");
  EXPECT_STREQ(Services()->GetURL(7203), "http://card");
  EXPECT_STREQ(Services()->GetURL(7204), "http://shop/?g=Dravo&t=Dravo&s=7&s2=7");
  EXPECT_STREQ(Services()->GetURL(7205), "");
  // Each slot keeps its own text.
  const char* url = Services()->GetURL(7202);
  Services()->GetSetupValue("FANGYAN");
  EXPECT_STREQ(url, "http://help");
}

TEST_F(Services_, UrlCommandsReachTheHostOnlyForWebAddresses) {
  m_Manager->SetUrls("http://help/%SITE%/%DESKID%/%CHAIRID%", "ftp://card", "kv");
  Ready();
  const std::string window = std::to_string(reinterpret_cast<uintptr_t>(m_Window->GetSafeHwnd()));
  struct Case {
    int url;
    const char* command;
    std::string executed;  // "" for nothing handed over
    const char* log;
  };
  // The placeholders become site kv, desk 5 and chair 0. A command that ends in "Parent/" gets the
  // window handle appended, but one with more text after the slash is left alone. "aOpenURLb"
  // passes because OpenURL may stand anywhere in the command, while "Open" is refused. An empty
  // address and the ftp one are stopped with a log line each.
  const Case cases[] = {
      {7202, "OpenURL@Parent/", "OpenURL@Parent/" + window + "\nhttp://help/kv/5/0\nx", nullptr},
      {7202, "OpenURL@Parent/x", "OpenURL@Parent/x\nhttp://help/kv/5/0\nx", nullptr},
      {7202, "aOpenURLb", "aOpenURLb\nhttp://help/kv/5/0\nx", nullptr},
      {7202, "Open", "", "使用了非法命令：Open"},
      {7205, "OpenURL", "", "获取URLID[7205]地址为空！"},
      {7203, "OpenURL", "", "is not a web address"},
  };
  for (const auto& c : cases) {
    HostCalls::Clear();
    glog.Clear();
    Services()->OpenURL(c.url, c.command, "x");
    const auto executed = HostCalls::Starting("Execute");
    if (c.executed.empty()) {
      EXPECT_TRUE(executed.empty()) << c.command;
      // The expected text is UTF-8 in the source while the log holds GBK, so it is converted
      // before the search.
      EXPECT_EQ(glog.Matching(platform::text::Utf8ToGbk(c.log)).size(), 1u) << c.command;
    } else {
      ASSERT_EQ(executed.size(), 1u) << c.command;
      EXPECT_EQ(executed[0], "Execute " + c.executed);
    }
  }
}

TEST_F(Services_, TheServersValueList) {
  ptGServerInfo info = m_Player->GetGSInfo();
  // "4 :1" has a space before its separator and still counts as key 4 with value 1. "x=bad" does
  // not start with a number and ends the reading, so key 5 after it is never found.
  info.valueList = "1=one\n4 :1\nx=bad\n5=never";
  m_Player->SetServerInfo(info);
  Ready();
  EXPECT_EQ(m_Window->GetServerInfoText(1), "one");
  EXPECT_EQ(m_Window->GetServerInfoInt(4, 0), 1);
  EXPECT_EQ(m_Window->GetServerInfoText(5), "");  // the stream ended at the bad line
  EXPECT_TRUE(Services()->IsVideoRoom());
  // The new list has no key 4, so the video answer now rests on text2 alone. In the value, the
  // escaped n turns into a line break and the unknown escape q disappears.
  info.valueList = "2=a\\nb\\q";
  info.text2 = "abc" + GBK_TEXT("视频") + "d";
  m_Player->SetServerInfo(info);
  // The window is set up again so that it takes over the changed server info.
  Ready();
  EXPECT_EQ(m_Window->GetServerInfoText(2), "a\nb");
  EXPECT_TRUE(Services()->IsVideoRoom());
  // Neither the word nor key 4 is left now, so the last check has to be false.
  info.text2.clear();
  m_Player->SetServerInfo(info);
  Ready();
  EXPECT_FALSE(Services()->IsVideoRoom());
}

TEST_F(Services_, ChatAndUserDataSenders) {
  Ready();
  Services()->SendChat(0, "");
  Services()->SendChat(0, nullptr);
  EXPECT_TRUE(SentOfType(HP_CHAT_MESSAGE_REQ).empty());
  Services()->SendChat(1002, "hi");
  // A negative id is no user and goes to "ALL"; the 1002 above is sent under the name "rival".
  Services()->SendChat(-1, "all");
  const auto chats = SentOfType(HP_CHAT_MESSAGE_REQ);
  ASSERT_EQ(chats.size(), 2u);
  std::string target, text;
  ptPacketHeader header;
  CSerBuffer first = ReadBack(chats[0]);
  first >> header;
  ReadPacketString(first, target);
  EXPECT_EQ(target, "rival");
  CSerBuffer second = ReadBack(chats[1]);
  second >> header;
  ReadPacketString(second, target);
  ReadPacketString(second, text);
  EXPECT_EQ(target, "ALL");
  EXPECT_EQ(text, "all");
  EXPECT_TRUE(Services()->SendUserData("t", 3, nullptr));
  EXPECT_FALSE(Services()->SendUserData(nullptr, 3, "e"));
  // Chair 1 belongs to 1002, so user 1001 there is only watching. Of the three SendUserData calls
  // just the first leaves a packet.
  m_Player->SetOwnSeat(1001, 5, 1);  // now a watcher
  EXPECT_FALSE(Services()->SendUserData("t", 3, "e"));
  EXPECT_EQ(SentOfType(HP_GAME_TEXT_REQ).size(), 1u);
}

TEST_F(Services_, AFailedSendIsLoggedLocallyOnly) {
  Ready();
  m_Link.SetSendFailure(true);
  // 308 is the subtype handed in, while the log line names the packet itself, 306.
  Services()->SendGameLogic(308, "\1\2", 2);
  m_Link.SetSendFailure(false);
  EXPECT_EQ(glog.Matching("packet 306 not sent").size(), 1u);
  // An error line from WriteLog would send a copy over the same link that has just failed, so a
  // failed send must not produce one.
  EXPECT_TRUE(SentOfType(HP_CLIENT_LOG_REQ).empty());
  // The data alone fills the whole buffer, which leaves no room for anything else in the packet.
  // It must be refused before it reaches the link.
  std::vector<uint8_t> huge(CSerBuffer::kCapacity, 0);
  Services()->SendGameLogic(308, huge.data(), static_cast<int>(huge.size()));
  EXPECT_EQ(glog.Matching("refused").size(), 1u);
  EXPECT_TRUE(SentOfType(GAME_PACKAGE_LOGIC).empty());
}

}  // namespace
}  // namespace kv2::testing

// The client logic without its window: seats seen from the own chair (bad tables
// included), seat records and properties, the view-command texts, the hidden key sequence,
// the names it builds from outside text, and the game descriptor.
#include "kv2/client/client_logic.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "kv2/client/client_entry.h"
#include "kv2/client/client_paths.h"
#include "kv2/client/client_state.h"
#include "kv2/client/engine_callbacks.h"
#include "kv2/client/key_sequence.h"
#include "kv2/client/seat_panel.h"
#include "kv2/client/testing/recording_game_services.h"
#include "kv2/client/view_command_text.h"
#include "platform/text/gbk.h"
#include "platform/win/window.h"

namespace {

using kv2::testing::RecordingGameServices;

struct Table {
  int seats;
  int chair;
};

class ClientLogicTest : public ::testing::Test {
 protected:
  // The services are filled before Init, which receives them. The client is kept in the fixture so
  // that TearDown can end it; a test that calls Make again first destroys the earlier client
  // itself.
  CClientLogic* Make(Table table, std::vector<SeatUserInfo> users = {}) {
    services.seatCount = table.seats;
    services.chair = table.chair;
    services.seats = std::move(users);
    logic = new CClientLogic();
    logic->Init(&services);
    return logic;
  }
  void TearDown() override {
    // A test that has ended its own client sets the pointer to null, and then only the globals are
    // checked.
    if (logic != nullptr) {
      logic->Shutdown();
      DestroyClientLogic(logic);
    }
    // These run after every test of the fixture, so a global that outlives its client fails the
    // test that left it behind.
    EXPECT_EQ(GetCurrentClient(), nullptr);
    EXPECT_EQ(GetHge(), nullptr);
    EXPECT_EQ(GetGameServices(), nullptr);
  }
  RecordingGameServices services;
  CClientLogic* logic = nullptr;
};

TEST_F(ClientLogicTest, SeatsAreSeenFromTheOwnChair) {
  struct Case {
    Table table;
    int seatToView0, seatToView1, viewToSeat0, nextSeatOwn;
  };
  // Views count from the own chair round the table. With 4 seats and chair 3, seat 0 is (0 - 3 +
  // 4) % 4 = view 1 and seat 1 is view 2, view 0 is seat 3, and the seat after the own one is (3 +
  // 1) % 4 = 0. Zero or negative seat counts give -1 throughout.
  const Case cases[] = {
      {{2, 1}, 1, 0, 1, 0},
      {{2, 0}, 0, 1, 0, 1},
      {{2, -1}, 1, 0, 1, 0},  // a watcher without a chair
      {{0, 0}, -1, -1, -1, -1},
      {{-4, 0}, -1, -1, -1, -1},
      {{4, 3}, 1, 2, 3, 0},
  };
  for (const Case& c : cases) {
    Make(c.table);
    EXPECT_EQ(logic->SeatToView(0), c.seatToView0) << c.table.seats << "/" << c.table.chair;
    EXPECT_EQ(logic->SeatToView(1), c.seatToView1) << c.table.seats << "/" << c.table.chair;
    EXPECT_EQ(logic->ViewToSeat(0), c.viewToSeat0) << c.table.seats << "/" << c.table.chair;
    EXPECT_EQ(logic->NextSeat(-1, 1), c.nextSeatOwn) << c.table.seats << "/" << c.table.chair;
    logic->Shutdown();
    DestroyClientLogic(logic);
    logic = nullptr;
  }
}

TEST_F(ClientLogicTest, SeatRecordsAreReadWithTheirSizeAndBadSeatsAreIgnored) {
  // The first argument of Seat is the user id: 0 at seat 0, -1 at seat 1 and 77 at seat 2. Only
  // seat 2 counts as taken.
  Make({3, 0}, {RecordingGameServices::Seat(0, "a"), RecordingGameServices::Seat(-1, nullptr),
                RecordingGameServices::Seat(77, "b")});
  ASSERT_EQ(logic->Seats().size(), 3u);
  EXPECT_EQ(logic->Seats()[2].userId, 77);
  EXPECT_EQ(logic->Seats()[2].size, kSeatUserInfoSize);
  EXPECT_EQ(logic->NextOccupiedSeat(0), 2);
  EXPECT_EQ(logic->NextOccupiedSeat(2), -1);  // none after it but itself
  // The table has seats 0 to 2, so -1, 3 and 400 lie outside it and must be dropped without
  // growing the property store.
  logic->SetSeatProperty(1, "level", 5);
  logic->SetSeatProperty(-1, "level", 6);  // a seat the hall did not know
  logic->SetSeatProperty(3, "level", 7);
  logic->SetSeatProperty(400, "level", 8);
  EXPECT_EQ(logic->SeatProperty(1, "level"), 5);
  // The third argument is the answer for a property that is not there; -9 shows that nothing was
  // stored.
  EXPECT_EQ(logic->SeatProperty(3, "level", -9), -9);
  logic->SetSeatProperty(1, nullptr, 0);
  EXPECT_EQ(logic->SeatProperty(1, "level", -9), -9);
  // A hall that claims a huge table is held to a sane one.
  logic->Shutdown();
  DestroyClientLogic(logic);
  Make({100000, 0});
  // Both the seat records and the property maps are held to the limit, so the claimed 100000 sizes
  // neither of them.
  EXPECT_EQ(logic->Seats().size(), static_cast<size_t>(CSimpleClientLogic::kMaxSeats));
  EXPECT_EQ(logic->SeatPropertyMaps(), static_cast<size_t>(CSimpleClientLogic::kMaxSeats));
}

TEST_F(ClientLogicTest, PanelsReadNamesWithinTheirFields) {
  SeatUserInfo full = RecordingGameServices::Seat(5, nullptr, 1200, 7, true);
  // With no terminator in the field, a reader that ran on to the next zero byte would return more
  // than 33 characters.
  std::memset(full.name, 'N', sizeof full.name);          // 33 bytes, no terminator
  std::memset(full.scoreTitle, 'T', sizeof full.scoreTitle);
  const std::vector<SeatUserInfo> seats = {full, RecordingGameServices::Seat(0, "x")};
  PlayerPanel p = PanelForSeat(seats, 0);
  EXPECT_TRUE(p.occupied);
  EXPECT_TRUE(p.ready);
  EXPECT_EQ(p.name, std::string(33, 'N'));
  EXPECT_EQ(p.title, std::string(33, 'T'));
  EXPECT_EQ(p.facePath, "share\\face\\7.bmp");
  EXPECT_EQ(p.scoreText, platform::text::Utf8ToGbk("积分：1200"));
  EXPECT_FALSE(PanelForSeat(seats, 1).occupied);  // user id 0: nobody
  EXPECT_FALSE(PanelForSeat(seats, -1).occupied);
  EXPECT_FALSE(PanelForSeat(seats, 2).occupied);
  struct Case {
    int chair, count, opponent;
  };
  // An opponent exists only at a two-seat table with a chair of 0 or 1. A watcher's -1, an empty
  // table and chair 2 of 2 all give -1.
  for (const Case& c : {Case{0, 2, 1}, Case{1, 2, 0}, Case{-1, 2, -1}, Case{0, 0, -1}, Case{2, 2, -1}}) {
    EXPECT_EQ(OpponentSeat(c.chair, c.count), c.opponent) << c.chair << "/" << c.count;
  }
}

// Records the numbers the view commands carry.
class CommandProbe : public CSimpleClientLogic {
 public:
  bool OnViewCommand4(int a, int b, int c, int d) override {
    got = {a, b, c, d};
    ++calls;
    return true;
  }
  bool OnViewCommand3(int a, int b, int c) override {
    // The fourth place gets -1, a value the three-number command does not carry, so a mix-up of
    // the two commands shows in the comparison.
    got = {a, b, c, -1};
    ++calls;
    return true;
  }
  std::array<int, 4> got{};
  int calls = 0;
};

TEST(ViewCommandTest, TextsOfTheHallsViewCommands) {
  struct Case {
    UINT message;
    const char* text;
    std::array<int, 4> numbers;
    int calls;
  };
  // A number counts only when a $ follows it, so the 4 in "1$2$3$4" reads as 0. Text that is no
  // number also reads as 0, 99999999999 is held at 2147483647, and surplus numbers are ignored. An
  // empty text still makes the call; a null one does not.
  const Case cases[] = {
      {WM_VIEW_COMMAND4, "1$2$3$4$", {1, 2, 3, 4}, 1},
      {WM_VIEW_COMMAND4, "1$2$3$4", {1, 2, 3, 0}, 1},
      {WM_VIEW_COMMAND4, "", {0, 0, 0, 0}, 1},
      {WM_VIEW_COMMAND4, nullptr, {0, 0, 0, 0}, 0},
      {WM_VIEW_COMMAND4, "7$x$-3$99999999999$5$", {7, 0, -3, 2147483647}, 1},
      {WM_VIEW_COMMAND3, "1$2$3$4$", {1, 2, 3, -1}, 1},
  };
  for (const Case& c : cases) {
    RecordingGameServices services;
    CommandProbe probe;
    probe.Init(&services);
    // The text travels as a pointer in wParam. The 7 in lParam has no part in the numbers but must
    // turn up at the end of the log line.
    MSG msg{nullptr, c.message, reinterpret_cast<WPARAM>(c.text), 7, 0, {}};
    EXPECT_TRUE(probe.OnViewMessage(&msg)) << (c.text ? c.text : "null");  // eaten either way
    EXPECT_EQ(probe.calls, c.calls) << (c.text ? c.text : "null");
    if (c.calls > 0) {
      EXPECT_EQ(probe.got, c.numbers) << c.text;
      ASSERT_EQ(services.log.size(), 1u);
      EXPECT_EQ(services.log[0].level, 0);
      EXPECT_EQ(services.log[0].where, c.message == WM_VIEW_COMMAND4
                                           ? "CSimpleClientLogic::OnViewMessage:177"
                                           : "CSimpleClientLogic::OnViewMessage:209");
      EXPECT_EQ(services.log[0].text, std::string(c.text) + ", 7");
    } else {
      // A null text is still eaten and leaves one log line, at a level above the 0 of a normal
      // command.
      ASSERT_EQ(services.log.size(), 1u);
      EXPECT_GT(services.log[0].level, 0);
    }
  }
  // Only the first 256 bytes of a text are read.
  std::string longText(300, '1');
  std::array<int, 4> n{};
  // The $ stands behind 300 digits and so beyond the part that is read. The number is left
  // unfinished and counts as 0, yet the parse itself succeeds.
  ASSERT_TRUE(ParseViewCommandText((longText + "$").c_str(), 4, n));
  EXPECT_EQ(n[0], 0);
  MSG other{nullptr, WM_USER + 1, 0, 0, 0, {}};
  CommandProbe probe;
  // The probe has had no Init, so a message that is not a view command must be turned down without
  // needing services.
  EXPECT_FALSE(probe.OnViewMessage(&other));
}

class KeySequenceTest : public ::testing::Test {
 protected:
  // The simulated key state outlives a test, so it is reset to keep held modifiers out of the next
  // one.
  void TearDown() override { platform::win::ResetInputState(); }
  // All three keys are written each time, up as well as down, so a step does not inherit modifiers
  // from the step before.
  static void Modifiers(bool ctrl, bool shift, bool alt) {
    platform::win::SetKeyDown(VK_CONTROL, ctrl);
    platform::win::SetKeyDown(VK_SHIFT, shift);
    platform::win::SetKeyDown(VK_MENU, alt);
  }
};

TEST_F(KeySequenceTest, OnlyTheExactSequenceWithAllModifiersFires) {
  struct Step {
    UINT message;
    int key;
    LPARAM repeat;
    bool modifiers;
  };
  // Three keys give six steps, a press and a release each: index 0 is the first press, 2 the
  // second and 4 the third. The cases below insert and change steps by these positions.
  auto seq = [](char a, char b, char c) {
    std::vector<Step> s;
    for (char k : {a, b, c}) {
      s.push_back({WM_KEYDOWN, k, 1, true});
      s.push_back({WM_KEYUP, k, 1, true});
    }
    return s;
  };
  const std::vector<Step> right = seq('D', 'R', 'V');
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int fired;
  };
  std::vector<Case> cases = {{"the sequence", right, 1}};
  {
    auto held = right;  // a held (repeating) key
    // The repeat comes just before the real R press. It resets the progress made by D, so the R
    // and V that follow do not complete anything.
    held.insert(held.begin() + 2, Step{WM_KEYDOWN, 'R', 2, true});
    cases.push_back({"a repeated key starts over", held, 0});
  }
  {
    auto loose = right;  // Alt let go between two keys
    // Index 2 is the press of R.
    loose[2].modifiers = false;
    cases.push_back({"a modifier released starts over", loose, 0});
  }
  cases.push_back({"another key", seq('D', 'R', 'X'), 0});
  {
    auto twice = right;  // a wrong start, then the whole sequence
    // The stray Q must not spoil the D that follows it, and the second run shows that the detector
    // starts afresh after firing.
    twice.insert(twice.begin(), Step{WM_KEYDOWN, 'Q', 1, true});
    twice.insert(twice.end(), right.begin(), right.end());
    cases.push_back({"after a stray key, and twice", twice, 2});
  }
  {
    auto chars = right;  // other messages leave the state alone
    // The character message lands between the press and the release of R.
    chars.insert(chars.begin() + 3, Step{WM_CHAR, 'r', 1, true});
    cases.push_back({"characters between", chars, 1});
  }
  for (const Case& c : cases) {
    KeySequenceDetector detector;
    int fired = 0;
    for (const Step& s : c.steps) {
      Modifiers(s.modifiers, s.modifiers, s.modifiers);
      // The answer counts as 0 or 1, so fired is the number of completed sequences.
      fired += detector.OnKeyMessage(s.message, static_cast<WPARAM>(s.key), s.repeat);
    }
    EXPECT_EQ(fired, c.fired) << c.what;
    // The detector must be back at its start after a failed sequence as well as after a completed
    // one.
    EXPECT_EQ(detector.State(), 0) << c.what;
  }
}

TEST(ClientPathsTest, TheGameNameOnlyGivesSafeFileNames) {
  struct Case {
    const char* game;
    const char* safe;
  };
  const std::string chinese = platform::text::Utf8ToGbk("中国象棋");
  // Letters, digits, underscore and hyphen stay, while separators, dots and other punctuation are
  // dropped, so a name cannot lead out of the log folder. When nothing is left, as with the
  // Chinese name, or the name is empty or null, "Dravo" is used.
  const Case cases[] = {{"Dravo", "Dravo"},         {"..\\..\\Windows\\evil", "Windowsevil"},
                        {chinese.c_str(), "Dravo"},  {"a/b:c*d?e", "abcde"},
                        {"", "Dravo"},               {nullptr, "Dravo"},
                        {"Chess_2-x", "Chess_2-x"}};
  for (const Case& c : cases) EXPECT_EQ(SafeGameName(c.game), c.safe) << (c.game ? c.game : "null");
  EXPECT_EQ(EngineLogPath("C:\\dravo\\", "Dravo"), "C:\\dravo\\Log\\HGE_Dravo.log");
  // The directory has 254 characters and the log name adds 17, which makes 271. The answer is an
  // empty path, on which Init sets no log file.
  EXPECT_EQ(EngineLogPath(("C:\\" + std::string(250, 'd') + "\\").c_str(), "Dravo"), "");
  EXPECT_EQ(CClientLogic::GetBillingFilePath("Dravo"), "Skin\\Dravo\\Billing.Dravo.dat");
}

TEST(GameInfoTest, TheDescriptorLeavesTheSizeAsTheCallerSetIt) {
  GameInfo info;
  // The fill makes a field that was not written stand out, and it lets the check on name[63] prove
  // that the last byte was set to zero.
  std::memset(&info, 0xAB, sizeof info);
  info.size = 80;
  EXPECT_FALSE(GetGameInfo(nullptr));
  ASSERT_TRUE(GetGameInfo(&info));
  EXPECT_EQ(info.size, 80u);
  EXPECT_EQ(info.flags, 1u);
  EXPECT_EQ(info.gameId, 12020101u);
  EXPECT_STREQ(info.name, "Dravo");
  EXPECT_EQ(info.name[63], 0);
  EXPECT_EQ(info.hostParam, 2u);
  DestroyClientLogic(nullptr);  // nothing
  // Without a client the engine callbacks answer their defaults.
  EXPECT_FALSE(ClientFrameFunc());
  EXPECT_FALSE(ClientRenderFunc());
  EXPECT_TRUE(ClientGfxRestoreFunc());
  EXPECT_FALSE(ClientFocusLostFunc());
  IClientLogic* logic = CreateClientLogic();
  EXPECT_EQ(logic->GetVersion(), 20110901);
  // The view takes every command, so the hall's own setup never opens from it.
  auto* client = static_cast<CClientLogic*>(logic);
  for (int id : {0, 5, 999}) EXPECT_TRUE(client->OnCommand(id));
  EXPECT_EQ(GetCurrentClient(), client);
  // This client had neither Init nor Shutdown, so the destructor alone has to take it out of the
  // globals.
  DestroyClientLogic(logic);
  EXPECT_EQ(GetCurrentClient(), nullptr);
}

}  // namespace

// The window's answers to the game's events in both builds: which buttons a player and a
// watcher get, in a normal and a match room; the order in which a notification reaches the
// window, its request handlers and the host; the request boxes and their parameters; the
// clock's seconds; results with names that look like formats and seats nobody knows; the
// sound switch; a closed window notified no more.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engines/vantor/v_wnd_button.h"
#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "hallclient/WndDravoGame/testing/window_table.h"
#include "hosts/hall/host/cwnd_game.h"
#include "hosts/hall/kerrow25/host_messages.h"
#include "hosts/pellum3/host/cwnd_game.h"
#include "platform/clock/clock.h"
#include "platform/testing/capture.h"
#include "platform/testing/message_box_script.h"
#include "platform/testing/ui_driver.h"
#include "platform/ui/control_consts.h"
#include "platform/text/gbk.h"

namespace hallclient::wnd::testing {
namespace {

using platform::testing::MessageBoxScript;

// The buttons that are enabled, in id order.
std::vector<int> EnabledButtons(const WindowTable& t) {
  std::vector<int> on;
  for (const auto& spec : t.T().buttons) {
    if (t.Enabled(spec.id)) on.push_back(spec.id);
  }
  return on;
}

void EnterMatchRoom(WindowTable& t) {
  kerrow25::RoomRecord room;
  room.flags = 4;
  room.matchStage = 1;
  t.Sim().FromServer(kerrow25::HostRoom{room});
  t.Sim().Settle();
}

std::vector<uint8_t> GameEnd20(const WindowTable& t, uint8_t param, uint8_t kind) {
  MessageWriter m(t.F().mainType, DRAVO_MSG_GAMEEND20, 114);
  m.U8(4, param).U8(5, kind);
  m.U32(26, 1200).U32(30, 800);  // seat 1's and seat 2's score
  return m.Data();
}

struct ButtonsCase {
  Build build;
  bool watcher;
  bool match;
  std::vector<int> created, ownTurn2Moves, afterResult;
};

class WindowButtons : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(WindowButtons, FollowTheGame) {
  const ButtonsCase& c = GetParam();
  TableSetup setup{c.build};
  setup.watcher = c.watcher;
  WindowTable t(setup);
  ASSERT_TRUE(t.Opened());
  if (c.match) EnterMatchRoom(t);
  EXPECT_EQ(EnabledButtons(t), c.created) << "created";
  t.Begin();
  // Red moves, black answers: it is red's turn with two moves made.
  t.Relay(7, 7, 4, 7);
  t.Relay(7, 0, 6, 2);
  EXPECT_EQ(EnabledButtons(t), c.ownTurn2Moves) << "own turn";
  MessageBoxScript boxes;  // the result's and the save offer's boxes
  if (t.Hall()) t.Server(GameEnd20(t, 1, 0));
  t.GameEnd(1, 0);
  EXPECT_EQ(EnabledButtons(t), c.afterResult) << "after the result";
}

const ButtonsCase kButtons[] = {
    // dravo-hall: 100 开始, 101 求和, 102 认输, 103 悔棋, 104 打谱, 106-112 the record's.
    {Build::Hall, false, false, {100, 104}, {101, 102, 103}, {100, 104}},
    {Build::Hall, false, true, {100, 104}, {101, 103}, {100, 104}},  // no resigning in a match
    {Build::Hall, true, false, {104}, {107}, {107}},
    {Build::Hall, true, true, {104}, {107}, {107}},
    // dravo-pellum: 100, 101-103, 113 道具 (never touched), 107 once a game refreshes.
    {Build::Pellum, false, false, {100, 113}, {101, 102, 103, 113, 107}, {100, 113, 107}},
    {Build::Pellum, true, false, {113}, {113, 107}, {113, 107}},
};

INSTANTIATE_TEST_SUITE_P(Cases, WindowButtons, ::testing::ValuesIn(kButtons), [](const auto& i) {
  const ButtonsCase& c = i.param;
  return std::string(FlavourOf(c.build).name) + (c.watcher ? "Watcher" : "Player") + (c.match ? "Match" : "");
});

class WindowEvents : public ::testing::TestWithParam<Build> {};

// Own handling, then the draw and undo handlers, then the host's handling, whose answer the
// window returns.
TEST_P(WindowEvents, ANotificationGoesToTheWindowThenTheHandlersThenTheHost) {
  WindowTable t({GetParam()});
  ASSERT_TRUE(t.Opened());
  t.Begin();
  MessageBoxScript boxes;
  boxes.Answer(t.Hall() ? IDCANCEL : IDNO);
  const size_t mark = t.SentCount();
  // The opponent offers a draw: the draw handler asks, the refusal goes out, the host hears it.
  std::vector<uint8_t> offer = {4, 0, static_cast<uint8_t>(t.F().mainType << 2), DRAVO_MSG_DRAW_REQUEST};
  t.Server(offer);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, t.Hall() ? GBK_TEXT("象棋") : GBK_TEXT("提示"));
  const auto sent = t.SentSince(mark);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][3], DRAVO_MSG_DRAW_REQUEST + 1);
  std::vector<WPARAM> host;
  if (t.Hall()) {
    host = static_cast<CWndGame*>(t.Sim().Window())->ClientMsgs();
  } else {
    host = static_cast<Orvane2::CWndGame*>(t.Sim().Window())->ClientMsgs();
  }
  ASSERT_FALSE(host.empty());
  EXPECT_EQ(host.back(), NOTIFY_DRAW_REQUEST);
}

// A request nobody answers answers itself after its 10 seconds: refused.
TEST_P(WindowEvents, ARequestNobodyAnswersIsRefusedAfterTenSeconds) {
  WindowTable t({GetParam()});
  ASSERT_TRUE(t.Opened());
  t.Begin();
  MessageBoxScript boxes;
  const uint64_t start = platform::clock::NowMs();
  boxes.AnswerWhen([](const platform::testing::ShownBox&) -> std::optional<int> { return std::nullopt; });
  const size_t mark = t.SentCount();
  t.Server({4, 0, static_cast<uint8_t>(t.F().mainType << 2), DRAVO_MSG_UNDO_REQUEST});
  EXPECT_EQ(platform::clock::NowMs() - start, 10000u);
  const auto sent = t.SentSince(mark);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][3], DRAVO_MSG_UNDO_REQUEST + 1);
}

// The opponent's requests are asked, and its refusals of ours told, in the build's timed
// boxes with their exact parameters: dravo-hall's ZID box (colour 0xD510D, 10 s, two buttons
// with the second the default, or one), dravo-pellum's MessageBox_Time (set 2 or 0, 10 s).
TEST_P(WindowEvents, RequestBoxesCarryTheirExactParameters) {
  struct Case {
    uint8_t sub;
    const char* text;  // dravo-hall's; dravo-pellum's questions add the hint below
    bool question;
  } cases[] = {
      {DRAVO_MSG_DRAW_REQUEST, "用户请求求和，您同意吗？", true},
      {DRAVO_MSG_UNDO_REQUEST, "用户请求悔棋，您同意吗？", true},
      {DRAVO_MSG_DRAW_REQUEST + 1, "用户不同意求和。", false},
      {DRAVO_MSG_UNDO_REQUEST + 1, "用户不同意悔棋。", false},
  };
  WindowTable t({GetParam()});
  ASSERT_TRUE(t.Opened());
  t.Begin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MessageBoxScript boxes;
    boxes.Answer(t.Hall() ? IDCANCEL : IDNO);
    platform::testing::Capture::Clear();
    t.Server({4, 0, static_cast<uint8_t>(t.F().mainType << 2), c.sub});
    ASSERT_EQ(boxes.Shown().size(), 1u);
    std::string text = c.text;
    if (!t.Hall() && c.question) text += "如果同意，请点“确定”按钮。";
    EXPECT_EQ(platform::text::GbkToUtf8(boxes.Shown()[0].text), text);
    if (t.Hall()) {
      EXPECT_EQ(boxes.Shown()[0].caption, GBK_TEXT("象棋"));
      const auto shown = platform::testing::Capture::Events("BBMessage");
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, c.question ? "18 2 10" : "17 1 10");  // buttons, default, seconds
      EXPECT_EQ(shown[0].value, 0xD510Du);
    } else {
      const auto shown = platform::testing::Capture::Events("MessageBox_Time");
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, c.question ? "2 10" : "0 10");  // button set, seconds
    }
  }
}

// The clock of the side to move loses one second per 1000 ms, counted from the first fire.
TEST_P(WindowEvents, TheClockTicksOncePerWholeSecond) {
  TableSetup setup{GetParam()};
  setup.width = 780;  // the small layout prints every clock as text
  setup.height = 540;
  WindowTable t(setup);
  ASSERT_TRUE(t.Opened());
  t.Begin(1, 600, 180, 15);
  const int period = t.T().timer10Ms;
  auto shown = [&](int x, int y) {
    std::string text;
    for (const auto& r : t.DrawFrame()) {
      if (r.op == "Printf" && r.y == y && r.x >= x && r.x < x + 40) text += r.text;
    }
    return text;
  };
  const Layout& l = t.L();
  // dravo-hall: own step left at (61, 341); dravo-pellum: own step left digits at clock A.
  auto ownStep = [&] { return t.Hall() ? shown(l.clockX, l.clockY[kOwn][1]) : shown(l.clockA.x + 24, l.clockA.y); };
  const std::string start = ownStep();
  t.Advance(static_cast<uint64_t>(period));  // the first fire sets the reference
  t.Advance(10000 - static_cast<uint64_t>(period));
  const std::string after9 = ownStep();
  t.Advance(static_cast<uint64_t>(period));
  const std::string after10 = ownStep();
  if (t.Hall()) {
    EXPECT_EQ(start, "03:00");
    EXPECT_EQ(after9, "02:51");
    EXPECT_EQ(after10, "02:50");
  } else {
    // The seconds of 180, 171, 170 printed as two digits.
    EXPECT_EQ(start, "00");
    EXPECT_EQ(after9, "51");
    EXPECT_EQ(after10, "50");
  }
}

TEST_P(WindowEvents, ClocksShowAtMost99Minutes59) {
  WindowTable t({GetParam(), 780, 540});
  ASSERT_TRUE(t.Opened());
  t.Begin(1, 36000, 36000, 15);  // ten hours
  int shownBig = 0;
  for (const auto& r : t.DrawFrame()) {
    if (r.op != "Printf") continue;
    EXPECT_NE(r.text, "600:00");
    if (r.text == "99:59" || r.text == "9") ++shownBig;
  }
  EXPECT_GT(shownBig, 0);
}

// Names are text: one that looks like a format is printed as it is.
TEST_P(WindowEvents, NamesLikeFormatsArePrintedAsTheyAre) {
  TableSetup setup{GetParam()};
  setup.ownName = "%s%n%x";
  WindowTable t(setup);
  ASSERT_TRUE(t.Opened());
  bool printed = false;
  for (const auto& r : t.DrawFrame()) printed = printed || (r.op == "Printf" && r.text == "%s%n%x");
  EXPECT_TRUE(printed);
}

// A result that names a seat no window knows ends the game with the neutral text, and the
// record is still offered.
TEST_P(WindowEvents, AResultForAnUnknownSeatEndsTheGameNeutrally) {
  TableSetup setup{GetParam()};
  setup.otherName = "%s%n";
  WindowTable t(setup);
  ASSERT_TRUE(t.Opened());
  t.Begin();
  MessageBoxScript boxes;
  if (t.Hall()) t.Server(GameEnd20(t, 7, 2));  // "seat 7 resigned"
  t.GameEnd(7, 2);
  std::vector<std::string> texts;
  for (const auto& b : boxes.Shown()) texts.push_back(platform::text::GbkToUtf8(b.text));
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts.front().rfind("本局结束！", 0), 0u) << texts.front();
  EXPECT_NE(texts.front().find("%s%n"), std::string::npos);  // the name, as it is
  EXPECT_EQ(texts.back(), "是否保存棋谱？");
  EXPECT_TRUE(t.Enabled(100) || setup.watcher);
}

TEST_P(WindowEvents, WithTheSoundOffNothingIsHeard) {
  if (GetParam() != Build::Hall) GTEST_SKIP() << "dravo-pellum's switches are read by nothing";
  WindowTable t({GetParam()});
  ASSERT_TRUE(t.Opened());
  platform::testing::ModalScript dialogs;
  dialogs.Answer(1000, [](HWND dialog) {
    ::SendMessageA(::GetDlgItem(dialog, 1000), BM_SETCHECK, BST_UNCHECKED, 0);
    platform::testing::ClickControl(dialog, IDOK);
  });
  static_cast<CWndGame*>(t.Sim().Window())->ShowSetupDlg();
  EXPECT_EQ(dialogs.PendingAnswers(), 0u);
  t.ClearSounds();
  t.Begin();
  t.Relay(7, 7, 4, 7, true);
  t.ClickSquare(1, 9);
  t.Relay(7, 0, 6, 2);
  EXPECT_TRUE(t.Sounds().empty());
}

// A window that is gone is notified no more: the module keeps playing (the opponent's move
// still reaches its board) and no notification is sent or posted to the closed window.
TEST_P(WindowEvents, AClosedWindowIsNotifiedNoMore) {
  WindowTable t({GetParam()});
  ASSERT_TRUE(t.Opened());
  t.Begin();
  t.ClickSquare(1, 9);
  t.ClickSquare(2, 7);
  ASSERT_NE(t.Sim().Module()->GetNotifyWnd(), nullptr);
  ASSERT_TRUE(::DestroyWindow(t.Window()));
  EXPECT_EQ(t.Sim().Module()->GetNotifyWnd(), nullptr);
  auto* module = static_cast<Dravo_GameModule*>(t.Sim().Module());
  const size_t before = module->m_Logic.m_MoveList.GetCount();
  t.Relay(7, 0, 6, 2);
  EXPECT_EQ(module->m_Logic.m_MoveList.GetCount(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Builds, WindowEvents, ::testing::Values(Build::Hall, Build::Pellum),
                         [](const auto& i) { return std::string(FlavourOf(i.param).name); });

}  // namespace
}  // namespace hallclient::wnd::testing

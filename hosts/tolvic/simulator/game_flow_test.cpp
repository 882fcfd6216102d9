// The game flow through the plug-in at a simulated table, in virtual time: the step clock's
// last seconds and its end, byoyomi, the limits on requests, leaving the table, the notes of
// the result, a resumed game the board cannot rebuild, and the ready countdown.
#include <functional>

#include "hosts/tolvic/simulator/table_test_fixture.h"
#include "platform/clock/clock.h"
#include "platform/gfx/image_codec.h"
#include "platform/gfx/window_surface.h"
#include "platform/testing/message_box_script.h"

namespace tolvic::sim::testing {
namespace {

using Payload = std::vector<uint8_t>;

// The own panel's step clock in the wide layout: panel (25, 471), clock at (50, 35).
constexpr int kOwnStepX = 75, kOwnStepY = 506;

class GameFlowTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    OpenTable();
    SeatPlayers(0);
  }
  // The pixels of a rectangle of the view as it stands (its own surface, no children).
  std::vector<uint32_t> Pixels(int x, int y, int width, int height) {
    std::vector<uint32_t> out;
    auto surface = platform::gfx::WindowSurface(table_->ViewHandle());
    if (!surface) return out;
    for (int j = y; j < y + height; ++j) {
      for (int i = x; i < x + width; ++i) out.push_back(surface->At(i, j));
    }
    return out;
  }
  std::vector<std::string> Sounds() {
    std::vector<std::string> sounds;
    for (const HostCall& call : table_->Calls().Calls()) {
      if (call.name == "IGameHost::PlaySound") sounds.push_back(call.detail);
    }
    return sounds;
  }
  size_t Sent(int command) {
    size_t n = 0;
    for (int c : server_.SiteCommands()) n += c == command;
    return n;
  }
  // A game handed over with these moves and the own used time.
  void Resume(const std::vector<RemoteMove>& moves, uint32_t ownUsed = 0) {
    table_->NotifyStarted();
    ComebackState state;
    state.stepLeft = state.limits.stepTime;
    state.usedTime[0] = ownUsed;
    state.moves = moves;
    ASSERT_EQ(table_->NotifyComeback(state), S_OK);
    table_->Calls().Clear();
  }
  // Clicks a button of the view (false when it is disabled or hidden).
  bool Press(int id) { return platform::testing::ClickControl(table_->ViewHandle(), id); }
  std::vector<std::string> BoxTexts(const platform::testing::MessageBoxScript& boxes) {
    std::vector<std::string> texts;
    for (const auto& box : boxes.Shown()) texts.push_back(box.text);
    return texts;
  }
};

TEST_F(GameFlowTest, TheOwnStepClockSoundsItsLastSecondsThenTellsTheServerOnce) {
  StartGame();  // red (seat 0) to move, a 60-second step
  std::vector<uint32_t> face = Pixels(kOwnStepX, kOwnStepY, 65, 23);
  for (int t = 1; t <= 64; ++t) {
    table_->Calls().Clear();
    const size_t timeUps = Sent(kSiteTimeUp);
    platform::clock::Advance(1000);
    const int s = 60 - t;
    SCOPED_TRACE("step clock at " + std::to_string(s));
    std::vector<std::string> expected;
    if (s >= 0 && s <= 10) expected = {std::to_string(s) + ".wav"};
    if (s == -1) expected = {"0.wav"};  // the clock stops on 0
    EXPECT_EQ(Sounds(), expected);
    EXPECT_EQ(Sent(kSiteTimeUp) - timeUps, s == -1 ? 1u : 0u);
    const std::vector<uint32_t> now = Pixels(kOwnStepX, kOwnStepY, 65, 23);
    // The panel is drawn at 55, 50, ..., 30, then every second.
    if (s >= 0) {
      EXPECT_EQ(now != face, s < 30 || s % 5 == 0);
    }
    face = now;
  }
}

TEST_F(GameFlowTest, OnceTheGameTimeIsUsedEachMoveHasTheByoyomiAndTheTagShows) {
  const std::vector<uint32_t> before = Pixels(27, 576, 35, 12);  // panel + (2, 105)
  Resume({}, kDefaultTimeLimits.gameTime);
  platform::clock::Advance(5000);  // a multiple of 5: the panel is drawn with the tag
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(platform::gfx::ReadFileBytes(
      DefaultSkinFolder() + "/dravo-tolvic.res/bitmap/430.bmp", bytes, error));
  platform::gfx::Surface tag;
  ASSERT_TRUE(platform::gfx::DecodeBmp(bytes, tag, error)) << error;
  const std::vector<uint32_t> shown = Pixels(27, 576, 35, 12);  // the panel ends at 117
  EXPECT_NE(shown, before);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 35; ++x) {
      EXPECT_EQ(shown[static_cast<size_t>(y * 35 + x)] & 0xFFFFFF, tag.At(x, y) & 0xFFFFFF);
    }
  }
  // 30 seconds of byoyomi, not 60 of step time.
  platform::clock::Advance(25000);
  EXPECT_EQ(Sent(kSiteTimeUp), 0u);
  platform::clock::Advance(1000);
  EXPECT_EQ(Sent(kSiteTimeUp), 1u);
}

TEST_F(GameFlowTest, DrawOffersAndUndoRequestsHaveTheirLimits) {
  SeatPlayers(1);  // black on seat 1: black's turn after an odd number of plies
  struct Step {
    size_t plies;
    int button;
    bool asks;          // the question is put
    std::string refusal;  // or the box says why not
  } steps[] = {
      {8, 1017, false, Gbk("轮到您走的时候才允许求和!")},
      {9, 1017, false, Gbk("棋局刚开始,不允许求和!")},
      {11, 1017, true, ""},
      {8, 1065, false, Gbk("轮到您走的时候才允许悔棋!")},
      {1, 1065, false, ""},  // fewer than 3 plies: nothing at all
      {3, 1065, true, ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.button) + " at " + std::to_string(s.plies));
    Resume(Opening(s.plies));
    server_.Clear();
    platform::testing::MessageBoxScript boxes;
    DialogAnswers answers;
    answers.Request(false);
    EXPECT_TRUE(Press(s.button));
    EXPECT_EQ(answers.shown.size(), s.asks ? 1u : 0u);
    EXPECT_EQ(BoxTexts(boxes), s.refusal.empty() ? std::vector<std::string>{}
                                                 : std::vector<std::string>{s.refusal});
    EXPECT_TRUE(server_.SiteCommands().empty());
  }
  // Three of each are sent in one game; the fourth is refused with the count.
  for (int button : {1017, 1065}) {
    Resume(Opening(11));
    server_.Clear();
    const bool draw = button == 1017;
    for (int i = 0; i < 4; ++i) {
      platform::testing::MessageBoxScript boxes;
      DialogAnswers answers;
      answers.Request(true);
      EXPECT_TRUE(Press(button)) << i;
      // The opponent refuses: the buttons come back.
      Event(draw ? kEventDrawAnswer : kEventUndoAnswer, Payload{0, 0});
      EXPECT_EQ(BoxTexts(boxes), i < 3 ? std::vector<std::string>{}
                                       : std::vector<std::string>{Gbk(
                                             draw ? "对不起,一局只有3次求和机会\n"
                                                  : "对不起,一局只有3次悔棋机会\n")});
    }
    EXPECT_EQ(Sent(draw ? kSiteDrawOffer : kSiteUndoRequest), 3u);
  }
}

TEST_F(GameFlowTest, LeavingAsksOnlyWhenItCostsPoints) {
  struct Case {
    size_t plies;
    int freeEarlyExit;
    bool rulesLocked;
    bool offline;
    std::string question;  // empty: no question
  } cases[] = {
      {9, 1, false, false, ""},
      {9, 0, false, false, Gbk("现在比赛尚未完结，退出将会被扣分，是否真的要退出？")},
      {10, 1, false, false, Gbk("现在退出将会被扣分，是否真的要退出？")},
      {10, 1, true, false, ""},
      {10, 0, true, false, Gbk("现在比赛尚未完结，退出将会被扣分，是否真的要退出？")},
      {20, 0, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.plies) + " plies, free exit " + std::to_string(c.freeEarlyExit));
    table_.reset();
    OpenTable();
    SeatPlayers(0);
    Resume(Opening(c.plies));
    Payload exitRule;
    AppendU32(exitRule, static_cast<uint32_t>(c.freeEarlyExit));
    Event(kEventExitRule, exitRule);
    if (c.rulesLocked) Event(kEventRulesLocked);
    if (c.offline) table_->NotifyAborted();
    for (int answer : {IDYES, IDNO}) {
      platform::testing::MessageBoxScript boxes;
      boxes.Answer(answer);
      const HRESULT result = table_->Client()->QueryExit();
      if (c.question.empty()) {
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(result, S_OK);
      } else {
        EXPECT_EQ(BoxTexts(boxes), std::vector<std::string>{c.question});
        EXPECT_EQ(result, answer == IDYES ? S_OK : E_FAIL);
      }
    }
  }
}

TEST_F(GameFlowTest, TheResultShowsItsNotesAndTheTax) {
  struct Case {
    size_t plies;
    TableSettings table;
    GameResult result;
    std::string reasonEnd;  // what the reason ends with
    std::string note;       // the tax note
  } cases[] = {
      {9, {100, 50, 10, kDefaultTimeLimits}, {{{2, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
       Gbk("\n总步数少于10，不记分"), Gbk("\n其中税收10!")},
      {19, {100, 50, 10, kDefaultTimeLimits}, {{{0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}}},
       Gbk("\n总步数少于20，不计正分"), ""},
      {20, {100, 50, 0, kDefaultTimeLimits}, {{{2, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
       Gbk("黑方投子认负了！"), ""},  // a divisor of 0: no tax, no division
      {20, {40, 50, 10, kDefaultTimeLimits}, {{{2, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}},
       Gbk("黑方投子认负了！"), ""},  // below the threshold
      {20, {0, 0, 0xFFFFFFFFu, kDefaultTimeLimits}, {{{1, 0, 0, 1, 0}, {-1, 0, 0, 1, 0}}},
       Gbk("\n双方等级差2级或以上，你 得1分"), Gbk("\n其中税收0!")},
      {20, {0, 0, 0xFFFFFFFFu, kDefaultTimeLimits}, {{{0, 0, 0, 1, 0}, {1, 0, 0, 1, 0}}},
       Gbk("\n双方等级差2级或以上，黑方 得1分"), Gbk("\n其中税收0!")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.plies) + " plies");
    Resume(Opening(c.plies));
    Event(kEventTableSettings, WriteTableSettings(c.table));
    Event(kEventResigned, Payload{1});
    std::string line, note;
    platform::testing::ModalScript script;
    script.Answer(416, [&](HWND dialog) {
      line = platform::testing::ControlText(dialog, 1105);
      note = platform::testing::ControlText(dialog, 1141);
      platform::testing::ClickControl(dialog, IDOK);
    });
    EXPECT_EQ(table_->NotifyGameOver(c.result), S_OK);
    ASSERT_GE(line.size(), c.reasonEnd.size());
    EXPECT_EQ(line.substr(line.size() - c.reasonEnd.size()), c.reasonEnd);
    EXPECT_EQ(note, c.note);
    table_->NotifyStopped();
    table_->NotifyReset();
  }
}

TEST_F(GameFlowTest, AResumedGameTheBoardCannotRebuildStopsItAndTellsTheServer) {
  struct Case {
    bool watcher;
    std::vector<int> links;  // link commands sent
    size_t leavings;
  } cases[] = {{false, {26, 18}, 0}, {true, {26}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watcher ? "watching" : "playing");
    if (c.watcher) {
      table_->SetSelfWatching(0);
      table_->NotifyReset();
    }
    server_.Clear();
    table_->NotifyStarted();
    ComebackState state;
    state.stepLeft = state.limits.stepTime;
    state.moves = Opening(4);
    state.moves[2] = RemoteMove{0, 4, 4, 4, 3};  // an empty square
    platform::testing::MessageBoxScript boxes;
    const size_t leavingsBefore = table_->Leavings().size();
    EXPECT_EQ(table_->NotifyComeback(state), E_FAIL);
    std::vector<int> links;
    for (const auto& frame : server_.Frames()) links.push_back(frame.command);
    EXPECT_EQ(links, c.links);
    ASSERT_FALSE(server_.Frames().empty());
    EXPECT_EQ(server_.Frames()[0].read.text,
              "ComebackGame() error,he send a step I can not move!!");
    EXPECT_EQ(BoxTexts(boxes), std::vector<std::string>{Gbk("数据出错，棋局不能继续。")});
    EXPECT_EQ(table_->Leavings().size() - leavingsBefore, c.leavings);
  }
  // The length test: 58 + 5n bytes, and a record of 44 or 45 never has its move count read.
  for (size_t size : {44u, 45u, 57u}) {
    std::vector<uint8_t> bytes = WriteComebackState(ComebackState{});
    bytes.resize(size);
    bytes[0] = static_cast<uint8_t>(size);
    EXPECT_EQ(table_->NotifyComebackBytes(bytes), E_FAIL) << size;
  }
}

TEST_F(GameFlowTest, TheReadyCountdownClosesTheTableForThePlayerWhoIsNotReady) {
  // The opponent is ready first; after 60 seconds the own player leaves.
  table_->NotifyPlayerChanged(1, kStateReady);
  platform::clock::Advance(59000);
  EXPECT_TRUE(table_->Leavings().empty());
  platform::clock::Advance(1000);
  ASSERT_EQ(table_->Leavings().size(), 1u);
  EXPECT_FALSE(table_->Leavings()[0].posted);  // sent from the timer
  platform::clock::Advance(5000);
  EXPECT_EQ(table_->Leavings().size(), 1u);  // and it ran out once

  // Ready before the opponent: the countdown stands at the opponent's face, shows zero and
  // closes nothing.
  table_->NotifyStopped();
  table_->NotifyReset();
  SeatPlayers(0);
  server_.Clear();
  EXPECT_TRUE(Press(1003));
  ASSERT_EQ(server_.Frames().size(), 1u);
  EXPECT_EQ(server_.Frames()[0].command, kLinkReady);
  table_->NotifyPlayerChanged(0, kStateReady);
  platform::clock::Advance(65000);
  EXPECT_EQ(table_->Leavings().size(), 1u);
}

}  // namespace
}  // namespace tolvic::sim::testing

// The end of a game at the hosted table: each result for either side, played or watched,
// with its sound, animation and dialog; a repeated result; a result without its task; the
// table closed when the room is dissolved or the opponent left; the dialogs a result closes.
#include <gtest/gtest.h>

#include "kv2/client/game_flow_fixture.h"
#include "kv2/client/command_map.h"
#include "kv2/client/skin_dialog.h"
#include "platform/clock/clock.h"
#include "platform/testing/message_box_script.h"

namespace {

using kv2::testing::GameFlowTest;

// Has the server end a game and follows the client through the flags set at once, the sound and
// animation, and the dialog or message box that comes last. ResultsTest supplies the wait and the
// counters, and the parameterized classes run one body over a table of cases. Time is counted in
// ticks: a win or loss waits 1.5 s before its animation, while a draw starts at once. Types 4 and
// 5 take another path, with the losing sound and, in most cases, a box and a closed table.
std::string G(const char* utf8) { return platform::text::Utf8ToGbk(utf8); }

class ResultsTest : public GameFlowTest {
 protected:
  // Ticks past the result's delay and its animation.
  void WaitForResultDialog() {
    // The last 0.2 s is a margin. For a display time of 1 s and 40 ms ticks, 2700 / 40 = 67.5 is
    // cut to 67 and the extra tick makes it 68.
    const float seconds = 1.5f + scene->m_Layout.Result_DisplayTime + 0.2f;
    session.Tick(static_cast<int>(seconds * 1000 / kv2::testing::ClientSession::kTickMs) + 1);
  }
  int DialogsNamed(const char* name) const {
    int n = 0;
    // The whole stack is searched, so a second dialog hidden under the top one is counted too.
    for (CSkinWindow* w : GetDialogStack()) n += w->GetName() == name ? 1 : 0;
    return n;
  }
  // Tests call ClearSounds first, so that sounds from the start of the game stay out of the count.
  int TimesPlayed(int sound) const {
    int n = 0;
    for (int i : PlayedIndices()) n += i == sound ? 1 : 0;
    return n;
  }
};

struct ResultCase {
  int type;
  int ownSide;
  bool watcher;
};

class EveryResultTest : public ResultsTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(EveryResultTest, ShowsItsSoundAnimationAndDialog) {
  const ResultCase c = GetParam();
  StartFlow(c.ownSide, false, c.watcher);
  StartServerGame();
  ClearSounds();
  server->EndGame(c.type, 12, -12);
  session.Tick();
  for (uint32_t flag : {SCENE_NOT_PLAYING, SCENE_UNDO_PENDING, SCENE_DRAW_PENDING}) {
    EXPECT_TRUE(scene->HasFlag(flag)) << std::hex << flag;
  }
  // A watcher's list is never pinned (the end of every message clears it).
  EXPECT_EQ(scene->HasFlag(SCENE_HISTORY_PINNED), !c.watcher);
  const bool draw = c.type == 3;
  // Types 1 and 2 name the winning side and match the side constants, so a type equal to the own
  // side is a win. A watcher's case is judged by the side being watched.
  const bool won = c.type == c.ownSide;
  const uint32_t animation = draw ? SCENE_ANIM_DRAW : won ? SCENE_ANIM_WIN : SCENE_ANIM_LOSE;
  const int sound = draw ? SOUND_DRAW : won ? SOUND_WIN : SOUND_LOSE;
  EXPECT_EQ(scene->HasFlag(animation), draw) << "a win or loss waits 1.5 s";
  session.Tick(36);  // 1.48 s after the result
  EXPECT_EQ(TimesPlayed(sound), draw ? 1 : 0);
  // Two more ticks, 80 ms, go from 1.48 s to 1.56 s and so cross the 1.5 s delay. For a draw the
  // count must stay at 1.
  session.Tick(2);
  EXPECT_TRUE(scene->HasFlag(animation));
  EXPECT_EQ(TimesPlayed(sound), 1);
  WaitForResultDialog();
  EXPECT_FALSE(scene->HasFlag(SCENE_ANIM_WIN | SCENE_ANIM_LOSE | SCENE_ANIM_DRAW));
  auto* dialog = dynamic_cast<CDlgGameResult*>(GetTopDialog());
  ASSERT_NE(dialog, nullptr);
  const char* names[] = {"", "dlgGameRedWin", "dlgGameBlackWin", "dlgGameDraw"};
  EXPECT_EQ(dialog->GetName(), names[c.type]);
  EXPECT_EQ(dialog->m_OwnName, "alice");
  EXPECT_EQ(dialog->m_OpponentName, "bob");
  // The server gives red's score first, so for black the two are swapped: own -12, opponent 12.
  EXPECT_EQ(dialog->m_OwnScore, c.ownSide == SIDE_RED ? 12 : -12);
  EXPECT_EQ(dialog->m_OpponentScore, c.ownSide == SIDE_RED ? -12 : 12);
  EXPECT_EQ(scene->m_ResultType, c.type);
}

std::vector<ResultCase> AllResults() {
  std::vector<ResultCase> out;
  for (int type : {1, 2, 3})
    for (int side : {SIDE_RED, SIDE_BLACK})
      for (bool watcher : {false, true}) out.push_back({type, side, watcher});
  return out;
}

INSTANTIATE_TEST_SUITE_P(TypeSideWatcher, EveryResultTest, ::testing::ValuesIn(AllResults()),
                         [](const ::testing::TestParamInfo<ResultCase>& p) {
                           return "Type" + std::to_string(p.param.type) + "Side" +
                                  std::to_string(p.param.ownSide) +
                                  (p.param.watcher ? "Watching" : "Playing");
                         });

TEST_F(ResultsTest, ARepeatedResultIsIgnoredUntilTheTableIsReset) {
  StartFlow(SIDE_RED);
  StartServerGame();
  ClearSounds();
  server->EndGame(1, 5, -5);
  // This repeat arrives before the first result's delay is over, and the later one after its
  // dialog has opened, so both stages are covered.
  server->EndGame(1, 5, -5);
  session.Tick();
  WaitForResultDialog();
  server->EndGame(2, 0, 0);  // while the dialog shows
  WaitForResultDialog();
  EXPECT_EQ(TimesPlayed(SOUND_WIN), 1);
  EXPECT_EQ(DialogsNamed("dlgGameRedWin"), 1);
  EXPECT_EQ(DialogsNamed("dlgGameBlackWin"), 0);
  // OK: the table is reset, and the next game's result counts.
  DispatchCommand(27, GetTopDialog());
  EXPECT_EQ(GetTopDialog(), scene);
  StartServerGame();
  server->EndGame(3, 0, 0);
  session.Tick();
  WaitForResultDialog();
  EXPECT_EQ(TopDialogName(), "dlgGameDraw");
}

TEST_F(ResultsTest, AResultWhoseTaskCannotBeMadeIsShownAtOnce) {
  StartFlow(SIDE_BLACK);
  StartServerGame();
  // With the scheduler stopped the delayed task cannot be queued, so the win animation is up after
  // a single tick, where it would otherwise wait 1.5 s.
  ASSERT_TRUE(scene->m_Scheduler.Stop(true, 1000));
  server->EndGame(2, 1, 2);
  session.Tick();
  EXPECT_TRUE(scene->HasFlag(SCENE_ANIM_WIN));
  WaitForResultDialog();
  EXPECT_EQ(TopDialogName(), "dlgGameBlackWin");
}

TEST_F(ResultsTest, TheDialogFallsBackOnTheOpponentAtTheStart) {
  StartFlow(SIDE_RED);
  StartServerGame();
  // RefreshSeats empties the opponent's name on the table, so "bob" in the dialog must come from
  // the name kept when the game started.
  session.services.seats.resize(1);  // the opponent has left the seat
  session.Logic()->RefreshSeats();
  ASSERT_EQ(scene->m_OpponentName, "");
  server->EndGame(1, 3, -3);
  session.Tick();
  WaitForResultDialog();
  auto* dialog = dynamic_cast<CDlgGameResult*>(GetTopDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->m_OpponentName, "bob");
}

TEST_F(ResultsTest, GameOverClosesTheResignQuestionOnly) {
  StartFlow(SIDE_RED);
  StartServerGame();
  EXPECT_TRUE(scene->OnCommand(4));
  EXPECT_EQ(TopDialogName(), "dlgDraw");
  // The resign question lies on top of the draw question, so the result has to pick out one dialog
  // and leave the one beneath it.
  EXPECT_TRUE(scene->OnCommand(5));
  EXPECT_EQ(TopDialogName(), "dlgResign");
  server->EndGame(2, 0, 0);
  session.Tick();
  EXPECT_EQ(DialogsNamed("dlgResign"), 0);
  EXPECT_EQ(DialogsNamed("dlgDraw"), 1) << "the draw question stays open";
}

TEST_F(ResultsTest, EscapeLeavesTheGame) {
  StartFlow(SIDE_RED);
  session.Key(VK_ESCAPE);
  session.Tick();
  EXPECT_EQ(session.services.Count("CloseGame"), 1u);
}

struct DissolveCase {
  const char* what;
  int type;
  bool watcher;
  const char* box;  // null: no box
};

class DissolvedTableTest : public ResultsTest,
                           public ::testing::WithParamInterface<DissolveCase> {};

TEST_P(DissolvedTableTest, SaysSoAndCloses) {
  const DissolveCase c = GetParam();
  StartFlow(SIDE_RED, false, c.watcher);
  StartServerGame();
  ClearSounds();
  platform::testing::MessageBoxScript boxes;
  // The answer is given beforehand, since the box holds up the tick that opens it.
  boxes.Answer(IDOK);
  server->EndGame(c.type, 0, 0);
  session.Tick();
  // The losing sound plays in all four cases, even for the watcher who gets no box.
  EXPECT_EQ(TimesPlayed(SOUND_LOSE), 1);
  const auto shown = boxes.Shown();
  ASSERT_EQ(shown.size(), c.box ? 1u : 0u);
  EXPECT_EQ(session.services.Count("CloseGame"), c.box ? 1u : 0u);
  if (c.box != nullptr) {
    EXPECT_EQ(shown[0].text, G(c.box));
    EXPECT_EQ(shown[0].caption, G("提示"));
    EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK));
  }
}

// Type 4 tells a player and closes the table, but gives a watcher neither box nor close. Type 5
// does both for either role.
INSTANTIATE_TEST_SUITE_P(
    Cases, DissolvedTableTest,
    ::testing::Values(DissolveCase{"RoomDissolvedPlayer", 4, false, "房间已被管理员解散"},
                      DissolveCase{"RoomDissolvedWatcher", 4, true, nullptr},
                      DissolveCase{"OpponentLeftPlayer", 5, false, "对家已离开，游戏自动解散"},
                      DissolveCase{"OpponentLeftWatcher", 5, true, "对家已离开，游戏自动解散"}),
    [](const ::testing::TestParamInfo<DissolveCase>& p) { return std::string(p.param.what); });

TEST_F(ResultsTest, TheBoxHoldsTheTickAndOpensOnce) {
  StartFlow(SIDE_RED);
  StartServerGame();
  // Neither starting value can pass the checks below, so the test fails if the box never opens.
  // Both are declared before boxes, whose callback refers to them, and so outlive it.
  size_t pumpedInside = 99;
  int framesInside = -1;
  platform::testing::MessageBoxScript boxes;
  boxes.AnswerWhen([&](const platform::testing::ShownBox&) -> std::optional<int> {
    const size_t pumped = session.services.Count("ProcessGameMessage");
    const int frames = hge::testing::FramesRun();
    platform::clock::Advance(400);  // ten ticks fall due while the box is open
    pumpedInside = session.services.Count("ProcessGameMessage") - pumped;
    framesInside = hge::testing::FramesRun() - frames;
    return IDOK;
  });
  server->EndGame(5, 0, 0);
  // A second result is queued behind the first and three ticks are run, so a repeat would have its
  // chance to open another box.
  server->EndGame(5, 0, 0);
  session.Tick(3);
  EXPECT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(pumpedInside, 0u);
  EXPECT_EQ(framesInside, 0);
  EXPECT_EQ(session.services.Count("CloseGame"), 1u);
}

}  // namespace

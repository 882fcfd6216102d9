// The table's music, its producer text and the Draw and Resign questions.
#include <gtest/gtest.h>

#include <regex>

#include "kv2/client/game_flow_fixture.h"
#include "kv2/client/image_button.h"

namespace {

using kv2::testing::GameFlowTest;

// Works the hosted scene through its flags, commands and seat data and reads back what changed, in
// the scene's fields, the dialog stack, or the recorded audio and service calls. The music flag
// and queued messages are acted on at the next tick, while OnCommand, ShowProducerInfo and
// RefreshSeats show their effect at once. Several tests repeat a trigger to prove that it starts
// or opens one thing, not two.
class TableTest : public GameFlowTest {};

TEST_F(TableTest, MusicLoopsAtVolume40WhileSwitchedOn) {
  StartFlow(SIDE_RED);
  ClearSounds();
  scene->SetFlag(SCENE_MUSIC_ON);
  // With the flag set, three ticks would give three plays if the music were started again on each.
  session.Tick(3);
  auto recorder = platform::audio::CurrentRecorder();
  ASSERT_TRUE(recorder);
  std::vector<platform::audio::SoundEvent> plays;
  for (const auto& e : recorder->Events())
    if (e.kind == platform::audio::SoundEvent::Kind::Play) plays.push_back(e);
  ASSERT_EQ(plays.size(), 1u) << "one track, started once";
  EXPECT_TRUE(std::regex_match(plays[0].name, std::regex(".*Music[0-2]\\.ogg"))) << plays[0].name;
  EXPECT_EQ(plays[0].volume, 40);
  EXPECT_TRUE(plays[0].loop);
  EXPECT_EQ(scene->m_MusicChannel, plays[0].channel);
  scene->ClearFlag(SCENE_MUSIC_ON);
  session.Tick();
  EXPECT_EQ(Stopped(), std::vector<platform::audio::ChannelId>{plays[0].channel});
  EXPECT_EQ(scene->m_MusicChannel, 0u);
}

TEST_F(TableTest, TheProducerTextShowsOnceAtATime) {
  StartFlow(SIDE_RED);
  scene->ShowProducerInfo();
  scene->ShowProducerInfo();
  ASSERT_EQ(session.services.Count("StartGlintface"), 1u);
  // The first 24 characters are the file path; what follows it in the arguments is not checked.
  EXPECT_EQ(session.services.CallsOf("StartGlintface")[0].args.substr(0, 24),
            "Skin\\Dravo\\Billing.Dravo");
  // The text counts as showing while its handle runs, so ending it lets the next call start
  // another.
  session.services.SetGlintfaceRunning(session.services.GlintfaceHandles()[0], false);
  scene->ShowProducerInfo();
  EXPECT_EQ(session.services.Count("StartGlintface"), 2u);
}

TEST_F(TableTest, DrawAndResignAskWithTheirButtons) {
  StartFlow(SIDE_RED);
  StartServerGame();
  struct Case {
    int command;
    const char* dialog;
    int button;  // WantDraw 30, WantResign 29
  };
  for (const Case& c : {Case{4, "dlgDraw", 30}, Case{5, "dlgResign", 29}}) {
    SCOPED_TRACE(c.dialog);
    ASSERT_TRUE(scene->OnCommand(c.command));
    CSkinWindow* top = GetTopDialog();
    ASSERT_NE(top, scene);
    EXPECT_EQ(top->GetName(), c.dialog);
    EXPECT_NE(dynamic_cast<ImageButton*>(top->GetGUI()->GetCtrl(c.button)), nullptr);
    // Closed before the next case, so the top dialog found there is the one that case opened.
    CloseDialog(top->GetStackIndex());
  }
  EXPECT_FALSE(scene->OnCommand(99));
}

TEST_F(TableTest, ThePanelsShowTheSeatsAndTheirReadyMarks) {
  StartFlow(SIDE_BLACK);  // own chair 1
  EXPECT_EQ(scene->m_SelfName, "alice");
  EXPECT_EQ(scene->m_SelfGrade, "grade9");
  EXPECT_EQ(scene->m_SelfFace, "share\\face\\3.bmp");
  EXPECT_EQ(scene->m_SelfScoreText, platform::text::Utf8ToGbk("积分：1500"));
  EXPECT_EQ(scene->m_OpponentName, "bob");
  EXPECT_EQ(scene->m_OpponentScoreText, platform::text::Utf8ToGbk("积分：900"));
  EXPECT_FALSE(scene->HasFlag(SCENE_SELF_READY | SCENE_OPPONENT_READY));
  auto& seats = session.services.seats;
  seats[0].ready = 1;  // the opponent
  seats[1].ready = 1;
  // Zeroed so that the count comes from this refresh alone. Two seats turning ready together raise
  // it to 1, not 2.
  scene->m_ReadyMarksShown = 0;
  session.Logic()->RefreshSeats();
  EXPECT_TRUE(scene->HasFlag(SCENE_SELF_READY));
  EXPECT_TRUE(scene->HasFlag(SCENE_OPPONENT_READY));
  EXPECT_EQ(scene->m_ReadyMarksShown, 1);
  seats[0].ready = 0;
  session.Logic()->RefreshSeats();
  EXPECT_FALSE(scene->HasFlag(SCENE_OPPONENT_READY));
  // A chair outside the table: both panels empty, and a game start finds no opponent.
  session.services.chair = 7;
  session.Logic()->RefreshSeats();
  EXPECT_EQ(scene->m_SelfName, "");
  EXPECT_EQ(scene->m_OpponentName, "");
  // Cleared so that a name left from before cannot pass for one found at this start. The game
  // begins all the same, with red to move.
  scene->m_StartOpponentName.clear();
  server->StartGame();
  session.Tick();
  EXPECT_EQ(scene->m_StartOpponentName, "");
  EXPECT_EQ(scene->m_Board.m_SideToMove, SIDE_RED);
}

TEST_F(TableTest, ARepeatedGameTypeQuestionStaysOneDialog) {
  StartFlow(SIDE_RED);
  for (int i = 0; i < 3; ++i) Queue(MSG_ASK_GAME_TYPE);
  session.Tick();
  int open = 0;
  // Counted over the stack, since a look at the top dialog alone would miss duplicates beneath it.
  for (CSkinWindow* w : GetDialogStack()) open += w->GetName() == "dlgAskGameType" ? 1 : 0;
  EXPECT_EQ(open, 1);
}

}  // namespace

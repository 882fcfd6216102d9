// The hosted table's frame, step by step where a test can see it: the opponent's draw offer
// opens the question once, a result on the board goes to the client logic every frame (or,
// offline, to the game's end once), the result animation runs its time, the chat input is
// cut to 28 bytes, the game-type notice's OK blinks, and the list highlight follows the view.
#include <gtest/gtest.h>

#include <string>

#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/board_table_fixture.h"
#include "kv2/client/dialog_stack.h"
#include "kv2/client/frame_loop.h"
#include "kv2/client/gfx_edit.h"
#include "kv2/client/image_button.h"

namespace {

using kv2::testing::BoardTableTest;

int g_ResultReports = 0;
void CountResult(const CBoardModel* board) {
  if (board != nullptr && board->m_Result[0] != 0) ++g_ResultReports;
}

int Stacked(const char* name) {
  int n = 0;
  for (CSkinWindow* w : GetDialogStack()) n += w->GetName() == name;
  return n;
}

class UpdateTest : public BoardTableTest {};

TEST_F(UpdateTest, TheOpponentsDrawOfferOpensTheQuestionOnce) {
  StartTable(false);
  StartGame(SIDE_RED);
  scene->m_Board.SetDrawAgree(SIDE_BLACK);  // the side not to move
  session.Tick(3);
  EXPECT_EQ(Stacked("dlgAskDraw"), 1);
  EXPECT_TRUE(scene->HasFlag(SCENE_DRAW_QUESTION));
  // The own offer asks nothing.
  CloseDialog(GetTopDialogIndex());
  scene->ClearFlag(SCENE_DRAW_QUESTION);
  scene->SetDrawOffer(false);
  scene->SetDrawOffer(true);
  session.Tick(3);
  EXPECT_EQ(Stacked("dlgAskDraw"), 0);
}

TEST_F(UpdateTest, AResultOnTheBoardIsReportedEveryFrameOrEndsTheGameOnce) {
  StartTable(false);
  StartGame(SIDE_RED);
  SetPosition("R3k4/9/9/9/9/9/9/9/9/3K5 w");
  scene->m_SendResultReached = &CountResult;
  g_ResultReports = 0;
  PlayMove(0, 0, 0, 4);  // the general taken
  ASSERT_EQ(scene->m_Board.m_Result[0], SIDE_RED);
  const int before = g_ResultReports;
  session.Tick(5);
  EXPECT_EQ(g_ResultReports - before, 5);
  EXPECT_FALSE(scene->HasFlag(SCENE_RESULT_HANDLED));
  // Offline the board's result is handed to the game's end once.
  scene->m_SendResultReached = nullptr;
  session.Tick();
  EXPECT_TRUE(scene->HasFlag(SCENE_RESULT_HANDLED));
}

TEST_F(UpdateTest, AResultAnimationRunsItsTimeThenEnds) {
  StartTable(false);
  StartGame(SIDE_RED);
  scene->SetFlag(SCENE_ANIM_DRAW);
  if (hgeAnimation* a = GetResourceManager()->GetAnimation("Anim_Draw")) a->Play();
  const float shown = scene->m_Layout.Result_DisplayTime;
  ASSERT_GT(shown, 0.5f);
  session.Tick(static_cast<int>(shown / 0.04f) - 2);
  EXPECT_TRUE(scene->HasFlag(SCENE_ANIM_DRAW));
  const auto log = NextFrameDraws();
  int drawn = 0;
  for (const auto& d : log) drawn += d.label == "Anim_Draw";
  EXPECT_EQ(drawn, 1);
  session.Tick(3);
  EXPECT_FALSE(scene->HasFlag(SCENE_ANIM_DRAW));
  EXPECT_EQ(scene->m_ResultTimer, 0);
}

TEST_F(UpdateTest, TheChatInputIsCutTo28Bytes) {
  StartTable(false);
  struct Case {
    std::string text;  // GBK
    size_t kept;
  } const cases[] = {
      {std::string(30, 'a'), 28},
      {std::string(28, 'b'), 28},
      // The cut counts bytes: a two-byte character across it is split, and its first half
      // comes back as '?'.
      {std::string(27, 'c') + "\xD6\xD0" + "d", 28},
  };
  for (const Case& c : cases) {
    scene->m_ChatInput->ClearText();
    scene->m_ChatInput->InsertText(c.text.c_str());
    session.Tick();
    std::string expected = c.text.substr(0, c.kept);
    if (static_cast<unsigned char>(expected.back()) >= 0x81) expected.back() = '?';
    EXPECT_EQ(std::string(scene->m_ChatInput->GetText()), expected);
  }
}

TEST_F(UpdateTest, TheGameTypeNoticesOkBlinksUnlessTheMouseIsOnIt) {
  StartTable(false);
  scene->ShowGameTypeNotice(258);
  session.Tick();
  CSkinWindow* notice = FindDialogByName("dlgNtfGameType_Quick");
  ASSERT_NE(notice, nullptr);
  auto* ok = dynamic_cast<ImageButton*>(notice->GetGUI()->GetCtrl(25));
  ASSERT_NE(ok, nullptr);
  session.MoveMouse(5, 640);
  int changes = 0;
  bool last = ok->IsPressed();
  for (int i = 0; i < 40; ++i) {
    session.Tick();
    EXPECT_EQ(ok->IsPressed(), static_cast<long long>(GetSceneTime() * 4) % 2 == 0);
    changes += ok->IsPressed() != last;
    last = ok->IsPressed();
  }
  EXPECT_GE(changes, 5);
  // The mouse on it: the button is left as it is.
  session.MoveMouse(static_cast<int>(ok->rect.x1) + 2, static_cast<int>(ok->rect.y1) + 2);
  session.Tick();
  const bool held = ok->IsPressed();
  for (int i = 0; i < 10; ++i) {
    session.Tick();
    if (ok->IsPressed() != held) break;
  }
  EXPECT_EQ(ok->IsPressed(), held);
}

TEST_F(UpdateTest, TheListHighlightFollowsTheView) {
  StartTable(false);
  hgeResourceManager* resources = GetResourceManager();
  hgeSprite* highlight = resources->GetSprite("sprListboxHightlight");
  ASSERT_NE(highlight, nullptr);
  for (bool view3D : {true, false}) {
    SCOPED_TRACE(view3D);
    WriteSetup(view3D);  // each game start reads the view again
    StartGame(SIDE_RED);
    ASSERT_EQ(scene->HasFlag(SCENE_BOARD_3D), view3D);
    EXPECT_EQ(highlight->GetTexture(),
              resources->GetTexture(view3D ? "txListboxHighlight2" : "txListboxHighlight"));
  }
}

}  // namespace

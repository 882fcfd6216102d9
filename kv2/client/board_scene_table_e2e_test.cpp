// The hosted table's buttons and move list: which buttons show and take clicks for sets of
// flags, the list's four step buttons and their commands, and the arrow keys.
#include <gtest/gtest.h>

#include <string>

#include "engines/hge/hge_keys.h"
#include "kv2/client/board_table_fixture.h"
#include "kv2/client/dialog_stack.h"
#include "kv2/client/gfx_edit.h"

namespace {

using kv2::testing::BoardTableTest;

class TableTest : public BoardTableTest {
 protected:
  hgeGUIObject* Control(int id) { return scene->GetGUI()->GetCtrl(id); }
  // "vE" per button: visible or not, enabled or not, for ids 2-6, 45 and 1.
  std::string States() {
    // One group of three characters per control in the loop's order, such as "vE " or "-E ", the
    // move list (id 1) last. A missing control replaces the whole string, so the failed comparison
    // names its id.
    std::string out;
    for (int id : {2, 3, 4, 5, 6, 45, 1}) {
      hgeGUIObject* c = Control(id);
      if (c == nullptr) return "missing " + std::to_string(id);
      out += c->bVisible ? 'v' : '-';
      out += c->bEnabled ? 'E' : '-';
      out += ' ';
    }
    return out;
  }
  std::string Steps() {
    // First row, page up, page down and last row, in this order; a missing button reads as
    // disabled here, where States() would name it.
    std::string out;
    for (int id : {38, 39, 40, 41}) out += Control(id) != nullptr && Control(id)->bEnabled ? 'E' : '-';
    return out;
  }
};

TEST_F(TableTest, ButtonsFollowTheFlagsEveryFrame) {
  StartTable(false);
  struct Case {
    const char* what;
    bool game;
    uint32_t flags;
    const char* states;  // Start Repent Draw Resign ViewHistory ChatSend list
  } const cases[] = {
      {"loaded: locked", false, SCENE_INPUT_LOCKED, "-E v- v- v- vE vE vE "},
      {"no game", false, 0, "vE v- v- v- vE vE vE "},
      {"no game, own ready", false, SCENE_SELF_READY, "-E v- v- v- vE vE vE "},
      {"running, locked", true, 0, "-E v- v- vE vE vE vE "},
      {"running, released", true, SCENE_HISTORY_PINNED, "-E vE vE vE vE vE v- "},
      {"running, take-back and draw asked", true, SCENE_UNDO_PENDING | SCENE_DRAW_PENDING,
       "-E v- v- vE vE vE vE "},
      {"watching", true, SCENE_NOT_PLAYING, "-E v- v- v- vE v- vE "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.game) {
      StartGame(SIDE_RED);
      // The start of a game may leave these bits set; clearing them lets the case's own flags
      // decide about the lock, the take-back and the pinned list.
      for (uint32_t bit : {SCENE_INPUT_LOCKED, SCENE_UNDO_PENDING, SCENE_HISTORY_PINNED})
        scene->ClearFlag(bit);
    } else {
      // LoadSetup resets the board and zeroes the flags, so nothing of the case before stays.
      scene->LoadSetup();
    }
    if (c.game && c.flags == 0) scene->SetFlag(SCENE_INPUT_LOCKED);  // as after a sent move
    scene->SetFlag(c.flags);
    session.Tick();
    // Start keeps its enabled state; only its visibility is decided.
    std::string expected = c.states;
    // Dropping two characters skips Start's pair and compares from the space on: "-E v- " becomes
    // " v- ".
    EXPECT_EQ(States().substr(2), expected.substr(2));
    EXPECT_EQ(Control(2)->bVisible, expected[0] == 'v');
  }
}

TEST_F(TableTest, StepButtonsAndTheirCommandsPageThroughALongList) {
  StartTable(false);
  StartGame(SIDE_RED);
  // A pinned list returns to its last row on the next frame, which would undo the paging below.
  scene->ClearFlag(SCENE_HISTORY_PINNED);
  for (int i = 0; i < 80; ++i) scene->AddHistoryRow("row");
  GuiListBox* list = scene->m_HistoryList;
  const int page = list->GetPageSize();
  // The rows are 0 to 79; a page of 1 to 79 rows ensures that a page step moves the list and that
  // one page cannot show it all.
  ASSERT_GT(page, 0);
  ASSERT_LT(page, 80);
  session.Tick();
  EXPECT_EQ(Steps(), "EE--") << "on the last row";
  EXPECT_TRUE(scene->OnCommand(38));
  EXPECT_EQ(list->GetTopItem(), 0);
  session.Tick();
  EXPECT_EQ(Steps(), "--EE");
  EXPECT_TRUE(scene->OnCommand(40));
  EXPECT_EQ(list->GetTopItem(), page);
  EXPECT_TRUE(scene->OnCommand(39));
  EXPECT_EQ(list->GetTopItem(), 0);
  EXPECT_TRUE(scene->OnCommand(39));
  EXPECT_EQ(list->GetTopItem(), 0) << "not above the first row";
  EXPECT_TRUE(scene->OnCommand(41));
  EXPECT_TRUE(list->IsItemVisible(79));
  EXPECT_TRUE(scene->OnCommand(40));
  EXPECT_TRUE(list->IsItemVisible(79)) << "not beyond the last row";
  // Without a game the buttons stay off, unless the user watches.
  scene->LoadSetup();
  // LoadSetup has emptied the list; without new rows the buttons could be off merely because there
  // is nothing to page through.
  for (int i = 0; i < 80; ++i) scene->AddHistoryRow("row");
  session.Tick();
  EXPECT_EQ(Steps(), "----");
  scene->SetFlag(SCENE_NOT_PLAYING);
  session.Tick();
  EXPECT_EQ(Steps(), "EE--");
}

TEST_F(TableTest, ThePinnedListKeepsItsLastRow) {
  StartTable(false);
  StartGame(SIDE_RED);
  PlayMove(7, 7, 7, 4);
  PlayMove(0, 7, 2, 6);
  // The two moves made rows 0 and 1; choosing row 0 by hand lasts only until the next frame
  // selects row 1 again.
  scene->m_HistoryList->SetSelectedItem(0);
  session.Tick();
  EXPECT_EQ(scene->m_HistoryList->GetSelectedItem(), 1);
  EXPECT_FALSE(scene->m_HistoryList->bEnabled);
}

TEST_F(TableTest, ArrowKeysMoveTheListUnlessTheChatInputHasThem) {
  StartTable(false);
  StartGame(SIDE_RED);
  PlayMove(7, 7, 7, 4);
  PlayMove(0, 7, 2, 6);
  PlayMove(9, 7, 7, 6);
  scene->ClearFlag(SCENE_HISTORY_PINNED);
  session.Tick();
  GuiListBox* list = scene->m_HistoryList;
  ASSERT_EQ(list->GetSelectedItem(), 2);
  // Left steps back from row 2 to 1 and Down forward again; for an arrow key, true means that the
  // selection moved.
  EXPECT_TRUE(scene->KeyClick(HGEK_LEFT));
  EXPECT_EQ(list->GetSelectedItem(), 1);
  EXPECT_TRUE(scene->KeyClick(HGEK_DOWN));
  EXPECT_EQ(list->GetSelectedItem(), 2);
  EXPECT_FALSE(scene->KeyClick(HGEK_RIGHT)) << "already on the last row";
  EXPECT_FALSE(scene->KeyClick('A'));
  // The board does not follow the arrows (only a chosen row replays).
  EXPECT_EQ(scene->m_Board.m_ReplayPos, 3);
  scene->m_ChatInput->SetFocus();
  EXPECT_FALSE(scene->KeyClick(HGEK_UP));
  EXPECT_EQ(list->GetSelectedItem(), 2);
}

TEST_F(TableTest, TheScenesOwnCommandsAndKeysReachTheirHandlers) {
  StartTable(false);
  StartGame(SIDE_RED);
  // Static, so the lambda below reaches it without a capture; it outlives the test body, hence the
  // clear before use.
  static std::vector<std::string> sent;
  sent.clear();
  scene->m_SendChat = [](const std::string* text) { sent.push_back(*text); };
  scene->m_ChatInput->InsertText("hello");
  EXPECT_TRUE(scene->KeyClick(HGEK_ENTER));
  EXPECT_EQ(sent, (std::vector<std::string>{"hello"}));
  // 4 is also the id of the Draw button; true says that the scene took the command itself.
  EXPECT_TRUE(scene->OnCommand(4));
  EXPECT_NE(FindDialogByName("dlgDraw"), nullptr);
  EXPECT_FALSE(scene->OnCommand(999)) << "left to the command map";
}

}  // namespace

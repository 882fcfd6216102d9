// The board scene loaded by a hosted client from a copy of the generated skin: its window,
// its controls at the skin's places, the layout values, and what a broken skin key does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engines/hge/hge_resource_manager.h"
#include "engines/hge/pack_settings.h"
#include "engines/hge/pack_test_support.h"
#include "engines/hge/resource_pack.h"
#include "kv2/client/client_logic.h"
#include "kv2/client/command_map.h"
#include "kv2/client/dialog_controls.h"
#include "kv2/client/gfx_edit.h"
#include "kv2/client/gui_list_box.h"
#include "kv2/client/gui_text_box.h"
#include "kv2/client/table_test_support.h"

namespace {

using namespace kv2::testing;

// The resource pack of the skin copy written again with its script edited (entries, order
// and password kept).
void EditResourceScript(const SkinCopy& skin, const std::function<void(std::string&)>& edit) {
  // The pack on disk and the script inside it share the path Skin/Dravo/Dravo.dat, so this path
  // finds the archive and the same name below picks the one entry to edit.
  const auto path = skin.Root() / "Skin" / "Dravo" / "Dravo.dat";
  std::string error;
  auto pack = hge::ResourcePack::OpenFile(path, hge::PackPassword(), error);
  // ASSERT macros need a function returning void and leave only that function: after a failure
  // here the calling test still runs on.
  ASSERT_NE(pack, nullptr) << error;
  std::vector<hge::testing::RawEntry> entries;
  const std::string password = hge::PackPassword();
  for (const std::string& name : pack->EntryNames()) {
    std::vector<uint8_t> bytes;
    ASSERT_EQ(pack->Read(name, bytes, error), hge::ResourcePack::ReadResult::Ok) << name;
    std::string data(bytes.begin(), bytes.end());
    const bool script = name == "Skin/Dravo/Dravo.dat";
    if (script) edit(data);
    entries.push_back({name, data, script, password.c_str()});
  }
  // The pack is released before its own file is overwritten. Its entries were copied into
  // `entries` first, so nothing has to be read from it after this.
  pack.reset();
  hge::testing::WriteFile(path, hge::testing::BuildZip(entries));
}

TEST(BoardSceneLayoutTest, TheTableStandsWhereTheSkinPutsIt) {
  ClientSession s;
  ASSERT_TRUE(s.Start());
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Background"});
  CBoardScene* scene = GetBoardScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(GetTopDialog(), scene);
  // FlatGridOnScreen adds the window's position to the grid offsets; at 0,0 the layout values and
  // the screen positions are the same numbers.
  EXPECT_EQ(scene->GetX(), 0);
  EXPECT_EQ(scene->GetY(), 0);

  // The move list and the text box.
  hgeGUIObject* list = scene->GetGUI()->GetCtrl(1);
  ASSERT_NE(list, nullptr);
  // The window finds the control by its id while the scene's own code goes through the pointer, so
  // both must lead to one object.
  EXPECT_EQ(list, scene->m_HistoryList);
  EXPECT_EQ(list->rect.x1, SkinFloat(s.skin, "GENERAL", "History_Offset_X"));
  EXPECT_EQ(list->rect.y1, SkinFloat(s.skin, "GENERAL", "History_Offset_Y"));
  EXPECT_EQ(list->rect.x2 - list->rect.x1, SkinFloat(s.skin, "GENERAL", "History_Width"));
  hgeGUIObject* box = scene->GetGUI()->GetCtrl(48);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box, scene->m_TextBox);
  // The corners are cut to whole numbers and joined by commas, so the comparison is with the key's
  // raw text and holds only for a value written without blanks.
  EXPECT_EQ(*SkinKey(s.skin, "GENERAL", "SystemInput_Rect"),
            std::to_string(int(box->rect.x1)) + "," + std::to_string(int(box->rect.y1)) + "," +
                std::to_string(int(box->rect.x2)) + "," + std::to_string(int(box->rect.y2)));
  // The box has one row more than the key says. The broken-key cases below show the limits: -3 and
  // x give 1 row, 99999999999999 gives 1001.
  EXPECT_EQ(scene->m_TextBox->Rows(), std::stoi(*SkinKey(s.skin, "GENERAL", "SystemInput_nShow")) + 1);

  // The seventeen table buttons at their CONTROLS offsets, each its sprite's size.
  int buttons = 0;
  for (int i = 0; i < kControlRowCount; ++i) {
    const ControlRow& row = ControlTable()[i];
    if (row.group != GROUP_BOARD) continue;
    ++buttons;
    ImageButton* b = Button(scene, row.id);
    ASSERT_NE(b, nullptr) << row.name;
    // Position and size come from different places: the position from the skin's offsets, the
    // width from the sprite named by the row's name plus _Sprite, such as Start_Sprite for Start.
    const SkinPoint p = ButtonPlace(s.skin, "", row.name);
    EXPECT_EQ(b->rect.x1, p.x) << row.name;
    EXPECT_EQ(b->rect.y1, p.y) << row.name;
    hgeSprite* sprite =
        GetResourceManager()->GetSprite(SkinKey(s.skin, "CONTROLS", (std::string(row.name) + "_Sprite").c_str())->c_str());
    ASSERT_NE(sprite, nullptr) << row.name;
    EXPECT_EQ(b->rect.x2 - b->rect.x1, sprite->GetWidth()) << row.name;
  }
  // Without this count the loop would also pass if no row belonged to GROUP_BOARD.
  EXPECT_EQ(buttons, 17);
  // CreateBoardScene hides control 2 after pushing the scene, when the scene is the top dialog.
  // Button 3 is looked at as well, to show that the hiding stops at that one.
  EXPECT_FALSE(Button(scene, 2)->bVisible);  // Start waits for the table to be ready
  EXPECT_TRUE(Button(scene, 3)->bVisible);

  // The layout values, the grid origin with Board_Offset taken in once, the board rectangle.
  EXPECT_FLOAT_EQ(scene->m_Layout.Chess_Move_Time, SkinFloat(s.skin, "GENERAL", "Chess_Move_Time"));
  // The test adds the two offsets itself; a load that left Board_Offset out, or added it on a
  // second pass, would miss this sum.
  const float gx = SkinFloat(s.skin, "GENERAL", "Board_Grids_Offset_X") +
                   SkinFloat(s.skin, "GENERAL", "Board_Offset_X");
  EXPECT_EQ(scene->m_Layout.Board_Grids_Offset_X, gx);
  const float cell = scene->m_Layout.Board_Grid_Width;
  // The grid origin is the middle of the first column, so the rectangle begins half a cell before
  // it and spans nine columns. An origin of 100 with cells of 50 gives 75 to 525.
  EXPECT_EQ(scene->m_BoardRect2D.x1, gx - cell / 2);
  EXPECT_EQ(scene->m_BoardRect2D.x2, gx - cell / 2 + 9 * cell);
  EXPECT_EQ(scene->m_Layout.CurrSteps_Format, *SkinKey(s.skin, "GENERAL", "CurrSteps_Format"));
  EXPECT_EQ(scene->m_Layout.CurrSteps_Offset.x, 950);
  for (hgeSprite* digit : scene->m_ClockDigits) EXPECT_NE(digit, nullptr);
  ASSERT_NE(scene->m_ChatInput, nullptr);
  // A right edge less a left edge, 364. Without ChatInput_Rect the width falls to 1, as a case
  // below checks.
  EXPECT_EQ(scene->m_ChatInput->Width(), 940 - 576);
  ASSERT_NE(scene->m_OwnFont, nullptr);
  EXPECT_EQ(scene->m_OwnFont->GetFontHeight(), 13);
  // The skin's settings: sound and music on, the flat board; input waits for the server.
  EXPECT_EQ(scene->m_Flags, SCENE_SOUND_ON | SCENE_MUSIC_ON | SCENE_INPUT_LOCKED);
  EXPECT_TRUE(scene->m_Scheduler.IsRunning());
  // Both panels start empty: the skin's first names and faces are cleared.
  EXPECT_EQ(scene->m_SelfName, "");
  // CreateBoardScene ends by passing empty values to SetSelfInfo and SetOpponentInfo, which
  // replaces whatever the panels held before.
  EXPECT_EQ(scene->m_OpponentFace, "");
}

// The buttons that follow the view have the flat or the 3D texture.
void ExpectViewButtons(CBoardScene* scene, bool threeD) {
  const std::pair<int, const char*> buttons[] = {
      {3, "txRepentButtons"}, {4, "txDrawButtons"}, {5, "txResignButtons"}, {6, "txVHButtons"}};
  for (auto [id, texture] : buttons) {
    // The 3D texture has the flat one's name plus _3D: button 3 goes from txRepentButtons to
    // txRepentButtons_3D.
    const std::string name = std::string(texture) + (threeD ? "_3D" : "");
    ImageButton* b = Button(scene, id);
    ASSERT_NE(b, nullptr) << id;
    EXPECT_EQ(b->Look(0)->GetTexture(), GetResourceManager()->GetTexture(name.c_str())) << name;
  }
}

TEST(BoardSceneLayoutTest, ChangeSkinSwapsTheViewButtonsAndBack) {
  ClientSession s;
  ASSERT_TRUE(s.Start());
  CBoardScene* scene = GetBoardScene();
  ASSERT_NE(scene, nullptr);
  s.Tick();
  EXPECT_FALSE(scene->HasFlag(SCENE_BOARD_3D));
  ExpectViewButtons(scene, false);
  EXPECT_NE(s.SaveFrame("table-flat.png"), "");

  ClickSkinButton(s, "", "ChangeSkin");
  EXPECT_TRUE(scene->HasFlag(SCENE_BOARD_3D));
  ExpectViewButtons(scene, true);
  // The click must reach the settings file as well as the flag, because LoadSetup takes the view
  // from there.
  EXPECT_EQ(SetupKey(s.skin, "ENABLE3DBOARD"), "1");
  // TakesBoardClick tests the mouse against m_ActiveBoardRect. If the rectangle did not change
  // with the view, clicks on the 3D board would be measured against the flat one.
  EXPECT_EQ(scene->m_ActiveBoardRect.x1, scene->m_BoardRect3D.x1);
  s.Tick();
  EXPECT_NE(s.SaveFrame("table-3d.png"), "");

  ClickSkinButton(s, "", "ChangeSkin");
  EXPECT_FALSE(scene->HasFlag(SCENE_BOARD_3D));
  ExpectViewButtons(scene, false);
  EXPECT_EQ(SetupKey(s.skin, "ENABLE3DBOARD"), "0");
  // Every table button is still there, once.
  for (int id : {2, 3, 4, 5, 6, 9, 10, 13, 15, 16, 17, 38, 39, 40, 41, 45, 46}) {
    // Seventeen ids, as many as the layout test counts. Only 3 to 6 are remade by the swap; the
    // others must come through it untouched.
    EXPECT_NE(Button(scene, id), nullptr) << id;
  }
}

TEST(BoardSceneLayoutTest, SettingsThatTurnTheViewTakeTheButtonsAlong) {
  ClientSession s;
  ASSERT_TRUE(s.Start());
  CBoardScene* scene = GetBoardScene();
  ASSERT_NE(scene, nullptr);
  ExpectViewButtons(scene, false);
  // The file says 3D (a switch whose write was lost, or another program): the next reset
  // turns the view and the buttons with it.
  ASSERT_TRUE(SetSetupKey(s.skin, "ENABLE3DBOARD", "1"));
  // LoadSetup runs on a scene already on screen, so it has to swap the button textures itself and
  // not only set the flag.
  scene->LoadSetup();
  EXPECT_TRUE(scene->HasFlag(SCENE_BOARD_3D));
  ExpectViewButtons(scene, true);
  ASSERT_TRUE(SetSetupKey(s.skin, "ENABLE3DBOARD", nullptr));  // missing: 3D by default
  ASSERT_TRUE(SetSetupKey(s.skin, "ENABLESOUND", "0"));
  scene->LoadSetup();
  // An exact match again: LoadSetup also drops the SCENE_INPUT_LOCKED the scene started with, so a
  // caller that still needs the lock has to set it afterwards.
  EXPECT_EQ(scene->m_Flags, SCENE_BOARD_3D | SCENE_MUSIC_ON);
  ExpectViewButtons(scene, true);
}

TEST(BoardSceneLayoutTest, AFailedSettingWriteIsLogged) {
  ClientSession s;
  ASSERT_TRUE(s.Start());
  // The settings file cannot be replaced: its folder is gone.
  std::filesystem::remove_all(s.skin.Root() / "Skin" / "Dravo" / "Setup.ini");
  // Setup.ini becomes a folder holding another folder, so the path can neither be opened for
  // writing nor be replaced by renaming a file over it.
  std::filesystem::create_directories(s.skin.Root() / "Skin" / "Dravo" / "Setup.ini" / "x");
  ClickSkinButton(s, "", "ChangeSkin");
  EXPECT_TRUE(Logged(s.services, "ENABLE3DBOARD not written"));
}

// One mutated skin key against what the load makes of it.
struct IniCase {
  const char* name;
  const char* section;
  const char* key;
  const char* value;  // null deletes the key
  // Tells whether a board scene exists after the start. The client's own Start succeeds in both
  // cases.
  bool loads;
  const char* logged;  // a part of a log line, or null
  // Runs only when a scene was made; an empty function means that loading is all the case asks
  // for.
  std::function<void(CBoardScene*)> check;
};

TEST(BoardSceneLayoutTest, BrokenSkinKeysAreNamedAndNeverCrash) {
  // Three outcomes are covered. A float or point that is missing or incomplete, or a size out of
  // range, refuses the scene and the log names the key. Text such as abc reads as 0 and loads
  // silently. A bad counter format is logged and replaced by %d.
  const IniCase cases[] = {
      {"float deleted", "GENERAL", "Chess_Move_Time", nullptr, false, "Chess_Move_Time", {}},
      {"float empty", "USERS", "Opponent_Grade_Offset_Y", "", false, "Opponent_Grade_Offset_Y", {}},
      {"float at the sentinel", "GENERAL", "Board_self_BackGround_X", "-2147483648", false,
       "Board_self_BackGround_X", {}},
      {"unused float deleted", "USERS", "StepLast_Watch_Y", nullptr, false, "StepLast_Watch_Y", {}},
      {"float beyond any table", "GENERAL", "Board_Grids_Offset_X", "1e30", false, "Board_Grids_Offset_X", {}},
      {"float not a number", "GENERAL", "Result_DisplayTime", "abc", true, nullptr,
       [](CBoardScene* s) { EXPECT_EQ(s->m_Layout.Result_DisplayTime, 0); }},
      {"grid width 0", "GENERAL", "Board_Grid_Width", "0", false, "Board_Grid_Width", {}},
      {"grid height negative", "GENERAL", "Board_Grid_Height", "-50", false, "Board_Grid_Height", {}},
      {"history row size 0", "GENERAL", "History_Size", "0", false, "History_Size", {}},
      {"history row size 0.5", "GENERAL", "History_Size", "0.5", false, "History_Size", {}},
      {"point with spaces", "GENERAL", "CurrSteps_Offset", "10 , 20", true, nullptr,
       [](CBoardScene* s) {
         // Blanks on either side of the comma do not disturb the two numbers.
         EXPECT_EQ(s->m_Layout.CurrSteps_Offset.x, 10);
         EXPECT_EQ(s->m_Layout.CurrSteps_Offset.y, 20);
       }},
      {"point of one number", "USERS", "Self_Score_Offset", "10", false, "Self_Score_Offset", {}},
      {"point without separator", "USERS", "Opponent_Score_Offset", "12 34", true, nullptr,
       [](CBoardScene* s) {
         EXPECT_EQ(s->m_Layout.Opponent_Score_Offset.x, 12);
         // The 4 fits a reader that skips blanks, takes one character of whatever kind as the
         // separator and then reads a number: in "12 34" the 3 is used up as the separator and 4
         // remains for y.
         EXPECT_EQ(s->m_Layout.Opponent_Score_Offset.y, 4);
       }},
      {"unused point deleted", "USERS", "Opponent_Score_Offset_Watch", nullptr, false,
       "Opponent_Score_Offset_Watch", {}},
      {"lines 0", "GENERAL", "SystemInput_nShow", "0", true, nullptr,
       [](CBoardScene* s) { EXPECT_EQ(s->m_TextBox->Rows(), 1); }},
      {"lines negative", "GENERAL", "SystemInput_nShow", "-3", true, "SystemInput_nShow",
       [](CBoardScene* s) { EXPECT_EQ(s->m_TextBox->Rows(), 1); }},
      {"lines not a number", "GENERAL", "SystemInput_nShow", "x", true, nullptr,
       [](CBoardScene* s) { EXPECT_EQ(s->m_TextBox->Rows(), 1); }},
      {"lines beyond an int", "GENERAL", "SystemInput_nShow", "99999999999999", true, nullptr,
       [](CBoardScene* s) { EXPECT_EQ(s->m_TextBox->Rows(), 1001); }},
      {"counter format with a text and a write", "GENERAL", "CurrSteps_Format", "%s%n", true,
       "CurrSteps_Format", [](CBoardScene* s) { EXPECT_EQ(s->m_Layout.CurrSteps_Format, "%d"); }},
      {"counter format missing", "GENERAL", "CurrSteps_Format", nullptr, true, "CurrSteps_Format",
       [](CBoardScene* s) { EXPECT_EQ(s->m_Layout.CurrSteps_Format, "%d"); }},
      {"no chat input rectangle", "GENERAL", "ChatInput_Rect", nullptr, true, nullptr,
       [](CBoardScene* s) { EXPECT_EQ(s->m_ChatInput->Width(), 1); }},
      {"no text box rectangle", "GENERAL", "SystemInput_Rect", nullptr, true, nullptr,
       [](CBoardScene* s) {
         // A missing rectangle leaves its corners at -100, which puts an empty box outside the
         // window instead of failing the load.
         EXPECT_EQ(s->m_TextBox->rect.x1, -100);
         EXPECT_EQ(s->m_TextBox->rect.y2, -100);
       }},
      {"rectangle broken in the middle", "GENERAL", "SystemInput_Rect", "572,510,x,620", true,
       "SystemInput_Rect", [](CBoardScene* s) {
         EXPECT_EQ(s->m_Layout.SystemInput_Rect.x1, 572);
         EXPECT_EQ(s->m_Layout.SystemInput_Rect.y1, 510);
         // Reading stops at the x, so the valid 620 behind it is lost too. The two numbers before
         // it are kept and the remaining corners stay at -100.
         EXPECT_EQ(s->m_Layout.SystemInput_Rect.x2, -100);
         EXPECT_EQ(s->m_Layout.SystemInput_Rect.y2, -100);
       }},
      {"no first texts", "USERS", "NickName_1", nullptr, true, nullptr, {}},
  };
  for (const IniCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClientSession s;
    // The key is changed before Start, because the scene reads the skin while the client starts.
    // That is also why each case needs a session of its own.
    ASSERT_TRUE(SetSkinKey(s.skin, c.section, c.key, c.value));
    ASSERT_TRUE(s.Start());
    CBoardScene* scene = GetBoardScene();
    EXPECT_EQ(scene != nullptr, c.loads);
    // CreateBoardScene pushes the scene only after LoadLayout succeeds, so a refused load leaves
    // the stack empty.
    EXPECT_EQ(GetDialogStack().size(), c.loads ? 1u : 0u);
    if (c.logged != nullptr) {
      EXPECT_TRUE(Logged(s.services, c.logged));
    }
    if (scene != nullptr && c.check) c.check(scene);
    if (!c.loads) {
      EXPECT_EQ(s.Client()->Engine(), nullptr);  // the client gave up the engine
    }
    s.Tick(2);  // the view goes on without a table
  }
}

TEST(BoardSceneLayoutTest, AMissingSpriteOfTheTableFailsTheLoad) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sprite sprClockNumber_7 ", "sprClockNumber_7"},
      {"Sprite sprChessBoard_Background ", "sprChessBoard_Background"},
  };
  for (auto [declaration, name] : cases) {
    SCOPED_TRACE(name);
    ClientSession s;
    EditResourceScript(s.skin, [&](std::string& script) {
      const size_t at = script.find(declaration);
      ASSERT_NE(at, std::string::npos);
      // The search text ends in a blank, which keeps a longer name from matching. Inserting one
      // place before its end turns "Sprite sprClockNumber_7 " into "Sprite sprClockNumber_7_gone
      // ", so the old name is no longer declared.
      script.insert(at + std::string(declaration).size() - 1, "_gone");
    });
    // The start itself still succeeds; only the scene is absent, and the log names the sprite the
    // load asked for.
    ASSERT_TRUE(s.Start());
    EXPECT_EQ(GetBoardScene(), nullptr);
    EXPECT_TRUE(GetDialogStack().empty());
    EXPECT_TRUE(Logged(s.services, std::string("no sprite [") + name + "]"));
  }
}

TEST(BoardSceneLayoutTest, ATableWithoutItsLaterButtonsStillLoads) {
  // The skin stops the table's buttons after Options: Start and everything after it are gone.
  ClientSession s;
  ASSERT_TRUE(SetSkinKey(s.skin, "CONTROLS", "Start_Sprite", "btnNoSuchButton"));
  ASSERT_TRUE(s.Start());
  CBoardScene* scene = GetBoardScene();
  // CreateBoardScene still goes on to hide control 2, though no such button was made here, and has
  // to get past that.
  ASSERT_NE(scene, nullptr);
  // Button 17 comes before Start in the order of creation, so it shows that the buttons made up to
  // the break are kept.
  EXPECT_NE(Button(scene, 17), nullptr);
  for (int id : {2, 38, 41, 45, 46}) EXPECT_EQ(Button(scene, id), nullptr) << id;
  // The view's four buttons are made by the texture swap all the same.
  for (int id : {3, 4, 5, 6}) EXPECT_NE(Button(scene, id), nullptr) << id;
  EXPECT_TRUE(Logged(s.services, "Start_Sprite"));
  s.Tick(3);
  // The list and the text box stay where the layout put them.
  EXPECT_EQ(scene->m_HistoryList->rect.x1, SkinFloat(s.skin, "GENERAL", "History_Offset_X"));
}

// A scene whose chat input or worker cannot be made.
class FailingScene : public CBoardScene {
 public:
  // The base class is given the process-wide resource manager and services, so a session must have
  // started before one of these is built.
  FailingScene(bool noChat, bool noWorker)
      : CBoardScene(GetResourceManager(), GetGameServices()), m_NoChat(noChat), m_NoWorker(noWorker) {}
  // LoadLayout calls this and StartScheduler as virtual steps; a null input or a false return
  // stands for the failure, and the other step keeps its real behaviour.
  std::unique_ptr<GfxEdit> CreateChatInput(float width) override {
    return m_NoChat ? nullptr : CBoardScene::CreateChatInput(width);
  }
  // With m_NoWorker set the base method is not called at all, so no thread is started that would
  // need stopping.
  bool StartScheduler() override { return !m_NoWorker && CBoardScene::StartScheduler(); }

 private:
  bool m_NoChat, m_NoWorker;
};

TEST(BoardSceneLayoutTest, AChatInputOrWorkerThatCannotBeMadeFailsTheLoad) {
  ClientSession s;
  ASSERT_TRUE(s.Start());
  struct Case {
    bool noChat, noWorker;
    const char* logged;
  };
  // The last case fails nothing: it shows that the derived class by itself loads, so the two
  // refusals come from the switched-off step.
  for (const Case& c : {Case{true, false, "chat input"}, Case{false, true, "scheduler thread"},
                        Case{false, false, nullptr}}) {
    auto scene = std::make_unique<FailingScene>(c.noChat, c.noWorker);
    EXPECT_EQ(scene->LoadLayout(), c.logged == nullptr);
    if (c.logged != nullptr) {
      EXPECT_TRUE(Logged(s.services, c.logged)) << c.logged;
    }
  }
}

TEST(BoardSceneLayoutTest, ALoadAgainReplacesTheControlsOnce) {
  ClientSession s;
  ASSERT_TRUE(s.Start());
  CBoardScene* scene = GetBoardScene();
  ASSERT_NE(scene, nullptr);
  // The line marks the old text box; it must be gone once the layout has been loaded again.
  scene->AddSystemText("first", true);
  ASSERT_TRUE(scene->LoadLayout());
  hgeGUI* gui = scene->GetGUI();
  EXPECT_EQ(gui->GetCtrl(1), scene->m_HistoryList);
  EXPECT_EQ(gui->GetCtrl(48), scene->m_TextBox);
  EXPECT_EQ(scene->m_TextBox->Text().find("first"), std::string::npos);  // a new box
  // One of each: after taking them out, none is left.
  gui->DelCtrl(1);
  gui->DelCtrl(48);
  EXPECT_EQ(gui->GetCtrl(1), nullptr);
  EXPECT_EQ(gui->GetCtrl(48), nullptr);
  // The controls were taken out behind the scene's back. Its code tests these pointers for null
  // before use, so they are cleared, or the frames below would work with deleted controls.
  scene->m_HistoryList = nullptr;
  scene->m_TextBox = nullptr;
  s.Tick(2);
}

}  // namespace

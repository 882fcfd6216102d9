// The generated dravo-kv2 skin, read the way the client reads it: the ini through the
// engine's ini store, the pack with the client's password, the resource script from the
// pack, pictures decoded, sounds through the engine's effect loader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engines/hge/effect_file.h"
#include "engines/hge/hge_ini.h"
#include "engines/hge/hge_resource.h"
#include "engines/hge/pack_settings.h"
#include "engines/hge/resource_script.h"
#include "platform/gfx/image_codec.h"
#include "platform/text/gbk.h"

namespace {

using platform::gfx::Surface;

// Passed as the default to Ini_GetFloat, so an absent key comes back as this value. It is -2^31,
// which a float holds exactly, so comparing with == and != is reliable, while ordinary negative
// offsets such as -3 still count as present.
constexpr float kMissing = -2147483648.0f;

// The suite opens the skin once and its tests share the result through the static members, so a
// test must not change them. Data runs from the attached pack to the script text, then to the
// parsed descriptors in script; Picture follows a texture name through those descriptors back to
// the file. The ini is opened independently of the pack, so the layout tests can run when the pack
// or script fails. Tests that use script first assert parsed.
struct Skin : ::testing::Test {
  static void SetUpTestSuite() {
    files = new hge::ResourceFiles();
    files->AppDir().SetRoot(std::string(DRAVO_SKIN_ROOT) + "/kv2");
    attached = files->Resource_AttachPack("Skin\\Dravo\\Dravo.dat", hge::PackPassword().c_str());
    script = new hge::ResourceScript();
    std::vector<uint8_t> bytes;
    std::string error;
    // The resource script is loaded under the same path as the pack file itself, so the pack has
    // to be attached before this Load; testing attached first keeps that order.
    if (attached && files->Load("Skin\\Dravo\\Dravo.dat", bytes, error)) {
      // Callback through which the parser fetches further files by name. It needs no capture
      // because files is a static member, and a failed load hands its reason back to the parser in
      // err.
      auto reader = [](const std::string& name, std::string& text, std::string& err) {
        std::vector<uint8_t> b;
        if (!files->Load(name, b, err)) return false;
        text.assign(b.begin(), b.end());
        return true;
      };
      // parsed becomes true only when the parser succeeds; its message is kept in parseError so
      // that each test needing the script can print it from its own ASSERT_TRUE.
      parsed = hge::ParseResourceScript(std::string(bytes.begin(), bytes.end()),
                                        "Skin\\Dravo\\Dravo.dat", reader, *script, parseError);
    }
    // Placed outside the block above so that ini exists whether or not the pack could be attached.
    ini = new hge::IniStore(files->AppDir());
    ini->SetIniFile("Skin\\Dravo\\Dravo.ini");
  }
  static void TearDownTestSuite() {
    // Reverse order of creation: ini was built from files->AppDir(), so files goes last.
    delete ini;
    delete script;
    delete files;
  }

  // Goes from texture name to descriptor, to file bytes, to pixels. An unknown texture name or a
  // failed load gives an empty Surface, so callers check Empty() or compare sizes rather than
  // handle an error. Each call loads and decodes afresh; tests that ask for the same texture often
  // should cache the result.
  static Surface Picture(const std::string& textureName) {
    Surface out;
    const hge::TextureDesc* t = script->FindTexture(textureName);
    if (!t) return out;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!files->Load(t->filename, bytes, error)) return out;
    platform::gfx::DecodeImage(bytes, out, error);
    return out;
  }
  // Reads exactly count numbers with one separator character between neighbours. For "0,0,1024,30"
  // and count 4 it reads 0, a comma, 0, a comma, 1024, a comma, 30. Which character separates is
  // not checked, and text after the last number is ignored. An empty string fails at the first
  // number, and on failure out holds what was read so far.
  static bool ParseNumbers(const std::string& text, int count, std::vector<float>& out) {
    std::istringstream in(text);
    out.clear();
    for (int i = 0; i < count; ++i) {
      float v = 0;
      char sep = 0;
      if (!(in >> v)) return false;
      out.push_back(v);
      // No separator is asked for after the last number; without the i + 1 < count test, "644,254"
      // would fail at its end.
      if (i + 1 < count && !(in >> sep)) return false;
    }
    return true;
  }

  static inline hge::ResourceFiles* files = nullptr;
  static inline hge::ResourceScript* script = nullptr;
  static inline hge::IniStore* ini = nullptr;
  // Both flags start false and turn true only on success, so a broken setup is reported by the
  // assertions in the tests.
  static inline bool attached = false;
  static inline bool parsed = false;
  static inline std::string parseError;
};

// The layout keys the board scene requires, by section, as the scene reads them.
std::vector<std::pair<std::string, std::string>> LayoutKeys() {
  // Builds 149 pairs: 65 in GENERAL, 2 image sizes, 28 player keys, 6 watch clocks, 12 in
  // CONTROLS, 28 player watch keys and 8 step button keys. A key added here also needs the total
  // in EveryLayoutKeyIsPresentAndMeaningful raised.
  std::vector<std::pair<std::string, std::string>> keys;
  auto add = [&keys](const char* section, std::initializer_list<const char*> names) {
    for (const char* n : names) keys.emplace_back(section, n);
  };
  add("GENERAL", {"Chess_Move_Time",
                  "ClockNumber_Width",
                  "ClockNumber_Height",
                  "ClockNumber_Splitter_Width",
                  "ClockNumber_Splitter_Height",
                  "Board_Offset_X",
                  "Board_Offset_Y",
                  "Board_self_BackGround_X",
                  "Board_self_BackGround_Y",
                  "Board_Opponent_BackGround_X",
                  "Board_Opponent_BackGround_Y",
                  "Board_self_Watch_X",
                  "Board_self_Watch_Y",
                  "Board_Opponent_Watch_X",
                  "Board_Opponent_Watch_Y",
                  "Board_System_BackGround_X",
                  "Board_System_BackGround_Y",
                  "Board_System_Watch_X",
                  "Board_System_Watch_Y",
                  "Board_DaPu_BackGround_X",
                  "Board_DaPu_BackGround_Y",
                  "Board_DaPu_Watch_X",
                  "Board_DaPu_Watch_Y",
                  "Chess_PingM_Offest_X",
                  "Chess_PingM_Offest_Y",
                  "Chess_D3_Offest_X",
                  "Chess_D3_Offest_Y",
                  "Chess_Watch_Offest_X",
                  "Chess_Watch_Offest_Y",
                  "Board_Grids_Offset_X",
                  "Board_Grids_Offset_Y",
                  "Board_Grid_Width",
                  "Board_Grid_Height",
                  "CheckFlag_Offset_X",
                  "CheckFlag_Offset_Y",
                  "CheckFlag_Offset_X_3D",
                  "CheckFlag_Offset_Y_3D",
                  "CheckFlag_Offset_X_Watch",
                  "CheckFlag_Offset_Y_Watch",
                  "Result_Offset_X",
                  "Result_Offset_Y",
                  "Result_DisplayTime",
                  "GameTime_Offset_X",
                  "GameTime_Offset_Y",
                  "StepTime_Offset_X",
                  "StepTime_Offset_Y",
                  "LimitTime_Offset_X",
                  "LimitTime_Offset_Y",
                  "History_Offset_X",
                  "History_Offset_Y",
                  "History_Offset_X_Watch",
                  "History_Offset_Y_Watch",
                  "History_Size",
                  "History_Width",
                  "History_Height",
                  "SelfReady_Offset_X",
                  "SelfReady_Offset_Y",
                  "OpponentReady_Offset_X",
                  "OpponentReady_Offset_Y",
                  "SelfReady_Watch_X",
                  "SelfReady_Watch_Y",
                  "OpponentReady_Watch_X",
                  "OpponentReady_Watch_Y",
                  "OptionNotSet_Offset_X",
                  "OptionNotSet_Offset_Y"});
  // Fourteen suffixes, used four times: for both sides, and again for both sides with "_Watch"
  // appended.
  const char* player[] = {"Image_Offset_X",     "Image_Offset_Y",    "Flash_Offset_X",
                          "Flash_Offset_Y",     "GameTime_Offset_X", "GameTime_Offset_Y",
                          "StepTime_Offset_X",  "StepTime_Offset_Y", "LimitTime_Offset_X",
                          "LimitTime_Offset_Y", "NickName_Offset_X", "NickName_Offset_Y",
                          "Grade_Offset_X",     "Grade_Offset_Y"};
  add("USERS", {"Image_Width", "Image_Height"});
  for (const char* side : {"Self_", "Opponent_"}) {
    for (const char* k : player) keys.emplace_back("USERS", std::string(side) + k);
  }
  add("GENERAL",
      {"GameTime_Offset_X_Watch", "GameTime_Offset_Y_Watch", "StepTime_Offset_X_Watch",
       "StepTime_Offset_Y_Watch", "LimitTime_Offset_X_Watch", "LimitTime_Offset_Y_Watch"});
  // The last two names really end in an underscore, and the ini text spells them the same way;
  // dropping it on one side only would make the lookup miss.
  add("CONTROLS",
      {"StepFirst_Offset_X", "StepFirst_Offset_Y", "StepPrePage_Offset_X", "StepPrePage_Offset_Y",
       "StepNextPage_Offset_X", "StepNextPage_Offset_Y", "StepLast_Offset_X", "StepLast_Offset_Y",
       "ChangeSkin_Offset_X", "ChangeSkin_Offset_Y", "ChangeSkin_Watch_X_", "ChangeSkin_Watch_Y_"});
  // The watch suffix goes after the axis, as in "Self_Image_Offset_X_Watch". SkinIni builds its
  // names in the same order.
  for (const char* side : {"Self_", "Opponent_"}) {
    for (const char* k : player) keys.emplace_back("USERS", std::string(side) + k + "_Watch");
  }
  // These belong to USERS, although the playing positions of the same buttons are in CONTROLS.
  // SkinIni writes them before its text opens the CONTROLS section.
  add("USERS",
      {"StepFirst_Watch_X", "StepFirst_Watch_Y", "StepPrePage_Watch_X", "StepPrePage_Watch_Y",
       "StepNextPage_Watch_X", "StepNextPage_Watch_Y", "StepLast_Watch_X", "StepLast_Watch_Y"});
  return keys;
}

TEST_F(Skin, PackOpensOnlyWithThePassword) {
  ASSERT_TRUE(attached);
  // A separate ResourceFiles, so that these attempts neither touch the shared one nor profit from
  // the pack already attached there.
  hge::ResourceFiles other;
  other.AppDir().SetRoot(std::string(DRAVO_SKIN_ROOT) + "/kv2");
  EXPECT_FALSE(other.Resource_AttachPack("Skin\\Dravo\\Dravo.dat", "not-the-password"));
  EXPECT_FALSE(other.Resource_AttachPack("Skin\\Dravo\\Dravo.dat", nullptr));
}

TEST_F(Skin, EveryLayoutKeyIsPresentAndMeaningful) {
  auto keys = LayoutKeys();
  // Guards the list itself: an entry lost by accident would otherwise just shrink the check
  // without any failure.
  ASSERT_EQ(keys.size(), 149u);
  std::set<std::string> seen;
  for (const auto& [section, key] : keys) {
    // Section and key together form the identity, so the same key name in two sections would not
    // count as a repeat.
    EXPECT_TRUE(seen.insert(section + "/" + key).second) << "listed twice: " << key;
    EXPECT_NE(ini->Ini_GetFloat(section.c_str(), key.c_str(), kMissing), kMissing)
        << section << " " << key;
  }
  // Values the scene divides by or counts with must be positive.
  for (const char* key : {"Board_Grid_Width", "Board_Grid_Height", "ClockNumber_Width",
                          "Chess_Move_Time", "Result_DisplayTime"}) {
    // A missing key fails here too, because kMissing is negative.
    EXPECT_GT(ini->Ini_GetFloat("GENERAL", key, kMissing), 0) << key;
  }
  // At least 1 rather than just above 0, so that a fraction such as 0.5, which turns into 0 when
  // cut to an integer, is refused.
  for (const char* key : {"History_Size", "History_Width", "History_Height"}) {
    EXPECT_GE(ini->Ini_GetFloat("GENERAL", key, kMissing), 1) << key;
  }
  EXPECT_GT(ini->Ini_GetFloat("USERS", "Image_Width", kMissing), 0);
}

TEST_F(Skin, PointRectAndStringKeysParse) {
  struct Case {
    const char* section;
    const char* key;
    int numbers;
  };
  // The number is how many values the key must hold: 2 for a point, 4 for a rectangle.
  const Case cases[] = {
      {"GENERAL", "CurrSteps_Offset", 2},        {"GENERAL", "CurrSteps_Offset_Watch", 2},
      {"USERS", "Self_Score_Offset", 2},         {"USERS", "Opponent_Score_Offset", 2},
      {"USERS", "Self_Score_Offset_Watch", 2},   {"USERS", "Opponent_Score_Offset_Watch", 2},
      {"CONTROLS", "GR_SelfFlag_Offset", 2},     {"CONTROLS", "GR_SelfName_Offset", 2},
      {"CONTROLS", "GR_SelfScore_Offset", 2},    {"CONTROLS", "GR_OpponentFlag_Offset", 2},
      {"CONTROLS", "GR_OpponentName_Offset", 2}, {"CONTROLS", "GR_OpponentScore_Offset", 2},
      {"GENERAL", "ChatInput_Rect", 4},          {"GENERAL", "SystemInput_Rect", 4},
      {"GENERAL", "ChatInput_Rect_Watch", 4},    {"GENERAL", "SystemInput_Rect_Watch", 4},
      {"GENERAL", "TitleBar_Rect", 4},           {"GENERAL", "TitleBar_Rect_2", 4},
      {"GENERAL", "TitleBar_Exclude_Rect", 4},
  };
  for (const Case& c : cases) {
    std::vector<float> v;
    // The empty default makes an absent key fail in the same way as a malformed one, since no
    // first number can be read.
    EXPECT_TRUE(ParseNumbers(ini->Ini_GetString(c.section, c.key, ""), c.numbers, v))
        << c.section << " " << c.key;
  }
  std::string format = ini->Ini_GetString("GENERAL", "CurrSteps_Format", "");
  // The ini is stored as GBK and the store's value is compared byte for byte, so the expected text
  // has to be GBK as well; a plain UTF-8 literal would not match.
  EXPECT_EQ(format, GBK_TEXT("第%d步"));
  // With the default "5" an absent key passes. A present value has to be 1 or more, and text that
  // is not a number fails because atoi turns it into 0.
  EXPECT_GE(std::atoi(ini->Ini_GetString("GENERAL", "SystemInput_nShow", "5")), 1);
  std::string pack = ini->Ini_GetString("GENERAL", "DATA_FILE", "");
  // The ini value is a path with backslashes, and it must lead to a file under the skin's root.
  EXPECT_TRUE(files->AppDir().Find(pack).has_value()) << pack;
  for (const char* key : {"Image_1", "Image_2"}) {
    std::string face = ini->Ini_GetString("USERS", key, "");
    EXPECT_TRUE(files->AppDir().Find(face).has_value()) << key << "=" << face;
  }
  EXPECT_EQ(std::string(ini->Ini_GetString("USERS", "NickName_1", "")), GBK_TEXT("玩家"));
}

// The board scene's and the dialogs' buttons, {group, control name}, in creation order.
struct ControlRow {
  // Links a button to the DialogRow entries with the same number; 0 stands for the main window. It
  // decides which area the button has to fit into.
  int group;
  // Prefix of the ini keys in CONTROLS. The keys do not contain the group, so buttons sharing a
  // name share one sprite and one position: "Cancel" in groups 12, 4 and 3 reads the same
  // Cancel_Offset_X, and that position must fit in each of those areas.
  const char* name;
};
constexpr ControlRow kControls[] = {
    {0, "GameShop"},
    {0, "MinimizeWindow"},
    {0, "CloseWindow"},
    {0, "ChangeSkin"},
    {0, "Help"},
    {0, "Options"},
    {0, "Start"},
    {0, "Repent"},
    {0, "Draw"},
    {0, "Resign"},
    {0, "ViewHistory"},
    {0, "ChatSend"},
    {0, "Screenshots"},
    {0, "StepFirst"},
    {0, "StepPrePage"},
    {0, "StepNextPage"},
    {0, "StepLast"},
    {2, "OkResult"},
    {2, "SaveResult"},
    {12, "OK"},
    {12, "Cancel"},
    {13, "OptionOK"},
    {13, "OptionCancel"},
    {13, "Producer"},
    {13, "OptionSound"},
    {13, "OptionMusic"},
    {10, "QuickGame"},
    {10, "NormalGame"},
    {10, "SetGameType"},
    {4, "WantDraw"},
    {4, "Cancel"},
    {7, "AgreeDraw"},
    {7, "DisagreeDraw"},
    {6, "OK2"},
    {8, "OK2"},
    {5, "AgreeDraw"},
    {5, "DisagreeDraw"},
    {3, "WantResign"},
    {3, "Cancel"},
    {11, "OK3"},
    {11, "GameOption_QuitGame"},
};

// The name serves twice: as the background sprite in the script and as the prefix of the position
// keys in DIALOGS. Several dialogs may carry one group, as the three results in group 2 do,
// because they show the same buttons.
struct DialogRow {
  const char* name;
  int group;
};
constexpr DialogRow kDialogs[] = {
    {"dlgAskGameType", 10},
    {"dlgNtfGameType_Quick", 11},
    {"dlgNtfGameType_Normal", 11},
    {"dlgAskDraw", 5},
    {"dlgAskRepent", 7},
    {"dlgDisagreeDraw", 6},
    {"dlgDisagreeRepent", 8},
    {"dlgDraw", 4},
    {"dlgResign", 3},
    {"dlgGameRedWin", 2},
    {"dlgGameBlackWin", 2},
    {"dlgGameDraw", 2},
    {"dlgSystemOption", 13},
};

TEST_F(Skin, EveryButtonHasItsSpriteOffsetsAndFourLooks) {
  ASSERT_TRUE(parsed) << parseError;
  for (const ControlRow& row : kControls) {
    SCOPED_TRACE(row.name);
    // The ini names the sprite, the script gives its rectangle and texture, and the texture gives
    // the pixels. A break anywhere along this chain stops the test, with the button's name in the
    // trace.
    std::string sprite =
        ini->Ini_GetString("CONTROLS", (std::string(row.name) + "_Sprite").c_str(), "");
    const hge::SpriteDesc* s = script->FindSprite(sprite);
    ASSERT_NE(s, nullptr) << sprite;
    float x =
        ini->Ini_GetFloat("CONTROLS", (std::string(row.name) + "_Offset_X").c_str(), kMissing);
    float y =
        ini->Ini_GetFloat("CONTROLS", (std::string(row.name) + "_Offset_Y").c_str(), kMissing);
    ASSERT_NE(x, kMissing);
    ASSERT_NE(y, kMissing);
    Surface tex = Picture(s->texture);
    ASSERT_FALSE(tex.Empty()) << s->texture;
    EXPECT_EQ(tex.Width(), s->w);
    // The four looks are stacked downwards in one texture that is exactly one button wide, and the
    // sprite covers a single look. A button 30 high thus needs a texture 120 high.
    EXPECT_EQ(tex.Height(), 4 * s->h) << "normal, hover, pressed, disabled";
    // The button lies inside the window (group 0) or inside its dialog.
    int w = 1024, h = 654;
    // Button offsets count from the corner of the dialog, so the dialog's background size replaces
    // the window size as the limit. Group 12 has no row here and keeps 1024 x 654. Where rows
    // share a group, the last one sets the limit: dlgGameDraw for group 2.
    for (const DialogRow& d : kDialogs) {
      if (d.group == row.group) {
        const hge::SpriteDesc* bg = script->FindSprite(d.name);
        ASSERT_NE(bg, nullptr);
        w = static_cast<int>(bg->w), h = static_cast<int>(bg->h);
      }
    }
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + s->w, w);
    EXPECT_LE(y + s->h, h);
  }
  // These four stay switched when clicked. SkinIni writes the mode for buttons that are not
  // ButtonKind::Push, and the default 0 makes a missing key fail.
  for (const char* toggle : {"OptionSound", "OptionMusic", "QuickGame", "NormalGame"}) {
    EXPECT_EQ(ini->Ini_GetInt("CONTROLS", (std::string(toggle) + "_Trigger_Mode").c_str(), 0), 1)
        << toggle;
  }
  // Exactly one of the two game types starts chosen.
  EXPECT_EQ(ini->Ini_GetInt("CONTROLS", "QuickGame_Checked", 0) +
                ini->Ini_GetInt("CONTROLS", "NormalGame_Checked", 0),
            1);
}

TEST_F(Skin, ButtonTexturesForTheViewSwitchMatchTheirButtons) {
  ASSERT_TRUE(parsed) << parseError;
  struct Case {
    const char* button;
    const char* texture;
  };
  const Case cases[] = {{"btnRepent", "txRepentButtons"},
                        {"btnDraw", "txDrawButtons"},
                        {"btnResign", "txResignButtons"},
                        {"btnViewHistory", "txVHButtons"}};
  for (const Case& c : cases) {
    const hge::SpriteDesc* s = script->FindSprite(c.button);
    ASSERT_NE(s, nullptr) << c.button;
    EXPECT_EQ(s->texture, c.texture);
    // Both textures are measured against the one sprite, so the "_3D" picture can take the place
    // of the flat one without any change to the sprite's rectangle.
    for (std::string tex : {std::string(c.texture), std::string(c.texture) + "_3D"}) {
      Surface pic = Picture(tex);
      EXPECT_EQ(pic.Width(), s->w) << tex;
      EXPECT_EQ(pic.Height(), 4 * s->h) << tex;
    }
    // Equal sizes alone would also hold if the same picture had been stored under both names.
    EXPECT_NE(Picture(c.texture), Picture(std::string(c.texture) + "_3D")) << "the views differ";
  }
}

TEST_F(Skin, DialogsHavePositionAndBackgroundInsideTheWindow) {
  ASSERT_TRUE(parsed) << parseError;
  for (const DialogRow& d : kDialogs) {
    SCOPED_TRACE(d.name);
    // Dialog positions are window pixels, while button offsets inside a dialog count from this
    // corner.
    float x = ini->Ini_GetFloat("DIALOGS", (std::string(d.name) + "_Offset_X").c_str(), kMissing);
    float y = ini->Ini_GetFloat("DIALOGS", (std::string(d.name) + "_Offset_Y").c_str(), kMissing);
    ASSERT_NE(x, kMissing);
    ASSERT_NE(y, kMissing);
    const hge::SpriteDesc* s = script->FindSprite(d.name);
    ASSERT_NE(s, nullptr);
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    // The right and bottom edges may touch the window border: a dialog 300 wide may start at x 724
    // at most.
    EXPECT_LE(x + s->w, 1024);
    EXPECT_LE(y + s->h, 654);
  }
}

TEST_F(Skin, EveryNamedResourceLoadsFromThePackAndFitsItsTexture) {
  ASSERT_TRUE(parsed) << parseError;
  struct Named {
    std::string name;
    int w, h;  // 0: any size
  };
  // Names must be spelled as the script declares them, "sprListboxHightlight" included. Sizes are
  // fixed only for the two full-window boards and the list highlight; the clock digits added below
  // fix just their width.
  std::vector<Named> sprites = {
      {"sprChessBoard_Background", 1024, 654},
      {"sprChessBoard_3DBackground", 1024, 654},
      {"sprOpponentBackGround", 0, 0},
      {"sprSelfBackGround", 0, 0},
      {"sprSystemBackGround", 0, 0},
      {"sprDaPuBackGround", 0, 0},
      {"sprSelfBackGround_3D", 0, 0},
      {"sprOpponentBackGround_3D", 0, 0},
      {"sprDaPuBackGround_3D", 0, 0},
      {"sprYQIziKuang_1", 0, 0},
      {"sprYQIziKuang_2", 0, 0},
      {"sprChessGrid_BeforeMove", 0, 0},
      {"sprChessGrid_AfterMove", 0, 0},
      {"sprChessGrid_Selected", 0, 0},
      {"sprGame_Ready", 0, 0},
      {"sprGame_OptionNotSet", 0, 0},
      {"sprRedOpFlash_Down", 0, 0},
      {"sprRedOpFlash_Up", 0, 0},
      {"sprBlackOpFlash_Down", 0, 0},
      {"sprBlackOpFlash_Up", 0, 0},
      {"sprListboxHightlight", 16, 128},
      {"curDefault", 0, 0},
      {"curChess_Select", 0, 0},
      {"curChess_Move", 0, 0},
      {"curChess_Kill", 0, 0},
      {"curChess_Disabled", 0, 0},
      {"curChessBoard", 0, 0},
  };
  // Two sides with seven pieces each give fourteen names such as "sprChess_Red_General".
  for (const char* side : {"Red_", "Black_"}) {
    for (const char* piece :
         {"General", "Chariot", "Steed", "Premier", "Guard", "Mortar", "Pawn"}) {
      sprites.push_back({std::string("sprChess_") + side + piece, 0, 0});
    }
  }
  // The width 14 has to agree with ClockNumber_Width in the ini.
  for (int d = 0; d < 10; ++d) sprites.push_back({"sprClockNumber_" + std::to_string(d), 14, 0});
  // Decoded textures by name, so that sprites sharing a texture decode it once. A std::map keeps
  // references to its elements valid while others are inserted, which is why the lambda can return
  // a reference that survives later lookups.
  std::map<std::string, Surface> pictures;
  auto picture = [&](const std::string& tex) -> const Surface& {
    auto it = pictures.find(tex);
    // A picture that failed to load is stored as an empty Surface too, so it is not tried again
    // and each user of it still sees Empty().
    if (it == pictures.end()) it = pictures.emplace(tex, Picture(tex)).first;
    return it->second;
  };
  for (const Named& n : sprites) {
    SCOPED_TRACE(n.name);
    const hge::SpriteDesc* s = script->FindSprite(n.name);
    ASSERT_NE(s, nullptr);
    const Surface& tex = picture(s->texture);
    ASSERT_FALSE(tex.Empty()) << s->texture;
    // A sprite may be a part of a larger texture, so its offset plus its size has to stay within
    // the picture.
    EXPECT_LE(s->x + s->w, tex.Width());
    EXPECT_LE(s->y + s->h, tex.Height());
    if (n.w) {
      EXPECT_EQ(s->w, n.w);
    }
    if (n.h) {
      EXPECT_EQ(s->h, n.h);
    }
  }
  struct Anim {
    const char* name;
    int frames;
  };
  for (const Anim& a : {Anim{"Anim_BeenChecked", 8}, Anim{"Anim_TakeChess", 8},
                        Anim{"Anim_Win", 10}, Anim{"Anim_Lose", 10}, Anim{"Anim_Draw", 10}}) {
    SCOPED_TRACE(a.name);
    const hge::AnimationDesc* s = script->FindAnimation(a.name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->frames, a.frames);
    const Surface& tex = picture(s->texture);
    ASSERT_FALSE(tex.Empty());
    // Frames run left to right and wrap: all of them must lie on the texture.
    int perRow = static_cast<int>(tex.Width() / s->w);
    // Must come before the next line, which divides by perRow; a frame wider than the texture
    // gives 0.
    ASSERT_GE(perRow, 1);
    // The bracket rounds the number of rows up. With 10 frames and 4 per row, (10 + 3) / 4 gives 3
    // rows, so the texture must be at least three frames high.
    EXPECT_LE(((a.frames + perRow - 1) / perRow) * s->h, tex.Height());
  }
  struct Tex {
    const char* name;
    int w, h;
  };
  // These are looked up as textures rather than through a sprite, so the whole picture must have
  // exactly this size.
  for (const Tex& t : {Tex{"txListboxHighlight", 16, 128}, Tex{"txListboxHighlight2", 16, 128},
                       Tex{"txDragUp", 14, 14}, Tex{"txDragDown", 14, 14},
                       Tex{"txDragCenter", 11, 77}, Tex{"txDrag", 14, 6}}) {
    const Surface& pic = picture(t.name);
    EXPECT_EQ(pic.Width(), t.w) << t.name;
    EXPECT_EQ(pic.Height(), t.h) << t.name;
  }
  // Every texture the script declares decodes (no dangling file names).
  for (const hge::TextureDesc& t : script->textures) {
    // Reaches textures that none of the names above lead to; those already decoded come from the
    // cache.
    EXPECT_FALSE(picture(t.name).Empty()) << t.name << " " << t.filename;
  }
}

// Nothing clears the screen before the board is drawn: both boards must be opaque, and
// their drawn grid must be where the scene puts the pieces.
TEST_F(Skin, BoardsAreOpaqueWithLinesThroughThePiecePoints) {
  ASSERT_TRUE(parsed) << parseError;
  // Plain sum of red, green and blue, from 0 for black to 765 for white. It is good enough to tell
  // a dark line from a light cell and is not a weighted brightness.
  auto luminance = [](uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF); };
  Surface flat = Picture(script->FindSprite("sprChessBoard_Background")->texture);
  Surface deep = Picture(script->FindSprite("sprChessBoard_3DBackground")->texture);
  for (const Surface* b : {&flat, &deep}) {
    ASSERT_EQ(b->Width(), 1024);
    int clear = 0;
    // Alpha is the top byte of a pixel. Counting the pixels that are not fully opaque gives one
    // failure with a total rather than one for each pixel.
    for (int i = 0; i < b->Width() * b->Height(); ++i) clear += (b->Pixels()[i] >> 24) != 0xFF;
    EXPECT_EQ(clear, 0);
  }
  float gx = ini->Ini_GetFloat("GENERAL", "Board_Grids_Offset_X", kMissing);
  float gy = ini->Ini_GetFloat("GENERAL", "Board_Grids_Offset_Y", kMissing);
  float cw = ini->Ini_GetFloat("GENERAL", "Board_Grid_Width", kMissing);
  float ch = ini->Ini_GetFloat("GENERAL", "Board_Grid_Height", kMissing);
  // A point of a row line is darker than the middle of the cell below-right of it.
  for (int r : {0, 3, 9}) {
    for (int c : {0, 4, 7}) {
      // Steps a quarter cell sideways from the crossing so that the sample lies on the row line
      // but clear of the column line. With the offsets 118 and 100 and cells of 50, row 3 and
      // column 4 give x = 118 + 200 + 12.5, cut to 330, and y = 250.
      int x = static_cast<int>(gx + c * cw + (c == 8 ? -cw / 4 : cw / 4)),
          y = static_cast<int>(gy + r * ch);
      // Same x, half a cell lower: 275 for row 3. Row 9 is the last line and has no cell below, so
      // it looks half a cell up, at 525 instead of 550.
      int mx = x, my = static_cast<int>(gy + (r == 9 ? r - 0.5f : r + 0.5f) * ch);
      // The line must be darker by more than 60 out of 765, so that slight shading or noise does
      // not count as a line. The margin is added to the dark side because the sums are unsigned
      // and a subtraction could wrap round.
      EXPECT_LT(luminance(flat.At(x, y)) + 60, luminance(flat.At(mx, my))) << r << "," << c;
    }
  }
  // The 3D view's fixed points (row 0 and row 9, a few columns) lie on its lines.
  const int pts[][2] = {{137, 127}, {318, 127}, {497, 127}, {112, 532},
                        {318, 532}, {522, 532}, {318, 332}};
  for (const auto& p : pts) {
    int x = p[0] + (p[0] < 400 ? 10 : -10);  // along the row line, towards the middle
    int lit = luminance(deep.At(x, p[1]));
    // Compares with a spot 18 px into the neighbouring cell: downwards from the top row, 127 to
    // 145, and upwards from the others, 532 to 514 and 332 to 314, so that the bottom row does not
    // leave the grid.
    int cell = luminance(deep.At(x, p[1] + (p[1] < 300 ? 18 : -18)));
    EXPECT_LT(lit + 60, cell) << p[0] << "," << p[1];
  }
}

TEST_F(Skin, PiecesAreDiscsAndDiffer) {
  ASSERT_TRUE(parsed) << parseError;
  // Collects the pixels of each piece. Identical pictures fall together in the set, so a size
  // below 14 means that at least two pieces look the same.
  std::set<std::vector<uint32_t>> distinct;
  for (const char* side : {"Red_", "Black_"}) {
    for (const char* piece :
         {"General", "Chariot", "Steed", "Premier", "Guard", "Mortar", "Pawn"}) {
      const hge::SpriteDesc* s = script->FindSprite(std::string("sprChess_") + side + piece);
      ASSERT_NE(s, nullptr);
      // The hot spot is the point of a sprite that lands on the drawing position; in the middle,
      // it centres the piece on its grid crossing.
      EXPECT_FLOAT_EQ(s->hotX, s->w / 2);
      EXPECT_FLOAT_EQ(s->hotY, s->h / 2);
      Surface tex = Picture(s->texture);
      int x0 = static_cast<int>(s->x), y0 = static_cast<int>(s->y), w = static_cast<int>(s->w);
      // Alpha 0 in the corner and full alpha 4 px below the middle of the top edge together tell a
      // disc from a filled square or an empty picture.
      EXPECT_EQ(tex.At(x0, y0) >> 24, 0u) << "corner is clear";
      EXPECT_EQ(tex.At(x0 + w / 2, y0 + 4) >> 24, 0xFFu) << "rim is solid";
      std::vector<uint32_t> pixels;
      // Copies just the sprite's own rectangle, row by row, so that pieces cut from one shared
      // texture are compared with each other and not as the whole sheet.
      for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < w; ++x) pixels.push_back(tex.At(x0 + x, y0 + y));
      }
      distinct.insert(pixels);
    }
  }
  EXPECT_EQ(distinct.size(), 14u) << "each piece shows its own name";
}

TEST_F(Skin, SoundsMusicAndFacesArePlayableFiles) {
  // These names have to match the ones Sounds() produces, letter for letter. They are UTF-8 here
  // and are turned into GBK before the lookup.
  const char* sounds[] = {"Begin.wav",    "男声将军.ogg", "女声将军.ogg", "除炮外其它子吃子时.ogg",
                          "子落地.ogg",   "select.wav",   "胜利.ogg",     "失败的声音.ogg",
                          "兵卒移动.ogg", "兵卒过河.ogg", "炮吃子.ogg",   "车移动.ogg",
                          "马移动.ogg",   "和棋.ogg",     "Music0.ogg",   "Music1.ogg",
                          "Music2.ogg"};
  for (const char* name : sounds) {
    // The client forms "%ssound\%s\%s" from the base directory, in GBK.
    std::string path = platform::text::Utf8ToGbk(std::string("sound\\Dravo\\") + name);
    std::string error;
    auto sample = hge::LoadEffectSample(*files, path, error);
    ASSERT_NE(sample, nullptr) << name << ": " << error;
    // Catches files that decode to next to nothing. The shortest effect, select.wav, is
    // synthesized as 80 ms.
    EXPECT_GT(sample->DurationMs(), 50u) << name;
    // The three music loops must last at least half a minute; Music() makes them about 46 to 48
    // seconds long.
    if (std::strncmp(name, "Music", 5) == 0) {
      EXPECT_GE(sample->DurationMs(), 30000u) << name;
    }
  }
  // A sample of the numbered faces, with the first and 99 among them. Their size has to agree with
  // Image_Width and Image_Height in the ini, both 48.
  for (int n : {0, 1, 57, 99}) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(files->Load("share\\face\\" + std::to_string(n) + ".bmp", bytes, error)) << error;
    Surface face;
    // Calls the BMP decoder directly, so a picture in another format under a .bmp name does not
    // pass.
    ASSERT_TRUE(platform::gfx::DecodeBmp(bytes, face, error)) << error;
    EXPECT_EQ(face.Width(), 48);
    EXPECT_EQ(face.Height(), 48);
  }
}

TEST_F(Skin, SettingsBillingAndConfigFiles) {
  // Both spellings the client uses reach the one settings file.
  for (const char* name : {"Skin\\Dravo\\Setup.ini", "skin\\Dravo\\setup.ini"}) {
    hge::IniStore setup(files->AppDir());
    setup.SetIniFile(name);
    // The default -1 is a value the file does not use, so a missing key cannot pass for a setting.
    // That matters most for ENABLE3DBOARD, whose expected value is 0.
    EXPECT_EQ(setup.Ini_GetInt("GAMESETUP", "ENABLESOUND", -1), 1) << name;
    EXPECT_EQ(setup.Ini_GetInt("GAMESETUP", "ENABLEMUSIC", -1), 1) << name;
    EXPECT_EQ(setup.Ini_GetInt("GAMESETUP", "ENABLE3DBOARD", -1), 0) << name;
    EXPECT_EQ(setup.Ini_GetInt("GAMESETUP", "FANGYAN", -1), 1) << name;
  }
  std::vector<uint8_t> billing;
  std::string error, utf8;
  ASSERT_TRUE(files->Load("Skin\\Dravo\\Billing.Dravo.dat", billing, error)) << error;
  // The strict conversion fails on bytes that are not valid GBK, so a text stored as UTF-8 by
  // mistake is likely to be caught here or by the search for the heading below.
  EXPECT_TRUE(platform::text::GbkToUtf8Strict(std::string(billing.begin(), billing.end()), utf8));
  EXPECT_NE(utf8.find("制作人员"), std::string::npos);
  hge::IniStore config(files->AppDir());
  config.SetIniFile("config.ini");
  std::string shop = config.Ini_GetString("URL", "ShopPage2", "");
  for (const char* placeholder : {"%GAMEENAME%", "%GAMETYPE%", "%SERVERID%"}) {
    // The address has further equals signs in its query, so finding %SERVERID% at its end also
    // shows that the ini store splits the line at the first one and keeps the rest.
    EXPECT_NE(shop.find(placeholder), std::string::npos) << placeholder;
  }
}

}  // namespace

// The text files of the dravo-kv2 skin: the skin ini (layout), the settings files and the
// producer text. Written as UTF-8 here and stored as GBK.
#include "tools/skingen/kv2_texts.h"

#include "platform/text/gbk.h"
#include "tools/skingen/kv2_layout.h"

namespace skingen::kv2 {

namespace {

// Keys whose names contain "Watch" repeat their playing twins: the watch view looks the same.
constexpr const char* kGeneral = R"(; Dravo skin layout: window pixels of the 1024 x 654 table.
[GENERAL]
DATA_FILE=Skin\Dravo\Dravo.dat
TitleBar_Rect=0,0,1024,30
TitleBar_Rect_2=0,0,0,0
TitleBar_Exclude_Rect=716,0,1024,30
Chess_Move_Time=0.3
ClockNumber_Width=14
ClockNumber_Height=20
ClockNumber_Splitter_Width=6
ClockNumber_Splitter_Height=20
Board_Offset_X=0
Board_Offset_Y=0
Board_self_BackGround_X=572
Board_self_BackGround_Y=210
Board_Opponent_BackGround_X=572
Board_Opponent_BackGround_Y=38
Board_self_Watch_X=572
Board_self_Watch_Y=210
Board_Opponent_Watch_X=572
Board_Opponent_Watch_Y=38
Board_System_BackGround_X=572
Board_System_BackGround_Y=148
Board_System_Watch_X=572
Board_System_Watch_Y=148
Board_DaPu_BackGround_X=572
Board_DaPu_BackGround_Y=320
Board_DaPu_Watch_X=572
Board_DaPu_Watch_Y=320
Chess_PingM_Offest_X=0
Chess_PingM_Offest_Y=0
Chess_D3_Offest_X=0
Chess_D3_Offest_Y=-3
Chess_Watch_Offest_X=0
Chess_Watch_Offest_Y=0
Board_Grids_Offset_X=118
Board_Grids_Offset_Y=100
Board_Grid_Width=50
Board_Grid_Height=50
CheckFlag_Offset_X=218
CheckFlag_Offset_Y=290
CheckFlag_Offset_X_3D=218
CheckFlag_Offset_Y_3D=275
CheckFlag_Offset_X_Watch=218
CheckFlag_Offset_Y_Watch=290
Result_Offset_X=168
Result_Offset_Y=255
Result_DisplayTime=3
GameTime_Offset_X=624
GameTime_Offset_Y=166
StepTime_Offset_X=756
StepTime_Offset_Y=166
LimitTime_Offset_X=888
LimitTime_Offset_Y=166
History_Offset_X=584
History_Offset_Y=344
History_Offset_X_Watch=584
History_Offset_Y_Watch=344
History_Size=16
History_Width=416
History_Height=128
SelfReady_Offset_X=278
SelfReady_Offset_Y=430
OpponentReady_Offset_X=278
OpponentReady_Offset_Y=190
SelfReady_Watch_X=278
SelfReady_Watch_Y=430
OpponentReady_Watch_X=278
OpponentReady_Watch_Y=190
OptionNotSet_Offset_X=238
OptionNotSet_Offset_Y=250
GameTime_Offset_X_Watch=624
GameTime_Offset_Y_Watch=166
StepTime_Offset_X_Watch=756
StepTime_Offset_Y_Watch=166
LimitTime_Offset_X_Watch=888
LimitTime_Offset_Y_Watch=166
CurrSteps_Offset=950,326
CurrSteps_Offset_Watch=950,326
CurrSteps_Format=第%d步
ChatInput_Rect=576,630,940,642
ChatInput_Rect_Watch=576,630,940,642
SystemInput_Rect=572,510,1012,620
SystemInput_Rect_Watch=572,510,1012,620
SystemInput_nShow=6

[USERS]
Image_Width=48
Image_Height=48
)";

// The player keys of one side (offsets of the own side; the opponent's are 172 px higher).
struct PlayerKey {
  const char* key;  // after "Self_" / "Opponent_"
  // Window pixels for the player's own side, as the opponent's y is derived in SkinIni; x is the
  // same for both.
  int x, y;
};
// Each entry becomes eight ini keys: two axes, two sides, playing and watch view. The seven
// entries thus give the 56 player keys the skin test looks for.
constexpr PlayerKey kPlayerKeys[] = {
    {"Image_Offset", 584, 222},    {"Flash_Offset", 584, 276},     {"GameTime_Offset", 920, 222},
    {"StepTime_Offset", 920, 248}, {"LimitTime_Offset", 920, 274}, {"NickName_Offset", 644, 222},
    {"Grade_Offset", 644, 238},
};
// The distance between the two player panels. The panel and score positions in the fixed texts are
// typed out and do not follow it, for example 254 - 172 = 82 for the score, so a change of layout
// has to be made there as well.
constexpr int kOpponentShift = kSelfY - kOpponentY;

// Continues the USERS section that kGeneral leaves open and then opens CONTROLS, so anything meant
// for USERS has to be appended before this text and the button lines after it.
constexpr const char* kUsersTail = R"(Self_Score_Offset=644,254
Opponent_Score_Offset=644,82
Self_Score_Offset_Watch=644,254
Opponent_Score_Offset_Watch=644,82
Image_1=share\face\0.bmp
Image_2=share\face\1.bmp
NickName_1=玩家
NickName_2=对手
Grade_1=
Grade_2=

[CONTROLS]
ChangeSkin_Watch_X_=720
ChangeSkin_Watch_Y_=4
GR_SelfFlag_Offset=30,100
GR_SelfName_Offset=80,100
GR_SelfScore_Offset=290,100
GR_OpponentFlag_Offset=30,70
GR_OpponentName_Offset=80,70
GR_OpponentScore_Offset=290,70
)";

// These have to be names found in Buttons(), because FindButton answers an unknown name with the
// first button and its position.
const char* kStepButtons[] = {"StepFirst", "StepPrePage", "StepNextPage", "StepLast"};

// Linear search by exact name. The fallback to the first entry needs a list that is not empty.
const Button& FindButton(const std::string& name) {
  for (const Button& b : Buttons()) {
    if (name == b.name) return b;
  }
  return Buttons().front();
}

}  // namespace

// Puts the ini together in section order: the fixed GENERAL text, which ends inside USERS, the
// generated player and step keys, the tail that opens CONTROLS, the buttons, and finally DIALOGS.
// A line belongs to the section opened last, so moving a block puts its keys in the wrong section.
std::string SkinIni() {
  std::string ini = kGeneral;
  auto line = [&ini](const std::string& key, const std::string& value) {
    ini += key + "=" + value + "\n";
  };
  // The view suffix goes behind the axis, giving names such as "Opponent_Image_Offset_Y_Watch".
  // That key gets 222 - 172 = 50 in both views, as the watch view repeats the playing one.
  for (const char* watch : {"", "_Watch"}) {
    for (const char* side : {"Self_", "Opponent_"}) {
      int shift = std::string(side) == "Self_" ? 0 : kOpponentShift;
      for (const PlayerKey& k : kPlayerKeys) {
        line(std::string(side) + k.key + "_X" + watch, std::to_string(k.x));
        line(std::string(side) + k.key + "_Y" + watch, std::to_string(k.y - shift));
      }
    }
  }
  // The watch view takes the step buttons from the same place as the playing view, so moving a
  // button in the layout moves both.
  for (const char* step : kStepButtons) {
    const Button& b = FindButton(step);
    line(std::string(step) + "_Watch_X", std::to_string(b.x));
    line(std::string(step) + "_Watch_Y", std::to_string(b.y));
  }
  ini += kUsersTail;
  for (const Button& b : Buttons()) {
    // The sprite name is "btn" plus the button's name, so the resource script has to declare, for
    // instance, btnRepent for Repent.
    line(std::string(b.name) + "_Sprite", std::string("btn") + b.name);
    line(std::string(b.name) + "_Offset_X", std::to_string(b.x));
    line(std::string(b.name) + "_Offset_Y", std::to_string(b.y));
    // Push buttons get neither key, so a reader's default applies to them. For the other kinds
    // both are written, the starting state included.
    if (b.kind != ButtonKind::Push) {
      line(std::string(b.name) + "_Trigger_Mode", "1");
      line(std::string(b.name) + "_Checked", std::to_string(b.checked));
    }
  }
  ini += "\n[DIALOGS]\n";
  for (const Dialog& d : Dialogs()) {
    line(std::string(d.name) + "_Offset_X", std::to_string(DialogX(d)));
    line(std::string(d.name) + "_Offset_Y", std::to_string(DialogY(d)));
  }
  // Converted once at the end, so that everything above can be joined as UTF-8. Converting the
  // parts and then the whole would spoil the Chinese text.
  return platform::text::Utf8ToGbk(ini);
}

// Pure ASCII, which is the same in GBK, so no conversion is needed; a Chinese value added here
// would need one.
std::string SetupIni() {
  return "[GAMESETUP]\r\nENABLESOUND=1\r\nENABLEMUSIC=1\r\nENABLE3DBOARD=0\r\nENABLEWATCH=1\r\n"
         "FANGYAN=1\r\n";
}

std::string ConfigIni() {
  // The placeholders between percent signs are stored as they stand, to be filled in by whoever
  // reads the address, so they must not be expanded here.
  return "[URL]\r\nShopPage2=http://localhost/"
         "shop?game=%GAMEENAME%&type=%GAMETYPE%&server=%SERVERID%"
         "\r\n";
}

std::string BillingText() {
  // Stored as GBK like the skin ini; the skin test converts it back strictly and looks for the
  // producer heading.
  return platform::text::Utf8ToGbk(
      "中国象棋\r\n\r\n"
      "制作人员\r\n"
      "程序：Dravo 客户端项目组\r\n"
      "美术：由程序生成的棋盘、棋子与界面\r\n"
      "音效：由程序合成的音效与音乐\r\n\r\n"
      "感谢您的支持！\r\n");
}

}  // namespace skingen::kv2

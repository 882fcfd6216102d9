/*
 * Fills one constant table per build with the positions, buttons, picture files, box texts and
 * switches that the shared window code reads. WndTablesOf builds both tables on its first call.
 * MakeHall and MakePellum each start from a zeroed table, point its spans at the arrays here, copy
 * in a normal and a small layout, then set boxes and flags. A field that a build leaves alone
 * therefore reads as zero, not garbage. SheetColumn uses none of this and turns a piece type into
 * a column of the piece sheet.
 */
#include "hallclient/WndDravoGame/wnd_tables.h"

namespace hallclient::wnd {

namespace {

// --- dravo-hall -----------------------------------------------------------------------

constexpr ButtonSpec kHallButtons[] = {
    {100, "开始", "btn_ks.zpc", {{180, 644}, {173, 498}}},
    {101, "求和", "btn_qh.zpc", {{294, 644}, {255, 498}}},
    {102, "认输", "btn_rs.zpc", {{408, 644}, {337, 498}}},
    {103, "悔棋", "btn_hq.zpc", {{522, 644}, {419, 498}}},
    {104, "打谱", "btn_DP.zpc", {{636, 644}, {502, 498}}},
    {106, "棋谱读取", "btn_pu_load.zpc", {{755, 598}, {621, 466}}},
    {107, "棋谱保存", "btn_pu_save.zpc", {{803, 598}, {669, 466}}},
    {108, "棋谱跳到最开始", "btn_pu_begin.zpc", {{859, 602}, {601, 502}}},
    {109, "棋谱向前一步", "btn_pu_before.zpc", {{887, 602}, {629, 502}}},
    {110, "棋谱运行", "btn_pu_run.zpc", {{915, 602}, {657, 502}}},
    {111, "棋谱向后一步", "btn_pu_next.zpc", {{943, 602}, {685, 502}}},
    {112, "棋谱跳到最后", "btn_pu_end.zpc", {{971, 602}, {713, 502}}},
};

// The loader is stated row by row and does not follow from the file extension: Chess.tga is listed
// with Tga, Chess800.tga with Load. ChessLogo, Begin and Time have a row for index 0 alone, so
// there is no separate small picture to look up for them.
constexpr ResourceSpec kHallResources[] = {
    {Slot::Chess, 0, Loader::Tga, "Dravo\\Data\\OTHER\\Chess.tga", "m_sprChess[0] != NULL"},
    {Slot::Chess, 1, Loader::Load, "Dravo\\Data\\back\\Chess800.tga", "m_sprChess[1] != NULL"},
    {Slot::ChessBack, 0, Loader::Load, "Dravo\\Data\\BACK\\chess_back.zpc", "m_sprChessBack[0] != NULL"},
    {Slot::ChessBack, 1, Loader::Load, "Dravo\\Data\\BACK\\chess_back_800.zpc", "m_sprChessBack[1] != NULL"},
    {Slot::ChessLogo, 0, Loader::Load, "Dravo\\Data\\OTHER\\chess_logo.zpc", "m_sprChessLogo != NULL"},
    {Slot::RedIcon, 0, Loader::Tga, "Dravo\\Data\\OTHER\\redicon.tga", "m_RedIcon[0] != NULL"},
    {Slot::BlackIcon, 0, Loader::Tga, "Dravo\\Data\\OTHER\\blackicon.tga", "m_BlackIcon[0] != NULL"},
    {Slot::RedIcon, 1, Loader::Tga, "Dravo\\Data\\back\\redicon800.tga", "m_RedIcon[1] != NULL"},
    {Slot::BlackIcon, 1, Loader::Tga, "Dravo\\Data\\back\\blackicon800.tga", "m_BlackIcon[1] != NULL"},
    {Slot::Begin, 0, Loader::Load, "Dravo\\Data\\OTHER\\begin.zpc", "m_sprBegin != NULL"},
    {Slot::Time, 0, Loader::Load, "Dravo\\Data\\OTHER\\time.zpc", "m_sprTime != NULL"},
    {Slot::ChessPoint, 0, Loader::Tga, "Dravo\\Data\\OTHER\\chess_p.tga", "m_sprChessPoint[0] != NULL"},
    {Slot::ChessPoint, 1, Loader::Tga, "Dravo\\Data\\back\\frame800.tga", "m_sprChessPoint[1] != NULL"},
    {Slot::Check, 0, Loader::Load, "Dravo\\Data\\OTHER\\check.zpc", "m_sprCheck[0] != NULL"},
    {Slot::Check, 1, Loader::Load, "Dravo\\Data\\back\\jiangjun.zpc", "m_sprCheck[1] != NULL"},
};

// The dravo-pellum fields (pu, ready, clockA to clockD, secondsOffset, checkAnim) stay zero here,
// so code that reads them for this build gets position 0, 0.
Layout HallNormal() {
  Layout l{};
  l.back = {0, 4};
  l.origin = {186, 46};
  // A cell's corner is origin + index * step: column 8, row 9 starts at 186 + 8 * 57 = 642 and 46
  // + 9 * 57 = 559.
  l.step = {57, 57};
  l.cell = {55, 57};
  l.turnMark[kOwn] = {97, 425};
  l.turnMark[kOpp] = {97, 93};
  // The list ends at y 39 + 542 = 581, above the record buttons, which start at y 598 in this
  // layout; growing it downwards by more than 17 pixels runs into them.
  l.listBox = {748, 39, 251, 542};
  l.check = {397, 304};
  l.picture[kOwn] = {26, 407};
  l.picture[kOpp] = {26, 76};
  l.pictureExtra[0] = 41, l.pictureExtra[1] = 33, l.pictureExtra[2] = 57, l.pictureExtra[3] = 80;
  l.name[kOwn] = {61, 327};
  l.name[kOpp] = {61, 175};
  l.clockX = 61;
  // Used, step left and read left, in that order, 16 pixels apart; the own name at y 327 sits one
  // such line above the first.
  l.clockY[kOwn][0] = 343, l.clockY[kOwn][1] = 359, l.clockY[kOwn][2] = 375;
  l.clockY[kOpp][0] = 193, l.clockY[kOpp][1] = 209, l.clockY[kOpp][2] = 225;
  l.settingsY[0] = 260, l.settingsY[1] = 276, l.settingsY[2] = 292;
  return l;
}

// The board is scaled by its own numbers, not by a factor applied to HallNormal, so a change there
// has to be carried over by hand. Column 8, row 9 starts at 169 + 8 * 43 = 513 and 43 + 9 * 43 =
// 430.
Layout HallSmall() {
  Layout l{};
  l.back = {0, 4};
  l.origin = {169, 43};
  l.step = {43, 43};
  // A piece is 44 high on a step of 43, so pieces placed at the corners of neighbouring rows share
  // one pixel line.
  l.cell = {42, 44};
  l.turnMark[kOwn] = {91, 398};
  l.turnMark[kOpp] = {91, 94};
  l.listBox = {572, 42, 193, 380};
  l.check = {318, 230};
  l.picture[kOwn] = {15, 386};
  l.picture[kOpp] = {15, 77};
  l.pictureExtra[0] = 46, l.pictureExtra[1] = 35, l.pictureExtra[2] = 46, l.pictureExtra[3] = 64;
  l.name[kOwn] = {61, 309};
  l.name[kOpp] = {61, 167};
  l.clockX = 61;
  l.clockY[kOwn][0] = 325, l.clockY[kOwn][1] = 341, l.clockY[kOwn][2] = 357;
  l.clockY[kOpp][0] = 185, l.clockY[kOpp][1] = 201, l.clockY[kOpp][2] = 217;
  l.settingsY[0] = 247, l.settingsY[1] = 263, l.settingsY[2] = 279;
  return l;
}

// --- dravo-pellum ---------------------------------------------------------------------

constexpr ButtonSpec kPellumButtons[] = {
    {100, "开始", "btn_ks.zpc", {{176, 634}, {27, 483}}},
    {101, "求和", "btn_qh.zpc", {{281, 634}, {120, 483}}},
    {102, "认输", "btn_rs.zpc", {{386, 634}, {213, 483}}},
    {103, "悔棋", "btn_hq.zpc", {{491, 634}, {306, 483}}},
    {113, "道具", "btn_prop.zpc", {{596, 634}, {399, 483}}},
    {106, "棋谱读取", "btn_pu_load.zpc", {{748, 44}, {528, 38}}},
    {107, "棋谱保存", "btn_pu_save.zpc", {{789, 44}, {569, 38}}},
    {108, "棋谱跳到最开始", "btn_pu_begin.zpc", {{829, 44}, {609, 38}}},
    {109, "棋谱向前一步", "btn_pu_before.zpc", {{863, 44}, {643, 38}}},
    {110, "棋谱运行", "btn_pu_run.zpc", {{897, 44}, {677, 38}}},
    {111, "棋谱向后一步", "btn_pu_next.zpc", {{931, 44}, {711, 38}}},
    {112, "棋谱跳到最后", "btn_pu_end.zpc", {{965, 44}, {745, 38}}},
};

// For Dead the index is the animation frame, 0 to 2, while for the paired pictures it is the
// layout. StepPellumFades walks exactly these three frames, so adding one here needs its arrays
// and loop to grow too.
constexpr ResourceSpec kPellumResources[] = {
    {Slot::Chess, 0, Loader::Load, "Dravo\\Data\\OTHER\\Chess.zpc", "m_sprChess[0] != NULL"},
    {Slot::Chess, 1, Loader::Load, "Dravo\\Data\\OTHER\\Chess_800.zpc", "m_sprChess[1] != NULL"},
    {Slot::ChessBack, 0, Loader::Load, "Dravo\\Data\\BACK\\chess_back.zpc", "m_sprChessBack[0] != NULL"},
    {Slot::ChessBack, 1, Loader::Load, "Dravo\\Data\\BACK\\chess_back_800.zpc", "m_sprChessBack[1] != NULL"},
    {Slot::ChessLogo, 0, Loader::Load, "Dravo\\Data\\OTHER\\chess_logo.zpc", "m_sprChessLogo != NULL"},
    {Slot::Pu, 0, Loader::Load, "Dravo\\Data\\BACK\\pu.zpc", "m_sprPu[0] != NULL"},
    {Slot::Pu, 1, Loader::Load, "Dravo\\Data\\BACK\\pu_800.zpc", "m_sprPu[1] != NULL"},
    {Slot::Begin, 0, Loader::Load, "Dravo\\Data\\OTHER\\begin.zpc", "m_sprBegin != NULL"},
    {Slot::Time, 0, Loader::Load, "Dravo\\Data\\OTHER\\time.zpc", "m_sprTime != NULL"},
    {Slot::ChessPoint, 0, Loader::Load, "Dravo\\Data\\OTHER\\chess_p.zpc", "m_sprChessPoint[0] != NULL"},
    {Slot::ChessPoint, 1, Loader::Load, "Dravo\\Data\\OTHER\\chess_p_800.zpc", "m_sprChessPoint[1] != NULL"},
    {Slot::Check, 0, Loader::Load, "Dravo\\Data\\OTHER\\check.zpc", "m_sprCheck != NULL"},
    {Slot::Dead, 0, Loader::Load, "Dravo\\Data\\OTHER\\dead_1.zpc", "m_sprDead[0] != NULL"},
    {Slot::Dead, 1, Loader::Load, "Dravo\\Data\\OTHER\\dead_2.zpc", "m_sprDead[1] != NULL"},
    {Slot::Dead, 2, Loader::Load, "Dravo\\Data\\OTHER\\dead_3.zpc", "m_sprDead[2] != NULL"},
};

// Steps differ across and down here: column 8, row 9 starts at 179 + 8 * 58 = 643 and 25 + 9 * 54
// = 511. The hall's clockX, clockY and settingsY stay zero.
Layout PellumNormal() {
  Layout l{};
  l.back = {12, 11};
  l.origin = {179, 25};
  l.step = {58, 54};
  l.cell = {56, 50};
  l.turnMark[kOwn] = {107, 425};
  l.turnMark[kOpp] = {107, 93};
  l.pu = {746, 20};
  // Unlike its neighbours this box is not shifted by the panel origin. Its top at 67 leaves room
  // for the record buttons at y 44, and its bottom is 67 + 514 = 581.
  l.listBox = {748, 67, 251, 514};
  l.check = {12, 250};
  l.ready[kOwn] = {31, 361};
  l.ready[kOpp] = {31, 219};
  l.name[kOwn] = {16, 547};
  l.name[kOpp] = {16, 47};
  l.picture[kOwn] = {26, 407};
  l.picture[kOpp] = {26, 76};
  // These are edges, not a size: 82 - 25 = 57 wide and 90 - 10 = 80 high, the same 57 and 80 that
  // HallNormal holds in its last two values. The two builds' arrays cannot be swapped.
  l.pictureExtra[0] = 25, l.pictureExtra[1] = 10, l.pictureExtra[2] = 82, l.pictureExtra[3] = 90;
  // A and C belong to the own side, B and D to the opponent; each game clock (C, D) stands 18
  // pixels above its step clock (A, B).
  l.clockA = {70, 524};
  l.clockB = {70, 193};
  l.clockC = {70, 506};
  l.clockD = {70, 175};
  l.secondsOffset = 39;
  l.checkAnim = {236, 25};
  return l;
}

// Column 8, row 9 starts at 115 + 8 * 42 = 451 and 36 + 9 * 39 = 387. The picture edges span 46 by
// 64, and the clock lines are 14 pixels apart instead of 18.
Layout PellumSmall() {
  Layout l{};
  l.back = {0, 0};
  l.origin = {115, 36};
  l.step = {42, 39};
  l.cell = {40, 36};
  l.turnMark[kOwn] = {63, 336};
  l.turnMark[kOpp] = {63, 61};
  l.pu = {526, 14};
  l.listBox = {528, 61, 251, 415};
  l.check = {6, 185};
  l.ready[kOwn] = {6, 280};
  l.ready[kOpp] = {6, 165};
  l.name[kOwn] = {9, 438};
  l.name[kOpp] = {9, 27};
  l.picture[kOwn] = {15, 325};
  l.picture[kOpp] = {15, 51};
  l.pictureExtra[0] = 25, l.pictureExtra[1] = 10, l.pictureExtra[2] = 71, l.pictureExtra[3] = 74;
  l.clockA = {57, 420};
  l.clockB = {57, 145};
  l.clockC = {57, 406};
  l.clockD = {57, 131};
  l.secondsOffset = 24;
  l.checkAnim = {101, 0};
  return l;
}

// MakePellum gives this entry to four boxes. Its text and title are valid pointers, so a null
// check does not tell it from the other boxes.
constexpr BoxSpec kNone{BoxVia::TimeBox, "", "", 10, 0, 1};

WndTables MakeHall() {
  WndTables t{};
  t.build = Build::Hall;
  t.flavour = &kHallFlavour;
  t.notifyMsg = 0x4D5;
  t.listBoxId = 120;
  // The span only views the array, so the array must keep static storage; a local one would leave
  // the table pointing at dead memory.
  t.buttons = kHallButtons;
  t.layout[kLayoutNormal] = HallNormal();
  t.layout[kLayoutSmall] = HallSmall();
  t.resources = kHallResources;
  t.cursorFile = "Dravo\\Data\\BACK\\mouse.cur";
  t.backText = nullptr;
  Boxes& b = t.boxes;
  b.seatSwapAsk = {BoxVia::HallBox, "用户请求交换座位！", "象棋", 10, 18, 2};
  b.seatSwapRefused = {BoxVia::HallBox, "用户不同意交换座位！", "象棋", 10, 17, 1};
  b.seatSwapAgreed = {BoxVia::HallBox, "用户同意交换座位！", "象棋", 10, 17, 1};
  b.askDraw = {BoxVia::HallBox, "您确定要求和吗？", "求和", 10, 18, 2};
  b.askResign = {BoxVia::HallBox, "您确定要认输吗？", "投降", 10, 18, 2};
  b.askUndo = {BoxVia::HallBox, "您确定要悔棋吗？", "悔棋", 10, 18, 2};
  b.saveRecord = {BoxVia::HallBox, "是否保存棋谱？", "棋谱保存", 10, 18, 2};
  b.facing = {BoxVia::Zid, "对将,是否继续?", "象棋", 10, 18, 2};
  // The first 18 is the time in seconds, the second the button set; they are equal by value but
  // independent.
  b.ruleWarning = {BoxVia::Zid, "", "象棋", 18, 18, 2};
  // The text is a format with one %s, so it must go through formatting with exactly one string
  // argument before it is shown.
  b.noMoney = {BoxVia::HallBox, "您的%s不够,请退出游戏", "提示", 20, 17, 1};
  b.dismissed = {BoxVia::HallBox, "玩家取消象棋棋局设置，游戏结束", "象棋", 3, 17, 1};
  b.request = {BoxVia::Zid, "", "象棋", 10, 0x12, 2};
  b.refused = {BoxVia::Zid, "", "象棋", 10, 0x11, 1};
  b.recordFailed = {BoxVia::HallBox, "", "棋谱", 10, 17, 1};
  t.soundSwitch = true;
  t.clickGatesUndoAndNego = true;
  t.facingQuestion = true;
  t.hasPanel = false;
  t.turnedWhenIdle = true;
  t.selectionPulses = false;
  // OnTimer adds 10 to the blink value per tick, modulo 255, so at 20 ms one sweep takes about 26
  // ticks, roughly half a second.
  t.timer10Ms = 20;
  t.timer10FromCreate = false;
  return t;
}

WndTables MakePellum() {
  WndTables t{};
  t.build = Build::Pellum;
  t.flavour = &kPellumFlavour;
  t.notifyMsg = 0x414;
  t.listBoxId = 1020;
  t.buttons = kPellumButtons;
  t.layout[kLayoutNormal] = PellumNormal();
  t.layout[kLayoutSmall] = PellumSmall();
  t.resources = kPellumResources;
  t.cursorFile = nullptr;
  t.backText = "Dravo\\Data\\BACK\\back.txt";
  Boxes& b = t.boxes;
  b.seatSwapAsk = {BoxVia::TimeBox, "用户请求交换座位.", "", 10, 2, 1};
  b.seatSwapRefused = {BoxVia::TimeBox, "用户不同意交换座位.", "", 10, 0, 1};
  b.seatSwapAgreed = {BoxVia::TimeBox, "用户同意交换座位.", "", 10, 0, 1};
  b.askDraw = {BoxVia::TimeBox, "您确定要求和吗？", "", 10, 2, 1};
  b.askResign = {BoxVia::TimeBox, "您确定要认输吗？", "", 10, 2, 1};
  b.askUndo = {BoxVia::TimeBox, "您确定要悔棋吗？", "", 10, 2, 1};
  b.saveRecord = {BoxVia::TimeBox, "是否保存棋谱？", "", 10, 2, 1};
  b.facing = kNone;
  b.ruleWarning = kNone;
  b.noMoney = kNone;
  b.dismissed = kNone;
  b.request = {BoxVia::TimeBox, "", "", 10, 2, 1};
  b.refused = {BoxVia::TimeBox, "", "", 10, 0, 1};
  b.recordFailed = {BoxVia::TimeBox, "", "", 10, 0, 1};
  t.soundSwitch = false;
  t.clickGatesUndoAndNego = false;
  t.facingQuestion = false;
  t.hasPanel = true;
  t.turnedWhenIdle = false;
  t.selectionPulses = true;
  // Sets the pace of the pulse and the fades, which move per tick: from 63 to 239 in steps of 16
  // is 11 ticks, about 1.1 seconds. The play clock does not depend on it, since TickPlayClock
  // counts seconds from timeGetTime.
  t.timer10Ms = 100;
  t.timer10FromCreate = true;
  return t;
}

}  // namespace

// Function-level statics are built once, even with several threads calling, and the reference
// stays valid until the program exits. A build value other than Pellum gets the hall's table.
const WndTables& WndTablesOf(Build build) {
  static const WndTables hall = MakeHall();
  static const WndTables pellum = MakePellum();
  return build == Build::Pellum ? pellum : hall;
}

// The mask lets a black type arrive as a signed byte: -15 & 0xFF is 0xF1, column 13. Each black
// column is the red one plus 7, as 0x01 gives 6 and 0xF1 gives 13. Bits above the low byte are
// ignored, and callers must check for -1 before using the result as an offset.
int SheetColumn(int type) {
  switch (type & 0xFF) {
    case 0x01: return 6;
    case 0x02: return 2;
    case 0x03: return 0;
    case 0x04: return 1;
    case 0x05: return 5;
    case 0x06: return 4;
    case 0x07: return 3;
    case 0xF1: return 13;
    case 0xF2: return 9;
    case 0xF3: return 7;
    case 0xF4: return 8;
    case 0xF5: return 12;
    case 0xF6: return 11;
    case 0xF7: return 10;
    default: return -1;
  }
}

}  // namespace hallclient::wnd

// What differs between the game windows of dravo-hall and dravo-pellum, as tables: the two
// layouts (normal and small), the buttons with their captions and sheets, the pictures the
// window loads, the sounds, the boxes it shows and how its input and drawing behave. The
// window's code is one; each build reads its own table (WndTablesOf).
#pragma once

#include <cstdint>
#include <span>

#include "hallclient/Common/flavour.h"

namespace hallclient::wnd {

struct Pt {
  int x, y;
};
struct Box {
  int x, y, w, h;
};

constexpr int kLayoutNormal = 0;
constexpr int kLayoutSmall = 1;
constexpr int kOwn = 0;  // index of the own side's entry in a pair
constexpr int kOpp = 1;

// One layout: positions in client pixels (dravo-pellum: relative to the host's panel origin).
struct Layout {
  Pt back;           // the board picture
  Pt origin;         // top-left of screen cell (0, 0)
  Pt step;           // from one cell to the next
  Pt cell;           // one piece in the piece sheet
  Pt turnMark[2];    // side-to-move icon or marker, own and opponent
  Box listBox;       // the move list (not moved by the panel origin)
  Pt check;          // the check banner
  Pt picture[2];     // the players' pictures
  int pictureExtra[4];  // dravo-hall: the four values DrawUser takes; dravo-pellum: l, t, r, b
  Pt name[2];
  // dravo-hall: the clock lines (x, then used / step left / read left y), own, opponent and
  // the settings (game, step, read).
  int clockX;
  int clockY[2][3];
  int settingsY[3];
  // dravo-pellum.
  Pt pu;
  Pt ready[2];
  Pt clockA, clockB, clockC, clockD;  // own step, opp step, own game, opp game left
  int secondsOffset;
  Pt checkAnim;
};

struct ButtonSpec {
  int id;
  const char* caption;  // UTF-8 (the window converts to GBK)
  const char* sheet;    // under "Dravo\Data\BTN\"
  Pt at[2];             // normal, small
};

enum class Slot : uint8_t { Chess, ChessBack, ChessLogo, RedIcon, BlackIcon, Begin, Time, ChessPoint, Check, Pu, Dead };
enum class Loader : uint8_t { Load, Tga };
struct ResourceSpec {
  Slot slot;
  int index;  // layout (or dead frame) the sprite belongs to
  Loader loader;
  const char* path;
  const char* assertText;  // what a failure names
};

// A box the window shows: dravo-hall through CWndGame::BBMessage (number, button set 17 or
// 18, default button) or ZID::BBMessage (colour 0xD510D, seconds, set, default); dravo-pellum
// through GameCreator_Normal::MessageBox_Time (set 2 or 0, seconds).
enum class BoxVia : uint8_t { HallBox, Zid, TimeBox };
struct BoxSpec {
  BoxVia via;
  const char* text;   // UTF-8; a format for a few (names filled in)
  const char* title;  // UTF-8 (dravo-hall only)
  int number;         // CWndGame::BBMessage's number / ZID's seconds / MessageBox_Time's seconds
  int buttons;        // 17/18 (0x11/0x12); MessageBox_Time 0 or 2
  int defaultButton;
};

// The boxes a window shows, by what they ask.
struct Boxes {
  BoxSpec seatSwapAsk, seatSwapRefused, seatSwapAgreed;
  BoxSpec askDraw, askResign, askUndo;
  BoxSpec saveRecord;   // after a game
  BoxSpec facing;       // a move that leaves the kings facing
  BoxSpec ruleWarning;  // the server's judgement (text by kind)
  BoxSpec noMoney;
  BoxSpec dismissed;    // the time rules were not agreed
  BoxSpec request, refused;  // the opponent's draw or undo request, its refusal of ours
  BoxSpec recordFailed;      // a record that could not be saved or read
};

struct WndTables {
  Build build;
  const Flavour* flavour;
  uint32_t notifyMsg;  // 0x4D5 / 0x414
  int listBoxId;       // 120 / 1020
  std::span<const ButtonSpec> buttons;
  Layout layout[2];
  std::span<const ResourceSpec> resources;
  const char* cursorFile;  // null: none
  const char* backText;    // dravo-pellum's back panel description (null: none)
  Boxes boxes;
  // Behaviour.
  bool soundSwitch;         // sounds only while the settings' sound switch is on (PlaySoundW)
  bool clickGatesUndoAndNego;  // clicks wait for the settled rules and an undo exchange
  bool facingQuestion;      // a move leaving the kings facing is asked first
  bool hasPanel;            // positions count from the host's panel origin (the hit test too)
  bool turnedWhenIdle;      // not playing, the board shows the module's state turned
  bool selectionPulses;     // the selected piece fades in and out (else blinks)
  int timer10Ms;            // 20 / 100
  bool timer10FromCreate;   // timer 10 runs from OnCreate (else from the settled rules)
};

const WndTables& WndTablesOf(Build build);

// The piece sheet column of a piece type number (1-7 red, 0xF1-0xF7 black); -1 for no piece.
int SheetColumn(int type);

}  // namespace hallclient::wnd

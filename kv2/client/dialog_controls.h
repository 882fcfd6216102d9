// The skinned buttons of every window: the control table (group, command id, control name)
// and the two operations that make a group's buttons from the skin. A button's keys live in
// section CONTROLS, named after the control: "<name>_Sprite" (the sprite whose texture and
// rectangle give the button), "<name>_Offset_X" / "_Offset_Y" (from the window's position),
// "<name>_Trigger_Mode" (1: a check box) and "<name>_Checked" (1: starts pressed). A name
// used in two groups shares one set of keys.
#pragma once

#include "engines/hge/hge.h"

class CSkinWindow;

// Control groups: which window a row's button belongs to.
enum ControlGroup : int {
  GROUP_BOARD = 0,
  GROUP_RESULT = 2,
  GROUP_RESIGN = 3,
  GROUP_DRAW = 4,
  GROUP_ASK_DRAW = 5,
  GROUP_DISAGREE_DRAW = 6,
  GROUP_ASK_REPENT = 7,
  GROUP_DISAGREE_REPENT = 8,
  GROUP_ASK_GAME_TYPE = 10,
  GROUP_GAME_TYPE_NOTICE = 11,
  GROUP_NO_WINDOW = 12,
  GROUP_SYSTEM_OPTION = 13,
};

struct ControlRow {
  int group;
  int id;  // the command the button fires
  const char* name;
};
constexpr int kControlRowCount = 41;
// The rows in table order (the order a group's buttons are made in).
const ControlRow* ControlTable();

// Makes the group's buttons in table order and adds them to the window's GUI. Stops at the
// first row whose sprite or offsets are missing (the buttons made before it stay; the key is
// logged) and answers false; false at once without window, engine or resources. A dialog
// that cannot be closed by Esc and is left without any button becomes closable, so the table
// is never stuck behind it.
bool CreateDialogControls(CSkinWindow* window, int group);
// Re-makes the group's buttons of that command with `texture`: the old one is removed from the
// GUI, the skin sprite takes the texture (the named sprite keeps it from then on) and the new
// button is cut from it. A window without the button gets it all the same.
bool ReplaceDialogControl(CSkinWindow* window, int group, int id, HTEXTURE texture);
// Repent, Draw, Resign and ViewHistory (3-6) of the board's group with the textures of the flat
// or the 3D view ("txRepentButtons" ... or "txRepentButtons_3D" ...).
void ReplaceViewButtons(CSkinWindow* window, bool threeD);

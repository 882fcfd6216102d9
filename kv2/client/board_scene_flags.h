// The board scene's state word. The message handlers, the seat refresh, the dialogs and the
// commands set and test the same bits; LoadSetup writes the word whole (0 plus the three
// setting bits), so every other bit ends there.
#pragma once

#include <cstdint>

enum : uint32_t {
  SCENE_MOVE_ANIMATING = 0x1,       // a move is animating; board input ignored
  SCENE_ASKING_GAME_TYPE = 0x2,     // the game-type question is open; hides Start
  SCENE_DRAW_QUESTION = 0x4,        // the draw question is open (not reopened by Update)
  SCENE_UNDO_QUESTION = 0x8,        // the take-back question is open
  SCENE_RESULT_HANDLED = 0x10,      // offline: the board's result went to OnGameOver once
  SCENE_SELF_READY = 0x20,          // own ready mark; hides Start
  SCENE_OPPONENT_READY = 0x40,      // the opponent's ready mark
  SCENE_IN_CHECK = 0x80,            // check mark and its animation
  SCENE_OPTION_NOT_SET = 0x100,     // the option-not-set mark; hides Start
  SCENE_TYPE_NOTICE = 0x200,        // the game-type notice is open; hides Start
  SCENE_NOT_PLAYING = 0x800,        // watcher or game over: board input ignored
  SCENE_INPUT_LOCKED = 0x2000,      // waiting for the server: board input ignored
  SCENE_HISTORY_PINNED = 0x4000,    // the move list is disabled and kept on its last row
  SCENE_UNDO_PENDING = 0x8000,      // a take-back was asked for; disables Repent
  SCENE_DRAW_PENDING = 0x10000,     // a draw was offered; disables Draw
  SCENE_SOUND_ON = 0x20000,         // sound effects play
  SCENE_MUSIC_ON = 0x40000,         // music plays
  SCENE_BOARD_3D = 0x80000,         // the 3D view and its clicks
  SCENE_ANIM_WIN = 0x100000,        // "Anim_Win" runs
  SCENE_ANIM_LOSE = 0x200000,       // "Anim_Lose" runs
  SCENE_ANIM_DRAW = 0x400000,       // "Anim_Draw" runs
};

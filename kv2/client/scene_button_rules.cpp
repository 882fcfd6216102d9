/*
 * Derives the table buttons' states from the flag word and two facts about the game, keeping
 * nothing between calls. A button is mostly ruled out by any one of its blocking flags.
 */
#include "kv2/client/scene_button_rules.h"

#include "kv2/client/board_scene_flags.h"

TableButtonStates TableButtonRules(uint32_t flags, bool hasSideToMove, bool running) {
  auto none = [flags](uint32_t bits) { return (flags & bits) == 0; };
  TableButtonStates s;
  s.startVisible = !hasSideToMove &&
                   none(SCENE_SELF_READY | SCENE_OPTION_NOT_SET | SCENE_ASKING_GAME_TYPE |
                        SCENE_TYPE_NOTICE | SCENE_INPUT_LOCKED | SCENE_NOT_PLAYING);
  s.repentEnabled =
      running && none(SCENE_UNDO_PENDING | SCENE_INPUT_LOCKED | SCENE_NOT_PLAYING);
  s.drawEnabled = running && none(SCENE_DRAW_PENDING | SCENE_INPUT_LOCKED | SCENE_NOT_PLAYING);
  s.resignEnabled = running && none(SCENE_NOT_PLAYING);
  s.chatSendEnabled = none(SCENE_NOT_PLAYING);
  s.listEnabled = none(SCENE_HISTORY_PINNED);
  // A watcher may step through the moves even when no game is running.
  s.stepsApply = running || !none(SCENE_NOT_PLAYING);
  return s;
}

// The table buttons' states for sets of flags, with and without a game on the board.
#include "kv2/client/scene_button_rules.h"

#include <gtest/gtest.h>

#include "kv2/client/board_scene_flags.h"

namespace {

// The expected states are given by position, so they depend on the member order of
// TableButtonStates; swapping two members there would change what the rows mean without a compile
// error.
struct ButtonCase {
  const char* what;
  uint32_t flags;
  // A running game implies a side to move; true with false stands for a board that already has a
  // result.
  bool hasSideToMove, running;
  TableButtonStates expected;  // start, repent, draw, resign, chat send, list, steps
};

// Most rows add one flag to a plain case, so a failure points at that flag. While running,
// SCENE_INPUT_LOCKED takes away repent and draw but leaves resign. A finished game keeps Start
// hidden, because the board still has a side to move.
const ButtonCase kCases[] = {
    {"no game", 0, false, false, {true, false, false, false, true, true, false}},
    {"no game, own ready", SCENE_SELF_READY, false, false,
     {false, false, false, false, true, true, false}},
    {"no game, option not set", SCENE_OPTION_NOT_SET, false, false,
     {false, false, false, false, true, true, false}},
    {"no game, asking the game type", SCENE_ASKING_GAME_TYPE, false, false,
     {false, false, false, false, true, true, false}},
    {"no game, type notice", SCENE_TYPE_NOTICE, false, false,
     {false, false, false, false, true, true, false}},
    {"no game, locked", SCENE_INPUT_LOCKED, false, false,
     {false, false, false, false, true, true, false}},
    {"no game, watching", SCENE_NOT_PLAYING, false, false,
     {false, false, false, false, false, true, true}},
    {"no game, opponent ready only", SCENE_OPPONENT_READY, false, false,
     {true, false, false, false, true, true, false}},
    {"running", 0, true, true, {false, true, true, true, true, true, true}},
    {"running, locked", SCENE_INPUT_LOCKED, true, true,
     {false, false, false, true, true, true, true}},
    {"running, take-back asked", SCENE_UNDO_PENDING, true, true,
     {false, false, true, true, true, true, true}},
    {"running, draw offered", SCENE_DRAW_PENDING, true, true,
     {false, true, false, true, true, true, true}},
    {"running, pinned", SCENE_HISTORY_PINNED, true, true,
     {false, true, true, true, true, false, true}},
    {"running, watching", SCENE_NOT_PLAYING, true, true,
     {false, false, false, false, false, true, true}},
    {"result on the board", 0, true, false, {false, false, false, false, true, true, false}},
    {"result, watching and pinned", SCENE_NOT_PLAYING | SCENE_HISTORY_PINNED, true, false,
     {false, false, false, false, false, false, true}},
};

TEST(TableButtonRules, FollowTheFlagsAndTheGame) {
  for (const ButtonCase& c : kCases) {
    // Compares all seven states at once; the row's text is printed to tell which case failed, and
    // the loop goes on to the next.
    EXPECT_EQ(TableButtonRules(c.flags, c.hasSideToMove, c.running), c.expected) << c.what;
  }
}

}  // namespace

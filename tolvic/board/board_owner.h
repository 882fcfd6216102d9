// What the board tells the window that owns it (the game view or the playback panel), and the
// boxes and questions the rules put to the player. Both are implemented by the owners; tests
// implement them with recorders and scripted answers.
#pragma once

#include <cstdint>
#include <string>

#include "tolvic/board/history_move.h"

namespace tolvic {

// The seven operations in slot order.
class IBoardOwner {
 public:
  virtual ~IBoardOwner() = default;
  // A scrambled link command to the server.
  virtual void SendLinkCmd(int cmd, const void* data, int len) = 0;
  // A plain site command to the server.
  virtual void SendSiteCmd(int cmd, const void* data, int len) = 0;
  // kind 0: value = plies without capture, 1: consecutive checks, 2: chase count.
  virtual void ShowCounters(int totalPlies, int value, int kind) = 0;
  // kind 1 after a move: a = 1 when the side to move is not the own side, b = side to move;
  // kind 2 twice on a new game with a = 0 and 1.
  virtual void OnTurnChanged(int kind, int a, int b) = 0;
  // Right after the board's own move is shown.
  virtual void OnMoveMade() = 0;
  virtual int IsSoundEnabled() = 0;
  // kind 1: a move line was made (data: NUL-terminated GBK text); 2: the last history entry
  // was removed (data none); 3: the replay position changed (data: pointer to the int index).
  virtual void OnBoardNotify(int kind, const void* data) = 0;
};

// Message box icons (the Windows values).
constexpr unsigned kIconStop = 0x10;
constexpr unsigned kIconExclamation = 0x30;

// The boxes and the question of the move rules. Texts and captions are GBK.
class IRulePrompts {
 public:
  virtual ~IRulePrompts() = default;
  // A message box with an OK button.
  virtual void ShowMessage(const std::string& text, const std::string& caption, unsigned icon) = 0;
  // The request dialog with its countdown, centred on the board: 1 when the player agrees,
  // 0 when the player refuses or the countdown ends.
  virtual int AskRequest(const std::string& text) = 0;
};

// The drawing and the sounds of moves, done by the board window. Every call is optional
// for the rules: without a display nothing is drawn or played.
class IBoardDisplay {
 public:
  virtual ~IBoardDisplay() = default;
  // The board's own move was applied: erase the source, draw the piece, mark the move.
  virtual void ShowLocalMove(const HistoryMove& move) = 0;
  // An arriving move was applied; `replay` 1 while a stored game is rebuilt (no flash).
  virtual void ShowArrivingMove(const HistoryMove& move, int replay) = 0;
  // A sound through the host ("check.wav", "move.wav", "eat.wav").
  virtual void PlaySound(const char* name) = 0;
};

}  // namespace tolvic

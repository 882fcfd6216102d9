// Test helpers for the board: an owner that records what the board tells it, scripted answers
// for the rules' boxes and question, and boards set up from neutral positions.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "testsupport/coord_move.h"
#include "testsupport/position.h"
#include "tolvic/board/board_core.h"

namespace tolvic::testing {

struct SentCmd {
  bool link;  // link command (else site command)
  int cmd;
  std::vector<uint8_t> data;
};

struct Counters {
  int totalPlies, value, kind;
};

class RecordingOwner : public IBoardOwner {
 public:
  void SendLinkCmd(int cmd, const void* data, int len) override { Record(true, cmd, data, len); }
  void SendSiteCmd(int cmd, const void* data, int len) override { Record(false, cmd, data, len); }
  void ShowCounters(int totalPlies, int value, int kind) override {
    counters.push_back({totalPlies, value, kind});
  }
  void OnTurnChanged(int kind, int a, int b) override { turns.push_back({kind, a, b}); }
  void OnMoveMade() override { ++movesMade; }
  int IsSoundEnabled() override { return 1; }
  void OnBoardNotify(int kind, const void* data) override;

  // Site commands with this id, in order.
  std::vector<SentCmd> Site(int cmd) const;

  std::vector<SentCmd> sent;
  std::vector<Counters> counters;
  std::vector<std::vector<int>> turns;
  std::vector<std::string> lines;  // move lines, UTF-8
  int movesMade = 0;

 private:
  void Record(bool link, int cmd, const void* data, int len);
};

enum class Answer { kAgree, kRefuse, kTimeout };

// Boxes are recorded as "caption|text" in UTF-8; questions take the scripted answers in order
// (none left: the countdown ends).
class ScriptedPrompts : public IRulePrompts {
 public:
  void ShowMessage(const std::string& text, const std::string& caption, unsigned icon) override;
  int AskRequest(const std::string& text) override;

  std::deque<Answer> answers;
  std::vector<std::string> boxes;
  std::vector<unsigned> icons;
  std::vector<std::string> questions;  // UTF-8
};

// A board holding the neutral position, `ownSide` at the bottom, red to move unless the FEN
// says otherwise, mode free; owner and prompts attached when given.
void SetupBoard(CBoardCore& board, const std::string& fen, int ownSide);

// Screen square of a neutral (row, column) for the board's own side.
struct Square {
  int file, rank;
};
Square ToScreen(const CBoardCore& board, int row, int col);

// A move given as coordinate text ("h2e2"), in screen squares of `board`.
struct ScreenMove {
  int fromFile, fromRank, toFile, toRank;
};
ScreenMove ToScreen(const CBoardCore& board, const std::string& coordText);

// Plays coordinate moves as local moves; returns how many were made before a refusal.
int PlayLocal(CBoardCore& board, const std::vector<std::string>& moves);
// Appends coordinate moves to the history and the board without any judgement (for setting
// up patterns); check flags are computed as the board computes them.
void Force(CBoardCore& board, const std::vector<std::string>& moves);

std::string Utf8(const std::string& gbk);

}  // namespace tolvic::testing

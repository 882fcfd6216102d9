// Recorders for the board's three seams: an owner that keeps what the board tells it, scripted
// answers for the rules' boxes and question, and a display that keeps what it is shown.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tolvic/board/board_owner.h"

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
  // The payloads of those site commands, one after the other.
  std::vector<uint8_t> SiteBytes(int cmd) const;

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

// "local", "arrived" or "rebuilt" per move shown, and the sounds played.
class RecordingDisplay : public IBoardDisplay {
 public:
  void ShowLocalMove(const HistoryMove&) override { shown.push_back("local"); }
  void ShowArrivingMove(const HistoryMove&, int replay) override {
    shown.push_back(replay ? "rebuilt" : "arrived");
  }
  void PlaySound(const char* name) override { sounds.push_back(name); }
  std::vector<std::string> shown, sounds;
};

std::string Utf8(const std::string& gbk);

}  // namespace tolvic::testing

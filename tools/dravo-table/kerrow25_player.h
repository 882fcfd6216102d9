// The player at a headless dravo-hall or dravo-pellum seat, as far as boxes and dialogs go:
// it answers "对将,是否继续?" yes, its own requests' questions yes, the opponent's draw offer
// by the end asked for (--end draw: yes), other requests no; it saves the record when asked;
// as red it types the time rules (--time) into the time dialog and presses 确定, as black it
// agrees when the proposal is its own --time and refuses otherwise. Everything it sees and
// does is kept as lines for the seat's report.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "hallclient/Common/flavour.h"
#include "tools/dravo-table/options.h"

namespace dravo_table {

struct PlayerSettings {
  hallclient::Build build = hallclient::Build::Hall;
  EndMode end = EndMode::Resign;
  std::string time = "10:00/3:00/0:15";  // minutes:seconds of game, step, read ("none": never answers)
  std::string recordPath;                // where the record is saved when the window offers it
  bool randomAnswers = false;            // the soak: the opponent's requests answered at random
  uint32_t seed = 1;
};

class Kerrow25Player {
 public:
  explicit Kerrow25Player(PlayerSettings settings);
  ~Kerrow25Player();  // the responders are taken away again
  Kerrow25Player(const Kerrow25Player&) = delete;
  Kerrow25Player& operator=(const Kerrow25Player&) = delete;

  // Installs the box and file-dialog answers (any thread) and the time dialog's hook (this
  // thread's modal loops).
  void Install();

  std::vector<std::string> Seen() const;  // "box 对将,是否继续? → 1", "time 10:00/3:00/0:15 → 确定", ...
  size_t RecordsSaved() const;
  // Why the time dialog kept the proposal (it stays open without a word): set when it did.
  std::string TimeRefused() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace dravo_table

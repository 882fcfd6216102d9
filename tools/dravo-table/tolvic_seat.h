// The tolvic seat: dravo-tolvic (libdravo-tolvic.so) in the simulated Tolvic host, on one
// connection to the table server's Tolvic end, played as a person plays it. The seat presses
// Start, clicks its side's moves of the master game at the centres of the board's squares by
// mouse messages, answers the dialogs by clicking their buttons (it agrees to the board's
// draw question, saves the record through "保存" and the save file dialog), and at the end
// loads the record it saved, opens the playback panel, reads and exports its lines. A move the
// rules refuse leaves it without one: it waits (in virtual time) until its clock runs out.
// The module keeps process-wide state: one tolvic seat per process.
#pragma once

#include <string>
#include <vector>

#include "tools/dravo-table/seat.h"

namespace dravo_table {

struct TolvicSeatSettings {
  std::string framesDir;        // PNG pictures ("" none)
  std::vector<int> framePlies;  // plies pictured (besides the opening, the result and the panel)
  std::string recordFile;       // where "保存" saves ("" a file of the seat's own folder)
  std::string exportFile;       // where the panel's text export goes ("" beside the record)
  // Soak: requests made and answered at random from this seed (0: none), and malformed
  // messages fed to the client between the server's.
  std::uint32_t soakSeed = 0;
};

// What the seat saw at the end besides the plies.
struct TolvicSeatOutcome {
  std::vector<std::string> panelLines;  // the playback panel's lines (UTF-8)
  std::vector<std::string> pictures;    // PNG files written
  std::string recordPath;               // the record it saved and read back
  std::string reason;                   // the result event, as the client's words say it
  int injected = 0;                     // soak: malformed messages fed to the client
  int refused = 0;                      // soak: the client's lines refusing one
};

class TolvicSeat final : public Seat {
 public:
  explicit TolvicSeat(TolvicSeatSettings settings = {}) : m_Settings(std::move(settings)) {}
  std::string_view Name() const override { return "tolvic"; }
  SeatReport Play(table::ClientLink& link, const SeatPlan& plan) override;
  const TolvicSeatOutcome& Outcome() const { return m_Outcome; }

 private:
  TolvicSeatSettings m_Settings;
  TolvicSeatOutcome m_Outcome;
};

}  // namespace dravo_table

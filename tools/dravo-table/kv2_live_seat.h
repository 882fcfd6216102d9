// The kv2 plug-in seat for a person (`--live`): dravo-kv2 in kerrowv2-sim on the seat's
// connection, on the real clock, its game window shown in a real SDL2 window (platform/live)
// where the person's mouse and keys become the window messages; real sound when there is an
// output, and the launcher starts real programs. The seat only watches the game go by (every
// relayed ply checked by the kv2 rules) until the person closes the window; a record saved
// through the result dialog goes to `recordFile` (default ./dravo-kv2-record.mxq) and is read
// back.
#pragma once

#include <memory>
#include <string>

#include "tools/dravo-table/kv2_game_follower.h"
#include "tools/dravo-table/kv2_table_driver.h"
#include "tools/dravo-table/seat.h"

namespace platform::live {
class LiveWindow;
}

namespace dravo_table {

// Whether a live window can be shown here (an X or Wayland display, or a chosen SDL driver).
bool HasDisplay();

// The live table, one step at a time (the seat's loop, and tests that drive the window).
class Kv2LiveTable {
 public:
  Kv2LiveTable(table::ClientLink& link, const SeatPlan& plan);
  ~Kv2LiveTable();
  // Loads, logs in, opens the window and the live window, asks to start.
  bool Open(std::string* why);
  // The person's input in, the window's messages and the packets handled, the picture shown.
  // False once the game window is gone.
  bool Step();
  void Close();

  Kv2GameFollower& Game() { return m_Game; }
  kerrowv2::sim::HostSimulator& Sim() { return m_Table.Sim(); }
  platform::live::LiveWindow* Window() { return m_Live.get(); }
  const std::string& RecordPath() const { return m_Record; }

 private:
  const SeatPlan& m_Plan;
  Kv2GameFollower m_Game;
  Kv2TableDriver m_Table;
  std::unique_ptr<platform::live::LiveWindow> m_Live;
  std::string m_Record;
};

class Kv2LiveSeat final : public Seat {
 public:
  std::string_view Name() const override { return "kv2 plug-in, live"; }
  SeatReport Play(table::ClientLink& link, const SeatPlan& plan) override;
};

}  // namespace dravo_table

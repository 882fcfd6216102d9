// The dravo-hall and dravo-pellum seats: the real plug-in (libdravo-hall.so or
// libdravo-pellum.so) in its simulated host (HallSim, PellumSim), on a link to the table
// server. The seat plays its side of the game by clicks on the board (from its own table of
// the window's geometry, kerrow25_points.h) once its link shows its turn; it starts with
// 开始, answers boxes and the time dialog as a player would (kerrow25_player.h), resigns or
// offers a draw after the last move, saves the record through the window's offer and file
// dialog, and reports every ply with the notation of the window's move list. Its pictures
// and record are the plan's (framesDir, framePlies, recordFile).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/dravo-table/seat.h"

namespace dravo_table {

struct Kerrow25SeatSettings {
  Client client = Client::Hall;
  std::string time = "10:00/3:00/0:15";
  bool small = false;  // the small layout (a 780 x 540 table)
  bool live = false;
  // The soak: requests now and then, answers at random (seeded); malformed messages from the
  // server are refused by the clients' readers as they should be.
  bool soak = false;
  uint32_t seed = 1;
};

class Kerrow25Seat final : public Seat {
 public:
  explicit Kerrow25Seat(Kerrow25SeatSettings settings) : m_Settings(std::move(settings)) {}
  std::string_view Name() const override { return m_Settings.client == Client::Pellum ? "pellum" : "hall"; }
  SeatReport Play(table::ClientLink& link, const SeatPlan& plan) override;

 private:
  Kerrow25SeatSettings m_Settings;
};

}  // namespace dravo_table

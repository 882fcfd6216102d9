// A seat of a run: one client at the table, on one connection to the table server, playing
// its side of the game (or watching) until the game is over. Seat types plug in per client:
// today the raw KerrowV2 client (the host's wire spoken directly, no plug-in); the kv2
// plug-in in its simulated host, and the tolvic and hall seats, come as their clients land.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hosts/table/transport/connection.h"
#include "tools/dravo-table/game_script.h"
#include "tools/dravo-table/options.h"

namespace dravo_table {

struct PlyRecord {
  int ply = 0;  // from 1
  table::Move move;
  table::Side side = table::Side::None;
  std::string notation;  // as the client's move list shows it (UTF-8)
};

struct SeatPlan {
  table::Role role = table::Role::Red;  // Red, Black or Watcher
  const GameScript* game = nullptr;     // the game to play; null live (a person plays)
  bool live = false;                    // real time, a real window, a person's hands
  EndMode end = EndMode::Resign;
  std::string name;
  std::int32_t userId = 0;
  std::int32_t table = 1;
  std::chrono::milliseconds watchdog{15000};  // waiting for the server longer fails ("seat hung")
  std::function<void(const PlyRecord&)> onPly;
  // Asked while the seat waits: a reason to stop waiting at once (a child seat died).
  std::function<std::string()> interrupt;
  // Tests: called by a hall or pellum seat right before it makes its game window.
  std::function<void()> beforeWindow;
  // The plug-in seat's pictures and record.
  std::string framesDir;        // the game window as PNG files ("" none)
  std::vector<int> framePlies;  // plies pictured; empty: every tenth and the last
  std::string recordFile;       // where the client saves its record ("" a file of the run's own)
  int board = 0;                // the client's board view: 0 its own setting, 1 flat, 2 3D
  std::string tamperRecord;     // tests: "SECTION.KEY=VALUE" written into the saved record
  // Measurements: told the CPU time (ns) of each frame the plug-in seat's client ran.
  std::function<void(std::uint64_t cpuNs)> onFrame;
  // A soak: that many games in a row, game k playing (*soakGames)[k], with requests and
  // answers drawn from `seed`; each game's record saved as recordFile with "-k" (from 1).
  int soak = 0;
  std::uint32_t seed = 1;
  const std::vector<GameScript>* soakGames = nullptr;
  // Told as each game ends (the game's number from 1, and the report of it so far).
  std::function<void(int game, const struct SeatReport& report)> onGame;
};

// How the game ended as the seat's client saw it.
enum class SeenResult { None, RedWins, BlackWins, Draw, NoResult, PlayerLeft };
std::string_view ToString(SeenResult result);

struct SeatReport {
  std::string failure;  // empty: the seat saw nothing wrong
  bool gameOver = false;
  SeenResult result = SeenResult::None;
  std::vector<PlyRecord> record;  // every ply the seat's client took, in order
  std::vector<std::string> pictures;  // PNG files written
  // Each ply picture: the ply, and the plies the client had then (the rows of a hall or
  // pellum move list; the moves a kv2 client was given).
  std::vector<std::pair<size_t, size_t>> pliesAtPicture;
  std::uint64_t frames = 0;           // frames the seat's client ran
  int games = 0;                      // games finished (a soak plays several)
  std::vector<std::string> records;   // the record files saved, per game
};

class Seat {
 public:
  virtual ~Seat() = default;
  virtual std::string_view Name() const = 0;
  virtual SeatReport Play(table::ClientLink& link, const SeatPlan& plan) = 0;
};

// The seat type of `client` (the raw client with `raw`): nothing, with why, for one that is
// not built yet.
std::unique_ptr<Seat> MakeSeat(Client client, bool raw, std::string* why);
// The seat the options ask for (the hall and pellum seats take their table's settings).
std::unique_ptr<Seat> MakeSeat(const Options& options, std::string* why);

}  // namespace dravo_table

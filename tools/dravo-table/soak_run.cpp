// `dravo-table --client kv2 --soak N --seed S`: N games in a row between two plug-in seats
// (red here, black in the child seat, over TCP), each a master game chosen by the seed, with
// the seats' seeded draw offers, take-backs and resignations and their answers; the server
// injects malformed packets (soak_injector.h) and a rogue connection sends bad frames
// (soak_rogue.h). Checks: both seats played every game to its end without a failure (no crash,
// no hang under the watchdogs, every relayed ply judged and each saved record read back), the
// moves the server accepted are the moves of both seats' records, game by game, and every
// injection and rogue frame is a line of the soak log (the server dropped each rogue frame's
// connection where it must).
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/dravo-table/child_seat.h"
#include "tools/dravo-table/kv2_record_check.h"
#include "tools/dravo-table/run_parts.h"
#include "tools/dravo-table/runner.h"
#include "tools/dravo-table/soak_injector.h"
#include "tools/dravo-table/soak_rogue.h"
#include "tools/dravo-table/table_host.h"
#include "hosts/table/transport/tcp_client.h"

namespace dravo_table {

namespace {

namespace fs = std::filesystem;

// Game k's record of a seat whose record file is `file` (the seat inserts "-k").
std::string NumberedRecord(const std::string& file, int k) {
  const std::string tag = "-" + std::to_string(k);
  const size_t dot = file.rfind('.'), slash = file.rfind('/');
  // A dot before the last slash belongs to a folder: with k = 3, "/tmp/a/game.mxq" gives
  // "/tmp/a/game-3.mxq" and "/tmp/run.1/game" gives "/tmp/run.1/game-3".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + tag;
  return file.substr(0, dot) + tag + file.substr(dot);
}

// Replays the accepted moves on a fresh board to get the plies that CheckKv2Record is given. It
// stops at the first move the board refuses, so the result can be shorter than `moves`.
std::vector<Kv2Board::Ply> CellsOf(const std::vector<table::Move>& moves) {
  Kv2Board board;
  std::vector<Kv2Board::Ply> cells;
  for (const table::Move& m : moves) {
    auto ply = board.Play(m);
    if (!ply) break;
    cells.push_back(*ply);
  }
  return cells;
}

// Counts matching lines, not occurrences; a file that cannot be opened gives 0.
int CountLines(const std::string& file, const std::string& text) {
  std::ifstream in(file);
  int count = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find(text) != std::string::npos) ++count;
  return count;
}

// `plan.role` must be set already, since it picks the record file, and `games` must outlive Play
// because the plan keeps a pointer to it. Pictures are switched off.
void PlanSoak(SeatPlan& plan, const Options& o, const std::vector<GameScript>& games, const std::string& record) {
  plan.soak = o.soak;
  plan.seed = o.seed;
  plan.soakGames = &games;
  plan.recordFile = RecordOf(record, plan.role);
  plan.framesDir.clear();
  plan.framePlies.clear();
}

// The run and its child seat both load through here with the same file, game, count and seed, so
// both processes hold the same scripts without sending them across.
std::optional<std::vector<GameScript>> SoakGames(const Options& o, std::string* error) {
  return LoadSoakGames(o.pgn.empty() ? DefaultGamesFile() : o.pgn, o.game, o.soak, o.seed, error);
}

}  // namespace

// One side of a soak, in the child process that RunSoak spawns for black. The parent learns the
// outcome from the exit code: 1 when loading, connecting or playing failed or the number of games
// is not the one asked for, else 0.
int RunSoakSeat(const Options& o) {
  const table::Role role = RoleOf(o.seat);
  const std::string who = "dravo-table seat " + std::string(table::ToString(role));
  std::string error;
  const auto games = SoakGames(o, &error);
  if (!games || games->empty()) return PrintFailure(who, error, {}), 1;
  // 30720 is also what MaxFrameOf gives for the kv2 client. The options must hold a port here.
  std::unique_ptr<table::TcpClientLink> link = table::TcpClientLink::Connect(*o.serverPort, 30720, &error);
  if (!link) return PrintFailure(who, error, {}), 1;
  SeatPlan plan = PlanFor(role, games->front(), o);
  PlanSoak(plan, o, *games, o.recordFile);
  const SeatReport report = MakeSeat(o.client, false, &error)->Play(*link, plan);
  link->Close();
  if (!report.failure.empty()) return PrintFailure(who, report.failure, {}), 1;
  if (report.games != o.soak)
    return PrintFailure(who, std::to_string(report.games) + " of " + std::to_string(o.soak) + " games were played", {}), 1;
  return 0;
}

// The host starts first, because the child and the rogue need its port. Red then plays in this
// process, and the records and log are compared after the rogue and the child have ended.
int RunSoak(const Options& o) {
  std::string error;
  const auto games = SoakGames(o, &error);
  if (!games || games->empty()) return PrintFailure("dravo-table", error, {}), 1;
  std::string folder = (fs::temp_directory_path() / "dravo-table-soak-XXXXXX").string();
  // mkdtemp writes the real name over the X's in `folder`, so the paths below have to be built
  // after it.
  if (mkdtemp(folder.data()) == nullptr) return PrintFailure("dravo-table", "no soak folder", {}), 1;
  const std::string log = folder + "/soak.log";
  const std::string record = o.recordFile.empty() ? folder + "/game.mxq" : fs::absolute(o.recordFile).string();
  const auto wallStart = std::chrono::steady_clock::now();

  HostSettings settings;
  settings.echoLog = o.verbose;
  settings.logFile = log;
  settings.soakSeed = o.seed;
  TableHost host(settings);
  if (!host.Start(&error)) return PrintFailure("dravo-table", error, {}), 1;
  ChildSeat child;
  // The games file, seed and count must be red's own, or the two seats would play different
  // scripts. Both get the same `record`, from which RecordOf derives the file of each role.
  const std::vector<std::string> args = {
      "seat", "--client", "kv2", "--server", "127.0.0.1:" + std::to_string(host.Port()), "--seat", "black",
      "--pgn", o.pgn.empty() ? DefaultGamesFile() : o.pgn, "--game", std::to_string(o.game), "--soak",
      std::to_string(o.soak), "--seed", std::to_string(o.seed), "--record", record, "--watchdog-ms",
      std::to_string(o.watchdogMs)};
  if (!child.Spawn(args, &error)) return PrintFailure("dravo-table", error, {}), 1;
  SoakRogue rogue(host.Port(), o.seed, [&host](std::string_view line) { host.Log(line); });
  rogue.Start();

  SeatPlan plan = PlanFor(table::Role::Red, games->front(), o);
  PlanSoak(plan, o, *games, record);
  size_t plies = 0;
  plan.onGame = [&](int k, const SeatReport& r) {
    plies += r.record.size();
    // Wraps round when there are fewer scripts than games: with 3 scripts, game 4 takes index 3 %
    // 3 = 0.
    const GameScript& g = (*games)[static_cast<size_t>(k - 1) % games->size()];
    std::cout << "game " << k << " (" << g.title << "): " << ToString(r.result) << " after " << r.record.size()
              << " plies" << std::endl;
  };
  // A child that ended with code 0 is no reason to stop: black may be done with its last game
  // before red is.
  plan.interrupt = [&child]() -> std::string {
    if (!child.Poll()) return {};
    const ChildSeat::Exit& e = child.Status();
    return e.signal != 0 || e.code != 0 ? "black's seat " + e.Describe() : std::string();
  };
  std::unique_ptr<table::ClientLink> link = host.Connect(&error);
  if (!link) return PrintFailure("dravo-table", error, {}), 1;
  const SeatReport report = MakeSeat(o.client, false, &error)->Play(*link, plan);
  link->Close();
  // Joined before the log is read, so the rogue's last line is in it and its count is final.
  rogue.Stop();
  const ChildSeat::Exit exit = child.Finish(std::chrono::seconds(10));
  const std::vector<std::vector<table::Move>> accepted = host.Soak()->Games();
  const int injections = host.Soak()->Injections();
  const SoakInjector::Requests carried = host.Soak()->Carried();
  host.Stop();

  std::string why;
  // The child's exit comes first: its death also stops red through `interrupt` and would otherwise
  // be shown as red's failure.
  if (exit.signal != 0 || exit.code != 0) why = "black's seat died (" + exit.Describe() + ")";
  if (why.empty() && !report.failure.empty()) why = report.failure;
  if (why.empty() && report.games != o.soak)
    why = std::to_string(report.games) + " of " + std::to_string(o.soak) + " games were played";
  // Game k is `accepted[k - 1]`, checked against the record files of both roles. The inner break
  // leaves the roles loop only; a filled `why` then ends the outer one.
  for (int k = 1; why.empty() && k <= report.games; ++k) {
    if (static_cast<size_t>(k) > accepted.size()) {
      why = "the server ended " + std::to_string(accepted.size()) + " games, the seats " + std::to_string(report.games);
      break;
    }
    const auto cells = CellsOf(accepted[static_cast<size_t>(k - 1)]);
    for (table::Role role : {table::Role::Red, table::Role::Black}) {
      const std::string file = NumberedRecord(RecordOf(record, role), k);
      if (std::string bad = CheckKv2Record(file, cells, -1); !bad.empty()) {
        why = "game " + std::to_string(k) + ", the moves the server accepted: " + bad;
        break;
      }
    }
  }
  // This text has to match what SoakInjector::Inject logs, and the one below what SoakRogue::Once
  // logs; reword them together.
  const int logged = CountLines(log, "soak injection ");
  if (why.empty() && logged != injections)
    why = std::to_string(injections) + " injections, " + std::to_string(logged) + " logged";
  if (why.empty() && CountLines(log, "NOT dropped by the server") > 0) why = "a rogue frame's connection was not dropped";
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  // The folder stays after a failure or when a record file was named; otherwise it is removed at
  // the end.
  const bool keep = !why.empty() || !o.recordFile.empty();
  std::cout << "soak " << report.games << " games, " << plies << " plies, " << injections << " injections, "
            << rogue.Connections() << " rogue connections" << (keep ? "; log and records in " + folder : "") << std::endl;
  std::cout << "soak requests: " << carried.drawOffers << " draw offers (" << carried.drawsRefused << " refused), "
            << carried.undoAsks << " take-backs asked (" << carried.undos << " taken back, " << carried.undosRefused
            << " refused)" << std::endl;
  std::cout << "time wall " << Seconds(wall) << ", cpu " << Seconds(CpuSeconds()) << " here, "
            << Seconds(exit.cpuSeconds) << " black's seat" << std::endl;
  if (!why.empty()) return PrintFailure("dravo-table", why, host.LogTail()), 1;
  if (!keep) fs::remove_all(folder);
  return 0;
}

}  // namespace dravo_table

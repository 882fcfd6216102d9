// dravo-table --client tolvic: a table of tolvic clients, one process each (the module keeps
// its state process-wide), at the table server's Tolvic end on the loopback.
//   default       red here, black in a child process
//   --seat watch  red and black in child processes, a watcher here
//   --seat red|black  that seat here against the server's robot
// Each tolvic seat prints nothing but its failure; the seat here prints the plies, the
// result, the playback panel's lines and the time. Exit 0 only when the game ended as two
// tolvic boards end it (tolvic_rules.h), at the same ply, every seat saved a record that reads
// back as the game and its panel's lines are the game's notation.
#include "tools/dravo-table/tolvic_run.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <iostream>

#include "hosts/table/transport/tcp_client.h"
#include "hosts/tolvic/wire/tolvic_wire.h"
#include "tools/dravo-table/child_seat.h"
#include "tools/dravo-table/table_host.h"
#include "tools/dravo-table/kv2_live_seat.h"
#include "tools/dravo-table/tolvic_live_seat.h"
#include "tools/dravo-table/tolvic_rules.h"
#include "tools/dravo-table/tolvic_seat.h"

namespace dravo_table {

namespace {

using Clock = std::chrono::steady_clock;

// Adds user and system time of this process alone; the child seats' time comes from their exit
// status. User time of 1.25 s and system time of 0.5 s give 1.75.
double CpuSeconds() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f s", s);
  return text;
}

// Both falls through to red, because in the default run this process plays red itself and leaves
// black to a child.
table::Role RoleOf(SeatChoice seat) {
  return seat == SeatChoice::Black ? table::Role::Black : seat == SeatChoice::Watch ? table::Role::Watcher
                                                                                      : table::Role::Red;
}

// These words go into file names and are also passed as the value of --seat in TolvicChildArgs, so
// a change here changes the child's command line.
std::string SeatTag(table::Role role) {
  return role == table::Role::Red ? "red" : role == table::Role::Black ? "black" : "watch";
}

// A seat's file beside the run's: "game.rqm" is "game-black.rqm" for black.
std::string FileOf(const std::string& file, table::Role role) {
  if (file.empty() || role == table::Role::Red) return file;
  const std::string tag = "-" + SeatTag(role);
  const size_t dot = file.rfind('.');
  const size_t slash = file.rfind('/');
  // A dot before the last slash belongs to a folder and not to an extension: "out.d/game" becomes
  // "out.d/game-black".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + tag;
  return file.substr(0, dot) + tag + file.substr(dot);
}

// The plan keeps a pointer to `game`, so the game must outlive it. Each role has its own user id,
// which keeps the seats of one table apart on the server.
SeatPlan PlanFor(table::Role role, const GameScript& game, const Options& o) {
  SeatPlan plan;
  plan.role = role;
  plan.game = &game;
  plan.end = o.end;
  plan.name = role == table::Role::Red ? "红方" : role == table::Role::Black ? "黑方" : "看客";
  plan.userId = role == table::Role::Red ? 1001 : role == table::Role::Black ? 1002 : 1003;
  plan.table = kTable;
  plan.watchdog = std::chrono::milliseconds(o.watchdogMs);
  return plan;
}

TolvicSeatSettings SettingsFor(table::Role role, const Options& o) {
  TolvicSeatSettings s;
  s.framesDir = o.framesDir;
  s.framePlies = o.framePlies;
  s.recordFile = FileOf(o.recordFile, role);
  // The seat takes a soak seed of 0 to mean no soak, so a run seed of 0 is replaced by 1.
  if (o.soak > 0) s.soakSeed = o.seed ? o.seed : 1;
  return s;
}

// No winner counts as a draw, so callers must first know that the game has ended.
SeenResult Seen(table::Side winner) {
  return winner == table::Side::Red ? SeenResult::RedWins : winner == table::Side::Black ? SeenResult::BlackWins
                                                                                         : SeenResult::Draw;
}

// Why what a seat saw is not the game's computed end; empty when it is.
std::string CheckSeat(const SeatReport& r, const TolvicEnding& ending) {
  // The seat's own failure goes first because it explains the rest. The ply count is compared
  // before the result, so a game that stopped early is reported as such even if the right side
  // won.
  if (!r.failure.empty()) return r.failure;
  if (!r.gameOver) return "the game did not end";
  if (static_cast<int>(r.record.size()) != ending.plies)
    return "the game ended after " + std::to_string(r.record.size()) + " plies, not " + std::to_string(ending.plies) +
           " (" + ending.Describe() + ")";
  if (r.result != Seen(ending.winner))
    return "the game ended as " + std::string(ToString(r.result)) + ", not as " + ending.Describe();
  return {};
}

// Compares reason and winner only; the number of plies is checked at the seats.
std::string CheckServer(const std::optional<table::GameResult>& result, const TolvicEnding& ending) {
  if (!result) return "the server has no result";
  if (result->reason != ending.reason || result->winner != ending.winner)
    return "the server ended it by " + std::string(table::ToString(result->reason)) + ", not as " + ending.Describe();
  return {};
}

// Flushes after each ply, so the output follows the game while it is being played.
void PrintPly(const PlyRecord& r) {
  std::cout << r.ply << ' ' << table::ToString(r.move) << ' ' << table::ToString(r.side) << ' ' << r.notation
            << std::endl;
}

// Returns 1 so that a caller can write `return Failed(...)` and use it as the exit code. The
// server's log goes out before the reason, which stays the last line.
int Failed(const std::string& who, const std::string& why, const std::vector<std::string>& log = {}) {
  for (const std::string& line : log) std::cerr << "dravo-table server: " << line << '\n';
  std::cerr << who << ": failed: " << why << std::endl;
  return 1;
}

}  // namespace

std::vector<std::string> TolvicChildArgs(const Options& o, table::Role role, std::uint16_t port) {
  // The child is told the file and number of the game and loads it itself, so it can work out the
  // expected end without help from this process.
  std::vector<std::string> args = {"seat", "--client", "tolvic", "--server", "127.0.0.1:" + std::to_string(port),
                                   "--seat", SeatTag(role), "--pgn", o.pgn.empty() ? DefaultGamesFile() : o.pgn,
                                   "--game", std::to_string(o.game), "--end", o.end == EndMode::Draw ? "draw" : "resign",
                                   "--watchdog-ms", std::to_string(o.watchdogMs)};
  if (!o.framesDir.empty()) args.insert(args.end(), {"--frames", o.framesDir});
  if (!o.framePlies.empty()) {
    std::string list;
    // Plies 10 and 20 become "10,20".
    for (int ply : o.framePlies) list += (list.empty() ? "" : ",") + std::to_string(ply);
    args.insert(args.end(), {"--frame-plies", list});
  }
  // The name is passed without a seat tag, because the child's SettingsFor adds it; a name already
  // tagged here would get the tag twice.
  if (!o.recordFile.empty()) args.insert(args.end(), {"--record", o.recordFile});
  if (o.soak > 0) {
    // Each seat its own seed, drawn from the run's.
    const std::uint32_t seed = o.seed * 2654435761u + (role == table::Role::Black ? 7u : 3u);
    // The product wraps at 32 bits. A run seed of 0 gives 3 for red and 7 for black, and a seed of
    // 1 gives 2654435764 and 2654435768. The value 1 after --soak just switches soaking on in the
    // child.
    args.insert(args.end(), {"--soak", "1", "--seed", std::to_string(seed == 0 ? 1 : seed)});
  }
  return args;
}

// Live play goes before soaking, and soaking before joining a given server. Otherwise this runs a
// whole table: it works out the expected end, starts the server, fills the seats, plays one seat
// here and compares what everyone saw with that end.
int RunTolvicTable(const Options& o) {
  if (o.live) return RunTolvicLive(o);
  if (o.soak > 0) return RunTolvicSoak(o);
  if (o.serverPort) return RunTolvicSeat(o);
  std::string error;
  const auto game = LoadGame(o.pgn.empty() ? DefaultGamesFile() : o.pgn, o.game, &error);
  if (!game) return Failed("dravo-table", error);
  const TolvicEnding ending = ComputeTolvicEnding(*game);
  // Taken after the expected end is worked out, so the wall time covers the server and the game
  // but not that replay.
  const auto wallStart = Clock::now();

  TableHost host({TransportKind::Tcp, false, 0, o.verbose, Client::Tolvic});
  if (!host.Start(&error)) return Failed("dravo-table", error);
  const table::Role here = RoleOf(o.seat);
  std::vector<std::unique_ptr<ChildSeat>> children;
  TolvicSeat seat(SettingsFor(here, o));
  SeatPlan plan = PlanFor(here, *game, o);
  plan.onPly = PrintPly;
  std::unique_ptr<table::ClientLink> link = host.Connect(&error);
  if (!link) return Failed("dravo-table", error);

  // Used at once for black, or later from the watcher's interrupt while Play is running. It works
  // on locals by reference, which is sound because Play returns before they go out of scope.
  auto spawn = [&](table::Role role) {
    children.push_back(std::make_unique<ChildSeat>());
    return children.back()->Spawn(TolvicChildArgs(o, role, host.Port()), &error);
  };
  bool spawned = true;
  if (o.seat == SeatChoice::Both) {
    spawned = spawn(table::Role::Black);
  } else if (o.seat == SeatChoice::Watch) {
    // The watcher is at the table first (its seat joins in Play); the players come after it.
    plan.interrupt = [&, started = false]() mutable -> std::string {
      // The seat's loop calls this after it has sent its hello, so the first call starts the
      // players and later ones look after them. The flag lives inside the lambda and keeps its
      // value between calls.
      if (!started) {
        started = true;
        if (!spawn(table::Role::Red) || !spawn(table::Role::Black)) return "a player's seat did not start: " + error;
      }
      for (const auto& c : children) {
        // A player that has ended with code 0 is no reason to stop. A signal or another code ends
        // the game here at once, without waiting for the watchdog.
        if (c->Poll() && (c->Status().signal != 0 || c->Status().code != 0)) return "a player's seat " + c->Status().Describe();
      }
      return {};
    };
  } else {
    // The robot takes the other side and plays the same record with the same way of ending, so the
    // expected end holds here too.
    host.AddRobot(here == table::Role::Red ? table::Role::Black : table::Role::Red, *game, o.end, 0);
  }
  // When watching, `spawned` is still true here because no player has been started yet; a failed
  // start then comes back as the interrupt's text.
  if (!spawned) return Failed("dravo-table", error);
  if (o.seat == SeatChoice::Both) {
    plan.interrupt = [&children]() -> std::string {
      // Black is the only child in this mode, so the front of the list is its seat.
      ChildSeat& c = *children.front();
      if (!c.Poll()) return {};
      const ChildSeat::Exit& e = c.Status();
      return e.signal != 0 || e.code != 0 ? "black's seat " + e.Describe() : std::string();
    };
  }
  const SeatReport report = seat.Play(*link, plan);
  link->Close();
  const std::optional<table::GameResult> result = host.LastResult();
  std::vector<ChildSeat::Exit> exits;
  // The children are finished before the server stops, since they may still be talking to it. Each
  // gets its own limit of 20 seconds, one after the other.
  for (const auto& c : children) exits.push_back(c->Finish(std::chrono::seconds(20)));
  host.Stop();

  // The first reason found is kept: this seat, then the children, then the server.
  std::string why = CheckSeat(report, ending);
  for (size_t i = 0; i < exits.size() && why.empty(); ++i) {
    if (exits[i].signal != 0 || exits[i].code != 0) why = "a player's seat " + exits[i].Describe();
  }
  if (why.empty()) why = CheckServer(result, ending);
  // Result, panel lines and times are printed before the verdict, so a failed run shows them as
  // well.
  if (report.gameOver) {
    std::cout << "result " << seat.Outcome().reason << ": " << ToString(report.result) << " after "
              << report.record.size() << " plies" << std::endl;
  }
  for (const std::string& line : seat.Outcome().panelLines) std::cout << line << std::endl;
  const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
  std::cout << "time wall " << Seconds(wall) << ", cpu " << Seconds(CpuSeconds()) << " here";
  // Seats are numbered in the order they were started: for a watcher, seat 1 is red and seat 2 is
  // black.
  for (size_t i = 0; i < exits.size(); ++i) std::cout << ", " << Seconds(exits[i].cpuSeconds) << " seat " << i + 1;
  std::cout << std::endl;
  if (!why.empty()) return Failed("dravo-table", why, host.LogTail());
  return 0;
}

// Joins the server at serverPort if one is given and otherwise starts its own, so `host` stays
// null in the first case and must be tested before use.
int RunTolvicLive(const Options& o) {
  // A person plays red against the robot unless a seat is named; at a `serve`, against the
  // seats that join it.
  const table::Role role = o.seat == SeatChoice::Both ? table::Role::Red : RoleOf(o.seat);
  if (!HasDisplay()) return Failed("dravo-table", "no display for the live window (DISPLAY and WAYLAND_DISPLAY are not set)");
  std::string error;
  std::unique_ptr<TableHost> host;
  std::unique_ptr<table::ClientLink> link;
  if (o.serverPort) {
    link = table::TcpClientLink::Connect(*o.serverPort, tolvic::wire::kMaxFrame, &error);
  } else {
    HostSettings settings;
    settings.steadyClock = true;
    settings.echoLog = o.verbose;
    settings.client = Client::Tolvic;
    host = std::make_unique<TableHost>(settings);
    if (!host->Start(&error)) return Failed("dravo-table", error);
    // A seat not taken by the person gets a robot. For a watcher both conditions hold, so two
    // robots play each other, with seeds one apart.
    if (role != table::Role::Black) host->AddLiveRobot(table::Role::Black, o.seed);
    if (role != table::Role::Red) host->AddLiveRobot(table::Role::Red, o.seed + 1);
    link = host->Connect(&error);
  }
  if (!link) return Failed("dravo-table", error);
  // The plan has no game, because a person follows no record. There is thus no expected end to
  // compare with, and only the seat's own failure decides the exit code.
  SeatPlan plan;
  plan.role = role;
  plan.live = true;
  plan.name = role == table::Role::Red ? "红方" : role == table::Role::Black ? "黑方" : "看客";
  plan.userId = role == table::Role::Red ? 1001 : role == table::Role::Black ? 1002 : 1003;
  plan.table = kTable;
  plan.recordFile = o.recordFile;
  plan.onPly = PrintPly;
  TolvicLiveSeat seat;
  const auto wallStart = Clock::now();
  const SeatReport report = seat.Play(*link, plan);
  link->Close();
  if (host) host->Stop();
  if (report.gameOver)
    std::cout << "result " << ToString(report.result) << " after " << report.record.size() << " plies" << std::endl;
  const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
  std::cout << "time wall " << Seconds(wall) << ", cpu " << Seconds(CpuSeconds()) << " here" << std::endl;
  if (!report.failure.empty()) return Failed("dravo-table", report.failure);
  return 0;
}

// Plays one seat on a server that is already running, so serverPort must be set. It serves a child
// of a run and a seat started by hand alike; the child does not print its plies.
int RunTolvicSeat(const Options& o) {
  if (o.live) return RunTolvicLive(o);
  const bool child = o.command == Command::Seat;
  // Linux then kills this process when its parent ends. It is set for the child only, as a seat
  // started by hand has no run to follow.
  if (child) ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the run that started it
  const table::Role role = RoleOf(o.seat);
  const std::string who = "dravo-table seat " + SeatTag(role);
  std::string error;
  const auto game = LoadGame(o.pgn.empty() ? DefaultGamesFile() : o.pgn, o.game, &error);
  if (!game) return Failed(who, error);
  std::unique_ptr<table::TcpClientLink> link =
      table::TcpClientLink::Connect(*o.serverPort, tolvic::wire::kMaxFrame, &error);
  if (!link) return Failed(who, error);
  TolvicSeat seat(SettingsFor(role, o));
  SeatPlan plan = PlanFor(role, *game, o);
  if (!child) plan.onPly = PrintPly;
  const SeatReport report = seat.Play(*link, plan);
  link->Close();
  if (o.soak > 0) {
    // A soaked game ends however its requests made it end: it must end, and well.
    const std::string why = !report.failure.empty() ? report.failure : !report.gameOver ? "the game did not end" : "";
    // The counts are printed before the verdict, so they are there for a failed seat too.
    std::cout << "soak seat " << SeatTag(role) << ": " << report.record.size() << " plies, "
              << seat.Outcome().injected << " malformed messages fed, " << seat.Outcome().refused
              << " refusals" << std::endl;
    if (!why.empty()) return Failed(who, why);
    return 0;
  }
  // The end is computed afresh from the same record, because the parent does not pass it on.
  const std::string why = CheckSeat(report, ComputeTolvicEnding(*game));
  if (!why.empty()) return Failed(who, why);
  return 0;
}

}  // namespace dravo_table

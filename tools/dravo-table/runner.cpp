/*
 * Runs a whole game at a table, one seat of it, or the server alone, and turns the outcome into an
 * exit code: 0 for the game asked for, 1 for a failure, 2 for what can't be run. RunTable starts a
 * host, fills the other seats with a child process or robots, plays its own seat on the calling
 * thread, then closes down and compares what the seat saw with what the server recorded. RunSeat
 * does the same for a seat at a server that is already running, and is also what the child process
 * executes.
 */
#include "tools/dravo-table/runner.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "hosts/table/transport/tcp_client.h"
#include "tools/dravo-table/child_seat.h"
#include "tools/dravo-table/kerrow25_soak.h"
#include "tools/dravo-table/kv2_live_seat.h"
#include "tools/dravo-table/protocol_ends.h"
#include "tools/dravo-table/run_parts.h"
#include "tools/dravo-table/seat.h"
#include "tools/dravo-table/table_host.h"
#include "tools/dravo-table/tolvic_run.h"

namespace dravo_table {

namespace {

using Clock = std::chrono::steady_clock;

// What is not built yet answers 2, with the line.
int NotYet(const std::string& what) {
  std::cerr << "dravo-table: " << what << std::endl;
  return 2;
}

bool Kerrow25Client(Client c) { return c == Client::Hall || c == Client::Pellum; }

// Zero means go on. Tolvic runs must branch off before this call, since it would refuse them.
int Unsupported(const Options& o) {
  if (Kerrow25Client(o.client)) return 0;
  if (o.client != Client::Kv2) return NotYet("the " + std::string(ClientName(o.client)) + " client is not built yet");
  return 0;
}

bool RawSeats(const Options& o) { return o.raw; }

// The seat of this process: a person's live kv2 seat, or the client's seat.
std::unique_ptr<Seat> SeatFor(const Options& o, std::string* error) {
  if (o.live && o.client == Client::Kv2) return std::make_unique<Kv2LiveSeat>();
  return MakeSeat(o, error);
}

void PrintPly(const PlyRecord& r) {
  std::cout << r.ply << ' ' << table::ToString(r.move) << ' ' << table::ToString(r.side) << ' ' << r.notation
            << std::endl;
}

// In a resignation the side to move after the last ply gives up, so red to move there means that
// black wins.
SeenResult Expected(const GameScript& game, EndMode end) {
  if (end == EndMode::Draw) return SeenResult::Draw;
  return game.SideToMoveAfter() == table::Side::Red ? SeenResult::BlackWins : SeenResult::RedWins;
}

// The server's result is preferred because it carries the reason and the side. A seat that joined
// a running server has no such result and passes none, so the line falls back on what the seat
// saw.
std::string ResultLine(const std::optional<table::GameResult>& core, SeenResult seen, size_t plies) {
  std::string line = "result ";
  if (core) {
    const std::string winner(table::ToString(core->winner)), by(table::ToString(core->bySide));
    switch (core->reason) {
      case table::ResultReason::Resignation: line += winner + " wins: " + by + " resigned"; break;
      case table::ResultReason::AgreedDraw: line += "draw: agreed"; break;
      case table::ResultReason::Time: line += winner + " wins: " + by + "'s time ran out"; break;
      case table::ResultReason::Left: line += winner + " wins: " + by + " left"; break;
      case table::ResultReason::Mate: line += winner + " wins: mate"; break;
      default: line += std::string(ToString(seen)) + ": " + std::string(table::ToString(core->reason)); break;
    }
  } else {
    line += std::string(ToString(seen));
  }
  return line + " after " + std::to_string(plies) + " plies";
}

// Why the game a seat saw is not the game asked for; empty when it is. A person playing kv2
// live plays what they like: any game that ended counts.
std::string CheckSeat(const SeatReport& r, const GameScript& game, EndMode end, bool anyGame = false) {
  // The order runs from cause to symptom: a seat's own failure explains a game that did not end,
  // and a departure explains a short record. If the ply count came before the departure, a player
  // leaving at ply 12 of 40 would read as a game that merely stopped early.
  if (!r.failure.empty()) return r.failure;
  if (!r.gameOver) return "the game did not end";
  if (anyGame) return {};
  if (r.result == SeenResult::PlayerLeft)
    return "a player left after " + std::to_string(r.record.size()) + " plies";
  if (r.record.size() != game.moves.size())
    return "the game ended (" + std::string(ToString(r.result)) + ") after " + std::to_string(r.record.size()) +
           " of its " + std::to_string(game.moves.size()) + " plies";
  if (r.result != Expected(game, end))
    return "the game ended as " + std::string(ToString(r.result)) + ", not " + std::string(ToString(Expected(game, end)));
  return {};
}

std::string CheckCore(const std::optional<table::GameResult>& core, const GameScript& game, EndMode end,
                      bool anyGame = false) {
  // Without a server result there is nothing to compare, and the seat's own check stands alone.
  if (!core || anyGame) return {};
  if (end == EndMode::Draw)
    return core->reason == table::ResultReason::AgreedDraw ? "" : "the server ended the game otherwise than by a draw";
  if (core->reason != table::ResultReason::Resignation || core->bySide != game.SideToMoveAfter())
    return "the server ended the game otherwise than by the resignation of the side to move";
  return {};
}

}  // namespace

int RunTable(const Options& o) {
  // The order of these branches matters. Tolvic has its own run and would be refused by the next
  // check, and the soaks leave before the single game is loaded.
  if (o.client == Client::Tolvic) return RunTolvicTable(o);
  if (const int code = Unsupported(o)) return code;
  if (o.soak > 0 && Kerrow25Client(o.client)) return RunKerrow25Soak(o);
  if (o.client == Client::Kv2 && o.soak > 0) return RunSoak(o);
  const bool kv2Live = o.live && o.client == Client::Kv2;
  // The comma prints the failure and then yields 1 as the exit code; the same form recurs below.
  if (kv2Live && !HasDisplay())
    return PrintFailure("dravo-table", "no display for the live window (DISPLAY and WAYLAND_DISPLAY are not set)", {}), 1;
  if (o.serverPort) return RunSeat(o);  // one seat of a `serve`
  std::string error;
  const auto game = Game(o, &error);
  if (!game) return PrintFailure("dravo-table", error, {}), 1;
  std::unique_ptr<Seat> seat = SeatFor(o, &error);
  if (!seat) return NotYet(error);

  const auto wallStart = Clock::now();
  HostSettings settings;
  settings.transport = o.transport;
  settings.steadyClock = o.live;
  settings.echoLog = o.verbose;
  settings.client = o.client;
  TableHost host(settings);
  if (!host.Start(&error)) return PrintFailure("dravo-table", error, {}), 1;
  // Declared after the host, as is the robots' thread, so that an early return stops and joins
  // both threads before the host they use is destroyed.
  std::jthread pump;
  // With the queue transport the host is pumped from here about every millisecond, because the
  // calling thread is busy playing its seat.
  if (o.transport == TransportKind::Queue) {
    pump = std::jthread([&host](std::stop_token stop) {
      while (!stop.stop_requested()) {
        host.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }

  // Live, a person plays red against the robot unless a seat is named.
  const SeatChoice seatChoice = o.live && o.seat == SeatChoice::Both ? SeatChoice::Red : o.seat;
  const table::Role role = RoleOf(seatChoice);
  const bool pictures = !o.framesDir.empty();
  ChildSeat child;
  std::jthread robots;  // a watcher's robots, once it is at the table
  if (kv2Live) {
    // The kv2 robot of a person plays legal moves of its own (two of them when watching).
    if (role != table::Role::Black) host.AddLiveRobot(table::Role::Black, o.seed);
    // A watcher passes both role tests and gets two robots. Their seeds differ, so with seed 1
    // black's robot gets 1 and red's gets 2.
    if (role != table::Role::Red) host.AddLiveRobot(table::Role::Red, o.seed + 1);
  } else if (seatChoice == SeatChoice::Both) {
    // The child parses this as an ordinary command line, so it must satisfy ParseOptions. The port
    // is asked of the started host, and the default games file is resolved here so that both
    // processes name the same one.
    std::vector<std::string> args = {"seat", "--client", std::string(ClientName(o.client)), "--server",
                                     "127.0.0.1:" + std::to_string(host.Port()), "--seat", "black", "--pgn",
                                     o.pgn.empty() ? DefaultGamesFile() : o.pgn, "--game", std::to_string(o.game),
                                     "--end", o.end == EndMode::Draw ? "draw" : "resign", "--watchdog-ms",
                                     std::to_string(o.watchdogMs)};
    if (RawSeats(o)) args.push_back("--raw");
    if (!o.framesDir.empty()) args.insert(args.end(), {"--frames", o.framesDir});
    if (!o.framePlies.empty()) {
      std::string list;
      for (int ply : o.framePlies) list += (list.empty() ? "" : ",") + std::to_string(ply);
      args.insert(args.end(), {"--frame-plies", list});
    }
    // The name goes over unchanged: the child's own PlanFor adds "-black", and adding it here too
    // would double the tag.
    if (!o.recordFile.empty()) args.insert(args.end(), {"--record", o.recordFile});
    if (o.board != 0) args.insert(args.end(), {"--board", o.board == 2 ? "3d" : "flat"});
    if (Kerrow25Client(o.client)) args.insert(args.end(), {"--time", o.time, "--layout", o.smallLayout ? "small" : "normal"});
    if (!child.Spawn(args, &error)) return PrintFailure("dravo-table", error, {}), 1;
  } else if (role == table::Role::Watcher) {
    // Paced: the watcher sees every ply come (and, with pictures, each on its own). The
    // watcher's robots sit down once it is at the table: two robots end a short game before a
    // slow watcher has logged in, and it would wait for a game that was over.
    auto seatRobots = [&host, &game, &o, pictures] {
      host.AddRobot(table::Role::Red, *game, o.end, pictures ? 2 : 1);
      host.AddRobot(table::Role::Black, *game, o.end, pictures ? 2 : 1);
    };
    // The lambda is copied into the thread but still refers to the host, game and options of this
    // function, which therefore has to join the thread before they go. If the wait returns false,
    // no robot is seated.
    robots = std::jthread([&host, seatRobots](std::stop_token stop) {
      if (host.WaitForWatcher(stop)) seatRobots();
    });
  } else {
    // With pictures the robot waits a little, so a ply's picture shows that ply alone.
    host.AddRobot(role == table::Role::Red ? table::Role::Black : table::Role::Red, *game, o.end, pictures ? 2 : 0);
  }

  SeatPlan plan = PlanFor(role, *game, o);
  plan.tamperRecord = o.tamperRecord;
  int killedAt = 0;
  // Runs during Play and refers to locals here. The ply is noted before the kill, so that the
  // checks below can tell this planned kill from one made while waiting for the child to finish.
  plan.onPly = [&](const PlyRecord& r) {
    PrintPly(r);
    if (o.killSeatAtPly > 0 && r.ply == o.killSeatAtPly && child.Pid() > 0) {
      killedAt = r.ply;
      child.Kill();
    }
  };
  if (child.Pid() > 0) {
    // An empty answer covers both a child still running and one that ended cleanly; only a signal
    // or a nonzero code gives a text.
    plan.interrupt = [&child]() -> std::string {
      if (!child.Poll()) return {};
      const ChildSeat::Exit& e = child.Status();
      return e.signal != 0 || e.code != 0 ? "black's seat " + e.Describe() : std::string();
    };
  }
  std::unique_ptr<table::ClientLink> link = host.Connect(&error);
  if (!link) return PrintFailure("dravo-table", error, {}), 1;
  const SeatReport report = seat->Play(*link, plan);
  link->Close();
  const std::optional<table::GameResult> core = host.LastResult();
  // The child gets up to ten seconds to end while the host is still up; stopping the host first
  // could turn a normal ending into a lost connection.
  const ChildSeat::Exit exit = child.Pid() > 0 ? child.Finish(std::chrono::seconds(10)) : ChildSeat::Exit{};
  if (pump.joinable()) pump.request_stop();
  robots.request_stop();
  host.Stop();

  std::string why;
  // The child's death is looked at first because it explains whatever this seat then saw. A kill
  // with no ply noted is passed over here and reported last, as a seat that did not end, so that a
  // failed game check takes precedence over it. A kill at ply 12 does count as a death, and the
  // text adds "at ply 12".
  if (child.Pid() > 0 && (exit.signal != 0 || exit.code != 0) && !(exit.killedByUs && killedAt == 0)) {
    why = "black's seat died (" + exit.Describe() + ")";
    if (killedAt > 0) why += " at ply " + std::to_string(killedAt);
    if (core && core->reason == table::ResultReason::Left) why += "; the game ended as left";
  }
  if (why.empty()) why = CheckSeat(report, *game, o.end, kv2Live);
  if (why.empty()) why = CheckCore(core, *game, o.end, kv2Live);
  if (why.empty() && child.Pid() > 0 && exit.killedByUs) why = "black's seat did not end after the game";
  if (report.gameOver) std::cout << ResultLine(core, report.result, report.record.size()) << std::endl;
  // The wall time starts after the game is loaded, while the cpu time covers the whole process.
  const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
  std::cout << "time wall " << Seconds(wall) << ", cpu " << Seconds(CpuSeconds()) << " here";
  if (child.Pid() > 0) std::cout << ", " << Seconds(exit.cpuSeconds) << " black's seat";
  std::cout << std::endl;
  if (!why.empty()) {
    PrintFailure("dravo-table", why, host.LogTail());
    return 1;
  }
  return 0;
}

int RunSeat(const Options& o) {
  if (o.client == Client::Tolvic) return RunTolvicSeat(o);
  // RunTable also comes here for a seat that joins a server. Only that form prints plies, result
  // and times; a child keeps quiet apart from failures, since its parent reports the game.
  const bool child = o.command == Command::Seat;
  // The kernel sends the signal when the thread that spawned this process ends, so the spawning
  // thread must last as long as the game.
  if (child) ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the run that started it
  if (const int code = Unsupported(o)) return code;
  if (o.client == Client::Kv2 && o.soak > 0) return RunSoakSeat(o);
  const table::Role role = RoleOf(o.seat);
  const std::string who = child ? "dravo-table seat " + std::string(table::ToString(role)) : "dravo-table";
  std::string error;
  const auto game = Game(o, &error);
  if (!game) return PrintFailure(who, error, {}), 1;
  std::unique_ptr<Seat> seat = SeatFor(o, &error);
  if (!seat) return NotYet(error);
  const auto wallStart = Clock::now();
  // The port must be set by now, as it is dereferenced unchecked. The protocol end is a temporary,
  // made only to ask for the client's frame limit.
  std::unique_ptr<table::TcpClientLink> link =
      table::TcpClientLink::Connect(*o.serverPort, MakeEnd(o.client)->MaxFrame(), &error);
  if (!link) return PrintFailure(who, error, {}), 1;
  SeatPlan plan = PlanFor(role, *game, o);
  if (!child) plan.onPly = PrintPly;
  const SeatReport report = seat->Play(*link, plan);
  link->Close();
  // A soak's seat: the game may end early (a draw agreed) or go back (a take-back); the seat
  // checked its record against the moves the server accepted.
  const bool soak = o.soak > 0 && Kerrow25Client(o.client);
  // Kv2 soaks have already left above, so this shorter check serves the Hall and Pellum clients
  // alone.
  const std::string why = soak ? (!report.failure.empty() ? report.failure : report.gameOver ? "" : "the game did not end")
                               : CheckSeat(report, *game, o.end, o.live && o.client == Client::Kv2);
  if (!child) {
    if (report.gameOver) std::cout << ResultLine(std::nullopt, report.result, report.record.size()) << std::endl;
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    std::cout << "time wall " << Seconds(wall) << ", cpu " << Seconds(CpuSeconds()) << " here" << std::endl;
  }
  if (!why.empty()) return PrintFailure(who, why, {}), 1;
  return 0;
}

int Serve(const Options& o) {
  if (o.client != Client::Kv2 && o.client != Client::Tolvic && !Kerrow25Client(o.client))
    return NotYet("the " + std::string(ClientName(o.client)) + " client is not built yet");
  // SIGINT and SIGTERM end the server; they are taken by sigwait, not by a handler.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  // Blocked before the host is started, because new threads inherit the mask. A thread with these
  // signals unblocked could take one with its default action and end the process without the
  // orderly stop.
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  HostSettings settings;
  settings.steadyClock = true;
  settings.port = *o.serverPort;
  settings.echoLog = o.verbose;
  settings.client = o.client;
  TableHost host(settings);
  std::string error;
  if (!host.Start(&error)) return PrintFailure("dravo-table serve", error, {}), 1;
  // The port is asked of the host, not taken from the options, since port 0 leaves the choice to
  // the system. The flush lets a reader on a pipe see the line at once.
  std::cout << "serving " << ClientName(o.client) << " tables on 127.0.0.1:" << host.Port() << std::endl;
  int signal = 0;
  // Blocks until either signal arrives; both lead to the same orderly stop and exit code 0.
  sigwait(&stop, &signal);
  host.Stop();
  std::cout << "stopped" << std::endl;
  return 0;
}

}  // namespace dravo_table

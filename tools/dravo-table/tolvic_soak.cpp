// dravo-table --client tolvic --soak N --seed S: N games between two tolvic seats (child
// processes) at master games drawn from the seed. The seats offer draws and ask to take back
// at random, answer at random, and feed their own clients malformed messages (tolvic_soak_moves.h);
// a rogue connection sends the server bad frames all game long. Checks: every seat ends its
// game and exits 0 (nothing crashed, no seat hung: each has its watchdog), both seats' saved
// records hold the same moves, every bad frame was logged by the server and cost only its own
// connection.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "hosts/table/transport/tcp_client.h"
#include "hosts/tolvic/wire/tolvic_wire.h"
#include "testsupport/master_games.h"
#include "tolvic/record/record_file.h"
#include "tools/dravo-table/child_seat.h"
#include "tools/dravo-table/table_host.h"
#include "tools/dravo-table/tolvic_rules.h"
#include "tools/dravo-table/tolvic_run.h"

namespace dravo_table {

namespace {

namespace fs = std::filesystem;

// A record's moves as the table's (absolute) moves.
std::optional<std::vector<table::Move>> RecordMoves(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  tolvic::RecordGame game;
  if (tolvic::DecodeRecord(std::vector<uint8_t>(bytes.begin(), bytes.end()), game) != tolvic::RecordRead::kRead)
    return std::nullopt;
  std::vector<table::Move> moves;
  for (const tolvic::HistoryMove& m : game.moves) {
    const table::Move own{m.fromFile, m.fromRank, m.toFile, m.toRank};
    moves.push_back(game.ownSide == 0 ? own : table::Mirrored(own));
  }
  return moves;
}

// Bad frames of every kind the end must drop, one per connection.
std::vector<uint8_t> BadFrame(std::mt19937& rng) {
  switch (rng() % 6) {
    case 0: return {};
    case 1: return {99, 1, 2, 3};
    case 2: return tolvic::wire::Write(tolvic::wire::SiteCmdUp{99, {}});
    case 3: return tolvic::wire::Write(tolvic::wire::LinkFrameUp{18, {0x11, 0x11, 1, 2}});
    case 4: return {1, 9, 0, 0, 0, 0};  // a hello of no seat, cut short
    default: {
      std::vector<uint8_t> noise(rng() % 64);
      for (uint8_t& b : noise) b = static_cast<uint8_t>(rng());
      noise.insert(noise.begin(), 2);  // a site command
      noise.resize(std::max<size_t>(noise.size(), 5));
      noise[1] = 0x7F;                  // of no number
      return noise;
    }
  }
}

}  // namespace

int RunTolvicSoak(const Options& o) {
  const std::string pgn = o.pgn.empty() ? DefaultGamesFile() : o.pgn;
  const auto games = testsupport::LoadMasterGames(pgn);
  if (!games || games->empty()) return std::cerr << "dravo-table: cannot read " << pgn << std::endl, 1;
  std::mt19937 rng(o.seed);
  std::string pattern = (fs::temp_directory_path() / "dravo-tolvic-soak-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return std::cerr << "dravo-table: no folder for the soak" << std::endl, 1;
  const fs::path dir = pattern;
  int failures = 0;
  size_t movesInAll = 0, badFramesInAll = 0;
  for (int round = 1; round <= o.soak; ++round) {
    Options game = o;
    game.game = static_cast<int>(1 + rng() % games->size());
    game.seed = rng();
    game.recordFile = (dir / ("game" + std::to_string(round) + ".rqm")).string();
    game.framesDir.clear();
    std::atomic<size_t> logged{0};
    HostSettings settings{TransportKind::Tcp, false, 0, o.verbose, Client::Tolvic};
    settings.onLog = [&logged](std::string_view line) {
      if (line.find("bad frame") != std::string_view::npos) ++logged;
    };
    TableHost host(settings);
    std::string error;
    if (!host.Start(&error)) return std::cerr << "dravo-table: " << error << std::endl, 1;
    ChildSeat red, black;
    const bool started = red.Spawn(TolvicChildArgs(game, table::Role::Red, host.Port()), &error) &&
                         black.Spawn(TolvicChildArgs(game, table::Role::Black, host.Port()), &error);
    // The rogue: one bad frame a connection, again and again, until the seats are done.
    std::atomic<bool> done{false};
    size_t sent = 0;
    std::thread rogue([&] {
      std::mt19937 bad(game.seed);
      while (!done) {
        auto link = table::TcpClientLink::Connect(host.Port(), tolvic::wire::kMaxFrame, nullptr);
        if (!link) break;
        if (link->Send(BadFrame(bad))) ++sent;
        std::vector<uint8_t> frame;
        while (link->Receive(frame, std::chrono::milliseconds(500)) == table::ClientLink::Status::Frame) {
        }
        link->Close();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    const ChildSeat::Exit redExit = started ? red.Finish(std::chrono::seconds(300)) : ChildSeat::Exit{};
    const ChildSeat::Exit blackExit = started ? black.Finish(std::chrono::seconds(30)) : ChildSeat::Exit{};
    done = true;
    rogue.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the last drop's line
    const std::optional<table::GameResult> result = host.LastResult();
    host.Stop();

    std::string why;
    if (!started) why = "a seat did not start: " + error;
    if (why.empty() && (redExit.signal != 0 || redExit.code != 0)) why = "red's seat " + redExit.Describe();
    if (why.empty() && (blackExit.signal != 0 || blackExit.code != 0)) why = "black's seat " + blackExit.Describe();
    const auto redMoves = RecordMoves(game.recordFile);
    const std::string blackFile = fs::path(game.recordFile).replace_filename("game" + std::to_string(round) + "-black.rqm").string();
    const auto blackMoves = RecordMoves(blackFile);
    if (why.empty() && (!redMoves || !blackMoves)) why = "a seat's record does not read back";
    if (why.empty() && *redMoves != *blackMoves) {
      size_t k = 0;
      while (k < redMoves->size() && k < blackMoves->size() && (*redMoves)[k] == (*blackMoves)[k]) ++k;
      why = "the two records part at ply " + std::to_string(k + 1) + " (" + std::to_string(redMoves->size()) + " and " +
            std::to_string(blackMoves->size()) + " plies)";
    }
    if (why.empty() && logged < sent) why = std::to_string(sent) + " bad frames, " + std::to_string(logged) + " logged";
    movesInAll += redMoves ? redMoves->size() : 0;
    badFramesInAll += sent;
    std::cout << "soak game " << round << " (master game " << game.game << "): "
              << (result ? std::string(table::ToString(result->reason)) : std::string("no result")) << " after "
              << (redMoves ? redMoves->size() : 0) << " plies in both records, " << sent
              << " bad frames dropped" << (why.empty() ? "" : "; FAILED: " + why) << std::endl;
    if (!why.empty()) ++failures;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  std::cout << "soak: " << o.soak << " games, " << movesInAll << " moves, " << badFramesInAll
            << " bad frames, " << failures << " failed" << std::endl;
  return failures == 0 ? 0 : 1;
}

}  // namespace dravo_table

// dravo-table --client hall|pellum --soak N --seed S: N games, each a master game drawn by the
// seed, both seats in processes of their own. The seats ask for draws and take-backs now and
// then and answer the other's at random (`--soak` given to a seat); the server injects
// malformed messages after relayed moves (sizes off by one, the other build's main type, a
// GAMEDATA of 51 moves, seat 3, side 2, state 1), each with a log line; a rogue connection
// sends bad frames and is dropped. A game passes when nothing crashed, no seat hung, and each
// seat's saved record holds every move the server accepted.
#include <iostream>
#include <mutex>
#include <random>

#include "hosts/hall/server/join_message.h"
#include "hosts/hall/server/kerrow25_end.h"
#include "hosts/table/table_server.h"
#include "hosts/table/transport/tcp_client.h"
#include "hosts/table/transport/tcp_server.h"
#include "testsupport/master_games.h"
#include "tools/dravo-table/child_seat.h"
#include "tools/dravo-table/game_script.h"
#include "tools/dravo-table/kerrow25_soak.h"

namespace dravo_table {

namespace {

namespace k = kerrow25::server;

// A message of zeros under a correct four-byte head: the size in two bytes, low one first, then
// the main type shifted left by two, then the sub type. A size of 105 gives 105 and 0. The size
// must be at least 4, or the head is written past the end.
k::Bytes Msg(k::Build b, uint8_t main, uint8_t sub, size_t size) {
  k::Bytes m(size, 0);
  m[0] = static_cast<uint8_t>(size & 0xFF), m[1] = static_cast<uint8_t>(size >> 8);
  m[2] = static_cast<uint8_t>(main << 2), m[3] = sub;
  (void)b;
  return m;
}

// Messages a client must refuse whole, by kind: their name (for the log) and bytes.
std::pair<std::string, k::Bytes> Malformed(k::Build b, unsigned kind) {
  const bool hall = b == k::Build::Hall;
  const uint8_t main = k::MainType(b);
  // Kinds 5 and 6 are for hall only: they set bytes up to 38, and pellum's GAMEINFO, as kind 3
  // builds it, has just 33. So the default case is kind 6.
  switch (kind % (hall ? 7 : 5)) {
    case 0: return {"USER_PLAYCHESS one byte long", Msg(b, main, k::sub::USER_PLAYCHESS, hall ? 19 : 10)};
    // The size goes with the foreign type: a hall client gets 9 bytes and a pellum client 18, each
    // one less than kind 0 gives for the other build. Only the main type tells the client that it
    // is not meant for it.
    case 1: return {"the other build's main type", Msg(b, hall ? 19 : 20, k::sub::USER_PLAYCHESS, hall ? 9 : 18)};
    case 2: {
      k::Bytes m = Msg(b, main, k::sub::GAMEDATA, 105);
      m[4] = 51;
      return {"GAMEDATA of 51 moves", m};
    }
    case 3: {
      k::Bytes m = Msg(b, main, k::sub::GAMEINFO, hall ? 39 : 33);
      m[4] = 3;
      return {"GAMEINFO seat 3", m};
    }
    case 4: {
      k::Bytes m = Msg(b, main, k::sub::GAMEBEGIN, hall ? 25 : 17);
      m[4] = 3;
      return {"GAMEBEGIN seat 3", m};
    }
    case 5: {
      k::Bytes m = Msg(b, main, k::sub::GAMEINFO, 39);
      // Seat 1 and a state other than kind 6's 1 leave the side in byte 33 as the value to refuse.
      m[4] = 1, m[33] = 2, m[38] = 4;
      return {"GAMEINFO side 2", m};
    }
    default: {
      k::Bytes m = Msg(b, main, k::sub::GAMEINFO, 39);
      m[4] = 1, m[38] = 1;
      return {"GAMEINFO state 1", m};
    }
  }
}

// The table server of one soak game, run inside this process while the seats are processes of
// their own. The callbacks hold its address, so it must stay where it was built. The members are
// declared so that each is destroyed before those it was built on: the TCP side first, then the
// server, the table core and the end.
struct SoakServer {
  SoakServer(k::Build build, uint32_t seed) : rng(seed) {
    settings = k::DefaultEndSettings(build);
    // Looks at a message about to go out and may add a malformed one through `extra`; the real
    // message stays as it is, so the game itself is not changed.
    settings.tamper = [this, build](k::Bytes& message, std::vector<k::Bytes>& extra) {
      std::lock_guard lock(mutex);
      // The size test comes first because the bytes of the head are read after it. The shift
      // undoes the one in Msg.
      if (message.size() < 4 || (message[2] >> 2) != k::MainType(build) || message[3] != k::sub::USER_PLAYCHESS) return;
      // On average one move in six gets a malformed companion.
      if (rng() % 6 != 0) return;
      auto [name, bytes] = Malformed(build, static_cast<unsigned>(rng()));
      extra.push_back(std::move(bytes));
      ++injected;
      // Log takes its own mutex while this one is held. Nothing takes them the other way round, so
      // they cannot block each other.
      Log("soak: injected " + name);
    };
    end = std::make_unique<k::Kerrow25End>(settings);
    core = std::make_unique<table::TableCore>(clock, [this](std::string_view l) { Log(l); });
    core->EnsureTable(1, settings.options);
    server = std::make_unique<table::TableServer>(*core, *end, [this](std::string_view l) { Log(l); });
    table::TcpOptions options;
    // The transport's frame limit comes from the end, so both agree on the longest message of this
    // build.
    options.maxFrame = end->MaxFrame();
    options.tick = std::chrono::milliseconds(10);
    tcp = std::make_unique<table::TcpServer>(*server, options, [this](std::string_view l) { Log(l); });
    // The TCP server needs the table server when it is built, and the table server needs it to
    // send; setting the sender afterwards closes the circle.
    server->SetSender(*tcp);
  }
  // The transport stops while everything it calls into is still there.
  ~SoakServer() {
    if (tcp) tcp->Stop();
  }
  void Log(std::string_view line) {
    std::lock_guard lock(logMutex);
    log.emplace_back(line);
  }
  // Counts lines, not occurrences: a line that holds the text twice adds one.
  size_t Count(const std::string& part) {
    std::lock_guard lock(logMutex);
    size_t n = 0;
    for (const std::string& l : log) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  std::mutex mutex, logMutex;
  std::mt19937 rng;
  size_t injected = 0;
  std::vector<std::string> log;
  table::FixedThinkClockSource clock{2000};
  k::EndSettings settings;
  std::unique_ptr<k::Kerrow25End> end;
  std::unique_ptr<table::TableCore> core;
  std::unique_ptr<table::TableServer> server;
  std::unique_ptr<table::TcpServer> tcp;
};

// A connection that joins and then sends what no client sends: the server drops it.
bool Rogue(uint16_t port, std::mt19937& rng, std::string* why) {
  auto link = table::TcpClientLink::Connect(port, k::kMaxMessage, why);
  if (!link) return false;
  k::JoinRequest join;
  join.seat = k::kSeatWatch, join.userId = 9000 + rng() % 1000, join.name = "rogue";
  link->Send(k::EncodeJoin(join));
  // Between 4 and 43 bytes, so the false size set below is at most 44 and fits in the low byte.
  k::Bytes bad(4 + rng() % 40);
  for (auto& b : bad) b = static_cast<uint8_t>(rng());
  bad[0] = static_cast<uint8_t>(bad.size() + 1);  // the size word lies
  bad[1] = 0;
  link->Send(bad);
  std::vector<uint8_t> frame;
  // Up to 100 waits of 50 ms, about five seconds of silence. Frames that do arrive, such as
  // answers to the join, are ignored and use up a turn.
  for (int i = 0; i < 100; ++i) {
    if (link->Receive(frame, std::chrono::milliseconds(50)) == table::ClientLink::Status::Closed) return true;
  }
  if (why) *why = "the rogue connection was not dropped";
  return false;
}

}  // namespace

// Returns 0 when all games passed. A game that fails is counted and the next one is played, but a
// missing games file, a server that does not start or a seat that cannot be spawned ends the run
// with 1.
int RunKerrow25Soak(const Options& o) {
  const std::string file = o.pgn.empty() ? DefaultGamesFile() : o.pgn;
  const auto games = testsupport::LoadMasterGames(file);
  if (!games || games->empty()) {
    std::cerr << "dravo-table: failed: no games in " << file << std::endl;
    return 1;
  }
  const k::Build build = o.client == Client::Pellum ? k::Build::Pellum : k::Build::Hall;
  // One generator, seeded by the option, draws the game numbers, the game seeds and the rogue's
  // bytes, so the same seed draws the same games again.
  std::mt19937 rng(o.seed);
  int failed = 0;
  for (int i = 1; i <= o.soak; ++i) {
    const int game = 1 + static_cast<int>(rng() % games->size());
    const uint32_t seed = rng();
    // Each game has a new server, so the log and the injection count start empty.
    SoakServer server(build, seed);
    std::string error;
    if (!server.tcp->Start(&error)) {
      std::cerr << "dravo-table: failed: " << error << std::endl;
      return 1;
    }
    const std::string port = std::to_string(server.tcp->Port());
    ChildSeat seats[2];
    const char* sides[2] = {"red", "black"};
    for (int s = 0; s < 2; ++s) {
      // Red gets the game's seed and black the next number, so that the two do not ask and answer
      // in step.
      const std::vector<std::string> args = {"seat", "--client", std::string(ClientName(o.client)), "--server",
                                             "127.0.0.1:" + port, "--seat", sides[s], "--pgn", file, "--game",
                                             std::to_string(game), "--soak", "1", "--seed",
                                             std::to_string(seed + static_cast<uint32_t>(s)), "--watchdog-ms",
                                             std::to_string(o.watchdogMs)};
      if (!seats[s].Spawn(args, &error)) {
        std::cerr << "dravo-table: failed: " << error << std::endl;
        return 1;
      }
    }
    std::string rogue;
    // Sent while the seats are in play, so the drop is tested on a server with a game on it.
    const bool dropped = Rogue(server.tcp->Port(), rng, &rogue);
    std::string why;
    for (int s = 0; s < 2; ++s) {
      // Both seats are waited for even when the first one failed, so the line can name both. A
      // check that failed inside a seat comes back here as its exit code.
      const ChildSeat::Exit e = seats[s].Finish(std::chrono::seconds(120));
      if (e.signal != 0 || e.code != 0) why += std::string(why.empty() ? "" : "; ") + sides[s] + "'s seat " + e.Describe();
    }
    if (!dropped) why += (why.empty() ? "" : "; ") + rogue;
    // The log must hold one line for each injection, or the game counts as failed.
    const size_t logged = server.Count("soak: injected");
    if (logged != server.injected) why += (why.empty() ? "" : "; ") + std::string("an injection without its line");
    std::cout << "soak " << i << "/" << o.soak << ": game " << game << ", " << server.injected
              << " malformed messages, rogue " << (dropped ? "dropped" : "kept") << (why.empty() ? ", ok" : ": " + why)
              << std::endl;
    if (!why.empty()) {
      ++failed;
      if (o.verbose) {
        // The server lives until the end of this pass and its threads may still write lines.
        std::lock_guard lock(server.logMutex);
        for (const std::string& l : server.log) std::cerr << "dravo-table server: " << l << '\n';
      }
    }
  }
  std::cout << "soak " << o.soak << " games, " << failed << " failed" << std::endl;
  return failed == 0 ? 0 : 1;
}

}  // namespace dravo_table

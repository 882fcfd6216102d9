// The table server of a run, in this process: the table core, the client's protocol end and
// one transport, either TCP on the loopback (its own thread) or the in-process queue (pumped
// by whoever calls Pump, on one thread). Headless the clock is the fixed think time per ply;
// `serve` and live runs take the steady clock. Robots sit at table 1 for seats nobody takes.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "hosts/table/core/table_core.h"
#include "hosts/table/transport/connection.h"
#include "tools/dravo-table/game_script.h"
#include "tools/dravo-table/options.h"

namespace dravo_table {

inline constexpr std::int64_t kHeadlessThinkMs = 2000;
inline constexpr table::TableId kTable = 1;

struct HostSettings {
  TransportKind transport = TransportKind::Tcp;
  bool steadyClock = false;
  std::uint16_t port = 0;  // TCP; 0: a free one
  bool echoLog = false;    // the server's log lines on stderr as they come
  Client client = Client::Kv2;  // whose protocol end the server speaks
  // Every log line as it comes, on the server's thread (soaks count what they provoked).
  std::function<void(std::string_view)> onLog = nullptr;
  std::string logFile = "";  // every log line appended there too ("" none)
  // A kv2 soak: the injector (soak_injector.h) between the transport and the server.
  std::optional<std::uint32_t> soakSeed = std::nullopt;
};

class SoakInjector;

class TableHost {
 public:
  explicit TableHost(HostSettings settings);
  ~TableHost();
  TableHost(const TableHost&) = delete;
  TableHost& operator=(const TableHost&) = delete;

  bool Start(std::string* error);
  void Stop();
  std::uint16_t Port() const;
  std::unique_ptr<table::ClientLink> Connect(std::string* error);

  // A robot in `role` at table 1 that plays `game`'s moves of its side, and at the end
  // resigns or offers a draw; it agrees to a draw only with EndMode::Draw. Ready at once.
  void AddRobot(table::Role role, const GameScript& game, EndMode end, int paceTicks);
  // A robot for live play: a legal move of the kv2 rules each turn (kv2_legal_moves.h), and
  // seeded answers (half of the draw offers and take-backs agreed).
  void AddLiveRobot(table::Role role, std::uint32_t seed);
  // Waits until table 1 has a watcher (polling the core); false once `stop` is asked.
  bool WaitForWatcher(std::stop_token stop);
  // Queue transport: delivers what waits toward the server and ticks the core. TCP: nothing.
  void Pump();
  // Table 1's last result, as the core keeps it.
  std::optional<table::GameResult> LastResult();
  // The server's last log lines (kept for a failure report).
  std::vector<std::string> LogTail() const;
  // Appends a line to the server's log (the soak's own lines go there too).
  void Log(std::string_view line);
  SoakInjector* Soak();

 private:
  struct Impl;
  void Seat(const table::RobotOptions& options, table::Role role);
  void OnServerThread(const std::function<void()>& work);
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace dravo_table

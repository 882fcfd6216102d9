// The command line of dravo-table: what to run (a table with its seats, the server alone, or
// one seat of a table, the child a run starts), for which client, and how.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace dravo_table {

enum class Client { Kv2, Tolvic, Hall, Pellum };
enum class Command { Run, Serve, Seat };
// Which seat this process takes. Default: red here, black in a child process.
enum class SeatChoice { Both, Red, Black, Watch };
enum class EndMode { Resign, Draw };
enum class TransportKind { Tcp, Queue };

struct Options {
  Command command = Command::Run;
  Client client = Client::Kv2;
  std::string pgn;  // empty: the master games (DRAVO_MASTER_GAMES, else beside the repository)
  int game = 1;
  SeatChoice seat = SeatChoice::Both;
  bool live = false;
  std::string framesDir;
  std::vector<int> framePlies;
  std::string recordFile;
  std::optional<std::uint16_t> serverPort;  // --server 127.0.0.1:PORT (or serve --port P)
  EndMode end = EndMode::Resign;
  int soak = 0;
  std::uint32_t seed = 1;
  TransportKind transport = TransportKind::Tcp;
  bool raw = false;             // seats are raw clients of the host's wire, not the plug-in
  int board = 0;                // the plug-in's board view: 0 its own setting, 1 flat, 2 3D
  int watchdogMs = 15000;       // real time a seat waits for the server before it fails
  int killSeatAtPly = 0;        // tests: the child seat is killed by its pid at this ply
  std::string tamperRecord;     // tests: "SECTION.KEY=VALUE" written into this seat's record before it is checked
  bool verbose = false;         // the server's log lines on stderr
  // dravo-hall and dravo-pellum.
  std::string time = "10:00/3:00/0:15";  // the time rules red types (game/step/read, m:ss); "none": red never answers
  bool smallLayout = false;              // --layout small: a 780 x 540 table
};

struct UsageError {
  std::string text;
};

std::variant<Options, UsageError> ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
std::string_view ClientName(Client client);

}  // namespace dravo_table

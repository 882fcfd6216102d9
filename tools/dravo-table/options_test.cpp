// The command line: what each form sets, and the usage errors (exit 2).
#include "tools/dravo-table/options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace dravo_table {
namespace {

// Extraction skips whitespace, so an empty line gives no arguments at all, and there is no
// quoting: a word can't hold a space.
std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

TEST(DravoTableOptions, Forms) {
  struct Case {
    const char* line;
    std::function<bool(const Options&)> holds;
  };
  // Each row pairs a line with a predicate over the parsed options, so a row states only the
  // fields it is about.
  const Case cases[] = {
      {"--client kv2", [](const Options& o) {
         // With the client alone the defaults stand. The missing server port matters most: it is
         // what makes a run start its own server.
         return o.command == Command::Run && o.seat == SeatChoice::Both && o.game == 1 && o.end == EndMode::Resign &&
                o.transport == TransportKind::Tcp && !o.serverPort;
       }},
      {"--client kv2 --seat watch --transport queue --end draw --game 7",
       [](const Options& o) {
         return o.seat == SeatChoice::Watch && o.transport == TransportKind::Queue && o.end == EndMode::Draw && o.game == 7;
       }},
      {"--client kv2 --server 127.0.0.1:4100", [](const Options& o) {
         // Comparing the optional with a number is false when it is empty, so this tests presence
         // and value together. In the same way the `serve --port 0` row needs a port that is
         // present and zero, not a missing one.
         return o.serverPort == 4100 && o.seat == SeatChoice::Red;  // joining a serve: red unless told
       }},
      {"--client kv2 --server localhost:4100 --seat black", [](const Options& o) { return o.seat == SeatChoice::Black; }},
      {"--client kv2 --frames out --frame-plies 0,10,25", [](const Options& o) {
         return o.framesDir == "out" && o.framePlies == std::vector<int>{0, 10, 25};
       }},
      {"serve --port 0", [](const Options& o) { return o.command == Command::Serve && o.serverPort == 0; }},
      {"seat --server 127.0.0.1:9 --seat watch --client kv2",
       [](const Options& o) { return o.command == Command::Seat && o.seat == SeatChoice::Watch; }},
      {"--client tolvic", [](const Options& o) { return o.client == Client::Tolvic; }},
      {"--client kv2 --board 3d --record r.mxq", [](const Options& o) { return o.board == 2 && o.recordFile == "r.mxq"; }},
      {"--client kv2 --live", [](const Options& o) { return o.live && o.seat == SeatChoice::Red; }},
      {"--client kv2 --kill-seat-at 12 --watchdog-ms 500",
       [](const Options& o) { return o.killSeatAtPly == 12 && o.watchdogMs == 500; }},
  };
  // A line that fails to parse ends the whole test, because its options can't be read; a predicate
  // that fails is only recorded and the next row still runs. The error text is read only when the
  // assertion has failed, when the variant does hold a UsageError.
  for (const Case& c : cases) {
    const auto parsed = ParseOptions(Split(c.line));
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << c.line << ": " << std::get<UsageError>(parsed).text;
    EXPECT_TRUE(c.holds(std::get<Options>(parsed))) << c.line;
  }
}

TEST(DravoTableOptions, UsageErrors) {
  // Each line has to be refused on its own. Some break a single value, others are pairs of options
  // that are accepted apart but not together, such as `--live` with `--raw`.
  const char* lines[] = {
      "",                                          // no client
      "--client kv3",
      "--client kv2 --game 0",
      "--client kv2 --game",
      "--client kv2 --seat blue",
      "--client kv2 --server 10.0.0.1:4100",       // the server listens on the loopback only
      "--client kv2 --server 127.0.0.1:70000",
      "--client kv2 --end win",
      "--client kv2 --frame-plies 1,,2",
      "--client kv2 --transport queue",            // two client seats need a process each
      "--client kv2 --seat red --kill-seat-at 3",  // no child seat to kill
      "--client kv2 --bogus",
      "serve",
      "serve --port 65536",
      "seat --server 127.0.0.1:9",                 // which seat
      "--client kv2 --watchdog-ms 5",
      "--client kv2 --board 4d",
      "--client kv2 --raw --frames out",           // pictures and records need the plug-in
      "--client kv2 --raw --record r.mxq",
      "--client kv2 --live --raw",                 // a person needs the plug-in's window
      "--client kv2 --live --soak 3",
  };
  // Only the kind of answer is checked, not its wording, so messages can change freely. The quotes
  // in the output keep the empty line visible.
  for (const char* line : lines)
    EXPECT_TRUE(std::holds_alternative<UsageError>(ParseOptions(Split(line)))) << "'" << line << "'";
}

}  // namespace
}  // namespace dravo_table

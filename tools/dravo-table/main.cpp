// dravo-table: runs a client at a table against the table server (docs/dravo-table.md).
#include <iostream>
#include <string>
#include <vector>

#include "tools/dravo-table/options.h"
#include "tools/dravo-table/runner.h"

// Parses the command line and hands the options to one of three runners, whose return value
// becomes the exit status.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = dravo_table::ParseOptions(args);
  if (const auto* usage = std::get_if<dravo_table::UsageError>(&parsed)) {
    std::cerr << "dravo-table: " << usage->text << '\n' << dravo_table::UsageText();
    // A usage error goes to the error stream and exits with 2, before any runner has started.
    return 2;
  }
  const auto& options = std::get<dravo_table::Options>(parsed);
  switch (options.command) {
    case dravo_table::Command::Serve: return dravo_table::Serve(options);
    case dravo_table::Command::Seat: return dravo_table::RunSeat(options);
    // Run leaves the switch for the call at the end.
    case dravo_table::Command::Run: break;
  }
  return dravo_table::RunTable(options);
}

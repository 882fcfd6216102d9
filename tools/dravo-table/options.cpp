/*
 * Turns the command line into an Options value or a UsageError with one line of text. ParseOptions
 * first reads the arguments from left to right, checking each value by itself with the small
 * helpers above it. It then checks the options against one another, so their order on the command
 * line does not matter there. Some of these later steps also fill in a seat that was not given,
 * and the checks after them work with the filled-in seat.
 */
#include "tools/dravo-table/options.h"

#include <charconv>
#include <regex>

namespace dravo_table {

namespace {

// The whole text must be a number within the limits: "12x", "+5", " 5" and an empty text all fail.
// `out` is written on success alone, so a default survives a bad value.
template <typename T>
bool Number(const std::string& text, T& out, T low, T high) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

bool PlyList(const std::string& text, std::vector<int>& out) {
  out.clear();
  size_t start = 0;
  while (start <= text.size()) {
    // The end of the text stands in for a last comma. For "0,10,20" the pieces end at 1, 4 and 7,
    // and the next start, 8, is past the size of 7 and ends the loop.
    const size_t comma = std::min(text.find(',', start), text.size());
    int ply = 0;
    // An empty piece is no number, so "5," and "5,,6" are refused. Order and duplicates are kept
    // as typed.
    if (!Number(text.substr(start, comma - start), ply, 0, 100000)) return false;
    out.push_back(ply);
    start = comma + 1;
  }
  return !out.empty();
}

// "127.0.0.1:PORT" or "localhost:PORT": the table server listens on the loopback only.
bool ServerAddress(const std::string& text, std::uint16_t& port) {
  // Split at the last colon. The host must match one of the two names exactly, and port 0 is
  // refused because a client cannot connect to it.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  const std::string host = text.substr(0, colon);
  if (host != "127.0.0.1" && host != "localhost") return false;
  return Number<std::uint16_t>(text.substr(colon + 1), port, 1, 65535);
}

// "m:ss/m:ss/m:ss" as a player types it (a minus sign or too many seconds are the dialog's
// to refuse), or "none".
bool TimeRuleText(const std::string& text) {
  if (text == "none") return true;
  // Built once, on the first call. It asks for exactly three parts with one to four digits of
  // minutes and one to three of seconds, so "10:00/3:00/0:15" fits and "10:00" alone does not.
  static const std::regex rule(R"(-?\d{1,4}:-?\d{1,3}/-?\d{1,4}:-?\d{1,3}/-?\d{1,4}:-?\d{1,3})");
  return std::regex_match(text, rule);
}

}  // namespace

std::string_view ClientName(Client client) {
  switch (client) {
    case Client::Kv2: return "kv2";
    case Client::Tolvic: return "tolvic";
    case Client::Hall: return "hall";
    case Client::Pellum: return "pellum";
  }
  // Reached by a value outside the enum; the switch has no default, so a compiler can warn about a
  // client added without a name.
  return "?";
}

std::string UsageText() {
  return "usage: dravo-table --client kv2|tolvic|hall|pellum [--pgn FILE] [--game N]\n"
         "                   [--seat red|black|watch] [--live] [--frames DIR] [--frame-plies LIST]\n"
         "                   [--record FILE] [--server HOST:PORT] [--end resign|draw] [--soak N]\n"
         "                   [--seed S] [--transport tcp|queue] [--raw] [--board flat|3d]\n"
         "                   [--watchdog-ms MS] [--time M:SS/M:SS/M:SS] [--layout normal|small]\n"
         "                   [--verbose]\n"
         "       dravo-table serve --port P [--client kv2|tolvic|hall|pellum] [--verbose]\n"
         "       dravo-table seat --server HOST:PORT --seat red|black|watch [run options]\n";
}

std::variant<Options, UsageError> ParseOptions(const std::vector<std::string>& args) {
  Options o;
  size_t i = 0;
  // The command word counts in first place only. Further on, "serve" or "seat" is an unknown
  // argument.
  if (i < args.size() && args[i] == "serve") o.command = Command::Serve, ++i;
  else if (i < args.size() && args[i] == "seat") o.command = Command::Seat, ++i;
  // Kept apart from o.client, whose value alone does not tell whether the option was given.
  bool clientGiven = false;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, and the loop's own step then passes it. The next argument is taken
    // whatever it looks like, so "--pgn --raw" names a file "--raw".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    // `a` stays bound to the option even after value() has moved i, so the message names the
    // option and not its value.
    auto bad = [&](const std::string& why) { return UsageError{a + ": " + why}; };
    if (a == "--client") {
      if (!value(v)) return bad("needs a client");
      if (v == "kv2") o.client = Client::Kv2;
      else if (v == "tolvic") o.client = Client::Tolvic;
      else if (v == "hall") o.client = Client::Hall;
      else if (v == "pellum") o.client = Client::Pellum;
      else return bad("unknown client " + v);
      clientGiven = true;
    } else if (a == "--pgn") {
      if (!value(o.pgn) || o.pgn.empty()) return bad("needs a file");
    } else if (a == "--game") {
      if (!value(v) || !Number(v, o.game, 1, 1000000)) return bad("needs a game number from 1");
    } else if (a == "--seat") {
      if (!value(v)) return bad("needs red, black or watch");
      if (v == "red") o.seat = SeatChoice::Red;
      else if (v == "black") o.seat = SeatChoice::Black;
      else if (v == "watch") o.seat = SeatChoice::Watch;
      else return bad("needs red, black or watch");
    } else if (a == "--live") {
      o.live = true;
    } else if (a == "--frames") {
      if (!value(o.framesDir) || o.framesDir.empty()) return bad("needs a folder");
    } else if (a == "--frame-plies") {
      if (!value(v) || !PlyList(v, o.framePlies)) return bad("needs plies like 0,10,20");
    } else if (a == "--record") {
      if (!value(o.recordFile) || o.recordFile.empty()) return bad("needs a file");
    } else if (a == "--server" && o.command != Command::Serve) {
      // With the serve command this branch is not entered and --server ends as an unknown
      // argument; --port is likewise known to serve alone.
      std::uint16_t port = 0;
      if (!value(v) || !ServerAddress(v, port)) return bad("needs 127.0.0.1:PORT");
      o.serverPort = port;
    } else if (a == "--port" && o.command == Command::Serve) {
      std::uint16_t port = 0;
      if (!value(v) || !Number<std::uint16_t>(v, port, 0, 65535)) return bad("needs a port (0: any free one)");
      o.serverPort = port;
    } else if (a == "--end") {
      if (!value(v) || (v != "resign" && v != "draw")) return bad("needs resign or draw");
      o.end = v == "draw" ? EndMode::Draw : EndMode::Resign;
    } else if (a == "--soak") {
      if (!value(v) || !Number(v, o.soak, 1, 1000000)) return bad("needs a number of games");
    } else if (a == "--seed") {
      if (!value(v) || !Number<std::uint32_t>(v, o.seed, 0, UINT32_MAX)) return bad("needs a number");
    } else if (a == "--transport") {
      if (!value(v) || (v != "tcp" && v != "queue")) return bad("needs tcp or queue");
      o.transport = v == "queue" ? TransportKind::Queue : TransportKind::Tcp;
    } else if (a == "--raw") {
      o.raw = true;
    } else if (a == "--board") {
      if (!value(v) || (v != "flat" && v != "3d")) return bad("needs flat or 3d");
      // 1 is flat and 2 is 3D. 0 is left to mean that no board was asked for, which the check
      // against --raw relies on.
      o.board = v == "3d" ? 2 : 1;
    } else if (a == "--watchdog-ms") {
      if (!value(v) || !Number(v, o.watchdogMs, 100, 3600000)) return bad("needs milliseconds (100 or more)");
    } else if (a == "--kill-seat-at") {
      if (!value(v) || !Number(v, o.killSeatAtPly, 1, 100000)) return bad("needs a ply");
    } else if (a == "--tamper-record") {
      // Looks just for a dot and an equals sign somewhere in the text; the parts are not taken
      // apart here.
      if (!value(o.tamperRecord) || o.tamperRecord.find('.') == std::string::npos ||
          o.tamperRecord.find('=') == std::string::npos)
        return bad("needs SECTION.KEY=VALUE");
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--time") {
      if (!value(o.time) || !TimeRuleText(o.time)) return bad("needs game/step/read as M:SS/M:SS/M:SS, or none");
    } else if (a == "--layout") {
      if (!value(v) || (v != "normal" && v != "small")) return bad("needs normal or small");
      o.smallLayout = v == "small";
    } else {
      return UsageError{"unknown argument " + a};
    }
  }
  // Serve and seat may go without --client and then keep the client that Options starts with.
  if (o.command == Command::Run && !clientGiven) return UsageError{"--client is required"};
  if (o.command == Command::Serve && !o.serverPort) return UsageError{"serve needs --port P"};
  if (o.command == Command::Seat && (!o.serverPort || o.seat == SeatChoice::Both))
    return UsageError{"seat needs --server 127.0.0.1:PORT and --seat red|black|watch"};
  // A default run against a given server plays one seat, red unless another was named.
  if (o.serverPort && o.command == Command::Run && o.seat == SeatChoice::Both) o.seat = SeatChoice::Red;
  if (o.live && (o.raw || o.soak > 0)) return UsageError{"--live needs the plug-in seat and one game"};
  // The seat and server tests apply to the default run alone, so the seat command may carry --soak
  // although it always has both a seat and a server.
  if (o.soak > 0 && (o.raw || (o.command == Command::Run && (o.seat != SeatChoice::Both || o.serverPort)) ||
                     o.transport == TransportKind::Queue || !o.framesDir.empty()))
    return UsageError{"--soak plays two plug-in seats over TCP here (no --raw, --seat, --server, --transport queue or --frames)"};
  // Must come before the queue check, which refuses a run with both seats: "--live --transport
  // queue" passes because the seat is red by then.
  if (o.live && o.seat == SeatChoice::Both) o.seat = SeatChoice::Red;  // a person here, the robot there
  if (o.transport == TransportKind::Queue && (o.seat == SeatChoice::Both || o.serverPort))
    return UsageError{"--transport queue runs one seat in this process against the robot (--seat red|black|watch)"};
  if (o.raw && (!o.framesDir.empty() || !o.framePlies.empty() || !o.recordFile.empty() || o.board != 0 ||
                !o.tamperRecord.empty()))
    return UsageError{"--frames, --frame-plies, --record and --board need the plug-in seat, not --raw"};
  const bool kerrow25 = o.client == Client::Hall || o.client == Client::Pellum;
  // The time is compared by value, so typing 10:00/3:00/0:15 passes for any client. Serve is
  // exempt from this check.
  if ((o.time != "10:00/3:00/0:15" || o.smallLayout) && !kerrow25 && o.command != Command::Serve)
    return UsageError{"--time and --layout are for --client hall|pellum"};
  // Uses the seat as filled in above, so --live, which has already become red, is refused together
  // with --kill-seat-at.
  if (o.killSeatAtPly > 0 && (o.seat != SeatChoice::Both || o.serverPort))
    return UsageError{"--kill-seat-at needs the child seat of the default run"};
  return o;
}

}  // namespace dravo_table

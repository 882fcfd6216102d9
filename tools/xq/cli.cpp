/*
 * Turns the argument list into one engine run: it picks the engine, feeds it the leading options,
 * reads the depth or position, and sets the position up before counting or playing. One index
 * walks the arguments through all these steps, so their order matters. Results go to out; usage
 * errors go to err through Usage, whose return value becomes the exit code.
 */
#include "tools/xq/cli.h"

#include <charconv>
#include <ostream>

#include "tools/xq/engine.h"

namespace xq {
namespace {

constexpr int kUsage = 2;

int Usage(std::ostream& err, const std::string& why) {
  err << "xq: " << why << "\n"
      << "usage: xq perft ENGINE [OPTIONS] DEPTH [FEN]\n"
      << "       xq play ENGINE [OPTIONS] [--fen FEN] MOVE...\n"
      << "engines:";
  for (const auto& name : EngineNames()) err << ' ' << name;
  err << "\n";
  return kUsage;
}

// Every engine's rules assume both generals on the board (the game ends when one is taken).
bool HasBothGenerals(const testsupport::Position& position) {
  bool red = false, black = false;
  for (const auto& row : position.cells) {
    for (char c : row) {
      red = red || c == 'K';
      black = black || c == 'k';
    }
  }
  return red && black;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 2) return Usage(err, "missing command or engine");
  const std::string& command = args[0];
  if (command != "perft" && command != "play") return Usage(err, "unknown command " + command);
  auto engine = CreateEngine(args[1]);
  if (!engine) return Usage(err, "unknown engine " + args[1]);

  std::string fen(testsupport::kStartFen);
  size_t i = 2;
  while (i < args.size() && args[i].rfind("--", 0) == 0) {
    const std::string& name = args[i];
    const std::string value = i + 1 < args.size() ? args[i + 1] : std::string();
    if (name == "--fen" && command == "play") {
      if (i + 1 >= args.size()) return Usage(err, "--fen needs a position");
      fen = value;
      i += 2;
      continue;
    }
    int used = engine->SetOption(name, value);
    if (used <= 0) return Usage(err, "unknown option " + name);
    // An engine may claim two arguments though the value was missing and passed as empty; without
    // this check i would step past the end.
    if (used == 2 && i + 1 >= args.size()) return Usage(err, name + " needs a value");
    i += static_cast<size_t>(used);
  }

  int depth = 0;
  if (command == "perft") {
    if (i >= args.size()) return Usage(err, "missing DEPTH");
    const std::string& d = args[i++];
    // from_chars stops at the first character it cannot use, so the end pointer must be checked
    // too: "3x" parses as 3 but leaves ptr on the x and is refused.
    auto [ptr, ec] = std::from_chars(d.data(), d.data() + d.size(), depth);
    if (ec != std::errc() || ptr != d.data() + d.size() || depth < 0 || depth > 12) {
      return Usage(err, "DEPTH must be a number from 0 to 12");
    }
    if (i < args.size()) {
      fen = args[i++];
      // A FEN given as two words ("board w").
      if (i < args.size()) fen += " " + args[i++];
    }
    if (i < args.size()) return Usage(err, "too many arguments");
  }

  std::string why;
  auto position = testsupport::ParseFen(fen, &why);
  if (!position) return Usage(err, "bad FEN: " + why);
  if (!HasBothGenerals(*position)) return Usage(err, "the position needs both generals");
  if (!engine->Setup(*position, why)) return Usage(err, "position refused: " + why);

  if (command == "perft") {
    out << engine->Perft(depth) << "\n";
    return 0;
  }

  std::vector<testsupport::CoordMove> moves;
  // All moves are parsed before the first is played, so a malformed one gives a usage error with
  // nothing written to out.
  for (; i < args.size(); ++i) {
    auto move = testsupport::ParseCoordMove(args[i]);
    if (!move) return Usage(err, "bad move " + args[i]);
    moves.push_back(*move);
  }
  std::vector<PlayResult> results;
  for (const auto& move : moves) {
    results.push_back(engine->Play(move));
    // The refused result stays in the list so that its line is printed; results may then be
    // shorter than moves, but the indexes still match.
    if (!results.back().accepted) break;
  }
  engine->NameMoves(results);
  for (size_t ply = 0; ply < results.size(); ++ply) {
    const PlayResult& r = results[ply];
    out << ply + 1 << ' ' << testsupport::ToCoordText(moves[ply]) << ' ' << r.code << ' '
        << (r.accepted ? r.notation : std::string("-")) << "\n";
    // A refusal ends the output here, without the fen line.
    if (!r.accepted) return 1;
  }
  out << "fen " << testsupport::ToFen(engine->Current()) << "\n";
  return 0;
}

}  // namespace xq

// Fuzzes the reader of kv2 game records. A record it accepts is written again by the client's
// record writer and must read back with the same moves, players and result.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kv2/client/game_record.h"
#include "kv2/client/testing/mxq_reader.h"

namespace {

using kv2::testing::MxqGame;

uint8_t Byte(int value) { return static_cast<uint8_t>(value); }

// The record as the writer would be given it (the cells keep the low byte of each number).
GameRecordFacts FactsOf(const MxqGame& game) {
  GameRecordFacts facts;
  facts.date = game.date;
  facts.state.firstSide = game.first;
  facts.ownSide = game.self;
  const bool ownRed = game.self == 1;
  auto player = [](const kv2::testing::MxqPlayer& p) {
    return RecordPlayer{p.name, p.rank, p.image, p.score};
  };
  facts.self = player(ownRed ? game.red : game.black);
  facts.opponent = player(ownRed ? game.black : game.red);
  facts.result[0] = game.result;
  facts.result[1] = game.resultRed;
  facts.result[2] = game.resultBlack;
  facts.state.clocks[CLOCK_GAME] = static_cast<float>(game.gameTime);
  facts.state.clocks[CLOCK_STEP] = static_cast<float>(game.stepTime);
  facts.state.clocks[CLOCK_LIMIT] = static_cast<float>(game.limitTime);
  for (const auto& m : game.moves) {
    MoveRecord r{};
    r.from = {static_cast<int8_t>(Byte(m.step[0])), static_cast<int8_t>(Byte(m.step[1])),
              Byte(m.data[0]), Byte(m.data[1])};
    r.to = {static_cast<int8_t>(Byte(m.step[2])), static_cast<int8_t>(Byte(m.step[3])),
            Byte(m.data[2]), Byte(m.data[3])};
    r.elapsedSeconds = static_cast<uint32_t>(m.seconds);
    facts.state.moves.push_back(r);
  }
  return facts;
}

// A player's text as it reads back: the writer makes CR, LF and NUL blanks, the reader trims
// blanks.
std::string AsReadBack(std::string text) {
  for (char& c : text) c = c == '\0' || c == '\r' || c == '\n' ? ' ' : c;
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string AsIniText(const std::vector<RecordEntry>& entries) {
  std::string data = "[DATA]\r\n", text = "[TEXT]\r\n";
  for (const RecordEntry& e : entries) {
    std::string& out = std::string_view(e.section) == "DATA" ? data : text;
    out += e.key + "=" + e.value + "\r\n";
  }
  return data + text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto file = kv2::testing::ParseMxqText(bytes);
  if (!file) return 0;
  auto game = kv2::testing::ReadMxqGame(*file);
  if (!game) return 0;

  const GameRecordFacts facts = FactsOf(*game);
  auto again = kv2::testing::ParseMxqText(AsIniText(BuildGameRecord(facts)));
  if (!again) std::abort();
  auto reread = kv2::testing::ReadMxqGame(*again);
  if (!reread) std::abort();
  if (reread->moves.size() != game->moves.size() || reread->result != game->result ||
      reread->self != game->self || reread->red.name != AsReadBack(game->red.name) ||
      reread->black.score != AsReadBack(game->black.score)) {
    std::abort();
  }
  for (size_t i = 0; i < game->moves.size(); ++i) {
    if (reread->moves[i].seconds != game->moves[i].seconds) std::abort();
    for (int k = 0; k < 4; ++k) {
      if (reread->moves[i].step[k] != static_cast<int8_t>(Byte(game->moves[i].step[k]))) {
        std::abort();
      }
    }
  }
  return 0;
}

// Arbitrary bytes as a FEN, as a coordinate move and as a master-game file: what is read
// writes back to text that reads the same, and every game's move texts are its moves.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "testsupport/coord_move.h"
#include "testsupport/master_games.h"
#include "testsupport/position.h"

using namespace testsupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::string why;
  if (auto position = ParseFen(text, &why)) {
    auto again = ParseFen(ToFen(*position));
    if (!again || again->cells != position->cells || again->redToMove != position->redToMove) {
      std::abort();
    }
  } else if (why.empty()) {
    std::abort();
  }

  if (auto move = ParseCoordMove(text)) {
    if (ToCoordText(*move) != text) std::abort();
  }

  std::istringstream in(text);
  for (const MasterGame& game : ReadMasterGames(in, &why)) {
    if (game.moves.size() != game.moveTexts.size()) std::abort();
    for (size_t i = 0; i < game.moves.size(); ++i) {
      if (ToCoordText(game.moves[i]) != game.moveTexts[i]) std::abort();
    }
  }
  return 0;
}

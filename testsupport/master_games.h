// Reader of the master-game collection (PGN blocks with coordinate moves) used by tests and
// benchmarks. The file lives outside the repository; callers skip when it is absent.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/coord_move.h"

namespace testsupport {

struct MasterGame {
  std::string event, red, black;
  std::vector<std::string> moveTexts;  // "h2e2", ...
  std::vector<CoordMove> moves;
};

// Location of the collection: $DRAVO_MASTER_GAMES, else beside the repository.
std::string MasterGamesPath();
// Reads every game; nothing when the file cannot be opened. A malformed move token ends that
// game's move list (and is reported in `error` when given).
std::optional<std::vector<MasterGame>> LoadMasterGames(const std::string& path,
                                                       std::string* error = nullptr);
// The same over any stream of the collection's text.
std::vector<MasterGame> ReadMasterGames(std::istream& in, std::string* error = nullptr);

}  // namespace testsupport

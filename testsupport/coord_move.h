// Coordinate moves as in the master-game data: file a-i from red's left, rank 0-9 from red's
// back rank ("h2e2" is red's cannon to the centre). Rank r is board row 9 - r.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

struct CoordMove {
  int fromCol = 0, fromRow = 0, toCol = 0, toRow = 0;  // rows 0 (black's back rank) to 9
};

std::optional<CoordMove> ParseCoordMove(std::string_view text);
std::string ToCoordText(const CoordMove& move);

}  // namespace testsupport

/*
 * Turns four-character move text into board columns and rows and back, flipping the rank the same
 * way in both directions so that each function undoes the other.
 */
#include "testsupport/coord_move.h"

namespace testsupport {

std::optional<CoordMove> ParseCoordMove(std::string_view text) {
  if (text.size() != 4) return std::nullopt;
  auto file = [](char c) { return (c >= 'a' && c <= 'i') ? c - 'a' : -1; };
  auto rank = [](char c) { return (c >= '0' && c <= '9') ? c - '0' : -1; };
  int f1 = file(text[0]), r1 = rank(text[1]), f2 = file(text[2]), r2 = rank(text[3]);
  if (f1 < 0 || r1 < 0 || f2 < 0 || r2 < 0) return std::nullopt;
  // In "h2e2", h gives column 7 and rank 2 gives row 9 - 2 = 7.
  return CoordMove{f1, 9 - r1, f2, 9 - r2};
}

std::string ToCoordText(const CoordMove& move) {
  std::string s(4, ' ');
  s[0] = static_cast<char>('a' + move.fromCol);
  s[1] = static_cast<char>('0' + (9 - move.fromRow));
  s[2] = static_cast<char>('a' + move.toCol);
  s[3] = static_cast<char>('0' + (9 - move.toRow));
  return s;
}

}  // namespace testsupport

// A rules-neutral xiangqi position for tools and tests: piece letters per cell and the side to
// move. Row 0 is black's back rank, row 9 red's; column 0 is red's left (file a).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace testsupport {

// Red K A B N R C P (general, advisor, elephant, horse, chariot, cannon, soldier), black lower
// case, '.' empty.
struct Position {
  std::array<std::array<char, 9>, 10> cells{};
  bool redToMove = true;

  Position();
  char At(int row, int col) const { return cells[row][col]; }
  static Position Start();
};

constexpr std::string_view kStartFen =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

// Parses "ranks side": ten ranks from black's back rank, digits for empty runs, side w, r or b.
// Extra fields after the side are ignored. Returns nothing on any malformed input.
std::optional<Position> ParseFen(std::string_view fen, std::string* error = nullptr);
// Writes the board and the side ('w' for red, 'b' for black).
std::string ToFen(const Position& position);

}  // namespace testsupport

/*
 * Turns board text into a position and back. The parser moves a row and column cursor over the
 * ranks and stores only piece letters, since a new position already holds '.' in every cell. The
 * writer counts empty cells and puts the count out before the next piece or at the end of the
 * rank.
 */
#include "testsupport/position.h"

#include <cctype>
#include <cstring>

namespace testsupport {

Position::Position() {
  for (auto& row : cells) row.fill('.');
}

// The result is used without a test, so kStartFen must stay parseable.
Position Position::Start() { return *ParseFen(kStartFen); }

std::optional<Position> ParseFen(std::string_view fen, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<Position> {
    if (error) *error = why;
    return std::nullopt;
  };
  Position p;
  size_t i = 0;
  int row = 0, col = 0;
  for (; i < fen.size() && fen[i] != ' '; ++i) {
    char c = fen[i];
    if (c == '/') {
      // "1c5c1" adds up to 1 + 1 + 5 + 1 + 1 = 9.
      if (col != 9) return fail("a rank does not hold 9 files");
      if (++row > 9) return fail("more than 10 ranks");
      col = 0;
    } else if (c >= '1' && c <= '9') {
      col += c - '0';
      if (col > 9) return fail("a rank holds more than 9 files");
    } else if (std::strchr("KABNRCPkabnrcp", c) != nullptr) {
      // Tested before the write, because column 9 is past the end of the row.
      if (col >= 9) return fail("a rank holds more than 9 files");
      p.cells[row][col++] = c;
    } else {
      return fail("unknown piece letter");
    }
  }
  if (row != 9 || col != 9) return fail("the board needs 10 ranks of 9 files");
  while (i < fen.size() && fen[i] == ' ') ++i;
  // Without a side field the default stands, red to move.
  if (i < fen.size()) {
    char side = static_cast<char>(std::tolower(static_cast<unsigned char>(fen[i])));
    if (side == 'w' || side == 'r') {
      p.redToMove = true;
    } else if (side == 'b') {
      p.redToMove = false;
    } else {
      return fail("side to move must be w, r or b");
    }
    if (i + 1 < fen.size() && fen[i + 1] != ' ') return fail("side to move must be one letter");
  }
  return p;
}

std::string ToFen(const Position& position) {
  std::string out;
  for (int row = 0; row < 10; ++row) {
    if (row) out += '/';
    int empty = 0;
    for (int col = 0; col < 9; ++col) {
      char c = position.cells[row][col];
      if (c == '.') {
        ++empty;
        continue;
      }
      if (empty) out += static_cast<char>('0' + empty);
      empty = 0;
      out += c;
    }
    if (empty) out += static_cast<char>('0' + empty);
  }
  out += position.redToMove ? " w" : " b";
  return out;
}

}  // namespace testsupport

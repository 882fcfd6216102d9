/*
 * Converts between a neutral position and the rules state. Setting up clears the state, then walks
 * the board row by row and gives each piece letter the next index in the range of its kind,
 * writing the board cell and both position tables together so that they agree. Reading back asks
 * only for the piece type on each square, so which of two equal pieces stood where is lost.
 */
#include "hallclient/Common/testing/setup_position.h"

#include <algorithm>
#include <array>

namespace hallclient::testing {

// The ranges join without gaps, 5 + 2 + 2 + 2 + 2 + 2 + 1 = 16 indexes a side, which is why black
// can start at 16 in the tables. An unknown letter leaves `first` and `count` untouched.
bool PieceIndexRange(char upper, int& first, int& count) {
  switch (upper) {
    case 'P':
      first = 0;
      count = 5;
      return true;
    case 'C':
      first = 5;
      count = 2;
      return true;
    case 'R':
      first = 7;
      count = 2;
      return true;
    case 'N':
      first = 9;
      count = 2;
      return true;
    case 'B':
      first = 11;
      count = 2;
      return true;
    case 'A':
      first = 13;
      count = 2;
      return true;
    case 'K':
      first = 15;
      count = 1;
      return true;
    default:
      return false;
  }
}

// Replaces board, position tables and side to move; the move list is emptied. False (with a
// reason) for a letter that is no piece or more pieces of a kind than a side has.
bool SetupPosition(Dravo_Logic& logic, const testsupport::Position& position, std::string& error) {
  using namespace dravo_piece;
  logic.Reset();
  std::fill(std::begin(logic.m_Board), std::end(logic.m_Board), 0);
  std::fill(std::begin(logic.m_PosX), std::end(logic.m_PosX), kCaptured);
  std::fill(std::begin(logic.m_PosY), std::end(logic.m_PosY), kCaptured);
  std::array<int, 32> used{};
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 9; ++x) {
      const char c = position.At(y, x);
      if (c == '.') continue;
      const bool red = c >= 'A' && c <= 'Z';
      int first = 0, count = 0;
      if (!PieceIndexRange(red ? c : static_cast<char>(c - 'a' + 'A'), first, count)) {
        error = std::string("unknown piece ") + c;
        return false;
      }
      // Pieces are counted per side and kind, under the table place of the kind's first index. The
      // second black 'r' has slot 16 + 7 = 23 with one used, so its index is 8 and its table place
      // 24.
      const int slot = (red ? 0 : 16) + first;
      if (used[slot] >= count) {
        error = std::string("too many pieces ") + c;
        return false;
      }
      const int index = first + used[slot]++;
      const int table = (red ? 0 : 16) + index;
      logic.m_Board[x + 9 * y] = static_cast<uint8_t>((red ? kRedBase : kBlackBase) + index);
      logic.m_PosX[table] = static_cast<uint8_t>(x);
      logic.m_PosY[table] = static_cast<uint8_t>(y);
    }
  }
  logic.SetRedToMove(position.redToMove);
  return true;
}

// Parses a FEN ("board side") onto `logic`; false on any error.
bool SetupFen(Dravo_Logic& logic, const std::string& fen) {
  std::string why;
  auto position = testsupport::ParseFen(fen, &why);
  // A text that does not parse leaves `logic` untouched, because SetupPosition is then not called.
  return position && SetupPosition(logic, *position, why);
}

testsupport::Position ToPosition(const Dravo_Logic& logic) {
  static constexpr char kLetters[8] = {'.', 'P', 'C', 'R', 'N', 'B', 'A', 'K'};
  testsupport::Position p;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 9; ++x) {
      const int type = logic.GetPieceType(x, y);
      // The low four bits pick the letter and must be 0 to 7; a negative type means black, written
      // in lower case.
      const char letter = kLetters[type & 0x0F];
      p.cells[y][x] = type < 0 ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
  }
  p.redToMove = logic.IsRedToMove();
  return p;
}

}  // namespace hallclient::testing

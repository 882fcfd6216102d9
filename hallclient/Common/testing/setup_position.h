// For tests and tools: puts a rules-neutral position (testsupport::Position) on a rules
// state, giving each piece the next free piece index of its kind.
#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "hallclient/Common/Dravo_Logic/dravo_logic.h"
#include "testsupport/position.h"

namespace hallclient::testing {

inline bool PieceIndexRange(char upper, int& first, int& count) {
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
inline bool SetupPosition(Dravo_Logic& logic, const testsupport::Position& position,
                          std::string& error) {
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
inline bool SetupFen(Dravo_Logic& logic, const std::string& fen) {
  std::string why;
  auto position = testsupport::ParseFen(fen, &why);
  return position && SetupPosition(logic, *position, why);
}

// The moves IsValidMove accepts for the pieces of the side to move; a captured general of
// the side to move ends the game (no children).
template <class Visit>
void ForEachChild(const Dravo_Logic& logic, Visit visit) {
  using namespace dravo_piece;
  const bool red = logic.IsRedToMove();
  if (logic.m_PosX[(red ? 0 : 16) + kKingIndex] == kCaptured) return;
  for (int from = 0; from < 90; ++from) {
    const int fx = from % 9, fy = from / 9;
    const int type = logic.GetPieceType(fx, fy);
    if (type == 0 || (type > 0) != red) continue;
    for (int to = 0; to < 90; ++to) {
      if (logic.IsValidMove(fx, fy, to % 9, to / 9)) visit(fx, fy, to % 9, to / 9);
    }
  }
}

// Leaf nodes `depth` plies below the position; every move passes the turn.
inline uint64_t Perft(Dravo_Logic& logic, int depth) {
  if (depth == 0) return 1;
  uint64_t nodes = 0;
  const uint8_t side = logic.m_Side;
  const bool red = logic.IsRedToMove();
  ForEachChild(logic, [&](int fx, int fy, int tx, int ty) {
    if (depth == 1) {
      ++nodes;
      return;
    }
    logic.MakeMove(fx, fy, tx, ty);
    logic.SetRedToMove(!red);
    nodes += Perft(logic, depth - 1);
    logic.UndoMove(true);
    logic.m_Side = side;
  });
  return nodes;
}

}  // namespace hallclient::testing

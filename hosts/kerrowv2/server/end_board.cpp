/*
 * Keeps a grid of ten rows and nine columns that follows a game by carrying squares from place to
 * place, and turns clock snapshots from milliseconds into seconds. Row 0 is black's back rank and
 * row 9 is red's. The cells of a move have to be read before it is applied, because applying it
 * overwrites the target and empties the origin. A replay resets the grid first and then applies
 * the moves in order.
 */
#include "hosts/kerrowv2/server/end_board.h"

namespace kerrowv2::server {

namespace {

constexpr uint8_t kRed = 1, kBlack = 2;
enum : uint8_t { kGeneral = 1, kChariot, kHorse, kElephant, kAdvisor, kCannon, kSoldier };
constexpr uint8_t kBackRank[9] = {kChariot, kHorse, kElephant, kAdvisor, kGeneral,
                                  kAdvisor, kElephant, kHorse,  kChariot};

float Seconds(std::int64_t ms) { return static_cast<float>(static_cast<double>(ms) / 1000.0); }

}  // namespace

void EndBoard::Reset() {
  m_Squares = {};
  for (int column = 0; column < 9; ++column) {
    m_Squares[0][column] = {kBlack, kBackRank[column]};
    m_Squares[9][column] = {kRed, kBackRank[column]};
  }
  for (int column : {1, 7}) {
    m_Squares[2][column] = {kBlack, kCannon};
    m_Squares[7][column] = {kRed, kCannon};
  }
  for (int column = 0; column < 9; column += 2) {
    m_Squares[3][column] = {kBlack, kSoldier};
    m_Squares[6][column] = {kRed, kSoldier};
  }
}

game::Cell EndBoard::At(int row, int column) const {
  game::Cell cell{static_cast<uint8_t>(row), static_cast<uint8_t>(column), 0, 0};
  // The range test uses the int arguments, since the casts above would wrap -1 to 255. Off the
  // board, side and type stay 0.
  if (row >= 0 && row < 10 && column >= 0 && column < 9) {
    cell.side = m_Squares[row][column].side;
    cell.type = m_Squares[row][column].type;
  }
  return cell;
}

std::pair<game::Cell, game::Cell> EndBoard::CellsOf(const table::Move& move) const {
  return {At(move.fromRow, move.fromCol), At(move.toRow, move.toCol)};
}

void EndBoard::Apply(const table::Move& move) {
  // The indexing below has no range check of its own, so this test has to come first.
  if (!move.OnBoard()) return;
  m_Squares[move.toRow][move.toCol] = m_Squares[move.fromRow][move.fromCol];
  m_Squares[move.fromRow][move.fromCol] = {};
}

void EndBoard::Replay(std::span<const table::Move> moves) {
  Reset();
  for (const table::Move& move : moves) Apply(move);
}

game::Clocks ClocksOf(const table::ClockSnapshot& c) {
  return {Seconds(c.rule.gameMs),  Seconds(c.red.gameLeftMs),  Seconds(c.black.gameLeftMs),
          Seconds(c.rule.stepMs),  Seconds(c.red.stepLeftMs),  Seconds(c.black.stepLeftMs),
          Seconds(c.rule.limitMs), Seconds(c.red.limitLeftMs), Seconds(c.black.limitLeftMs)};
}

}  // namespace kerrowv2::server

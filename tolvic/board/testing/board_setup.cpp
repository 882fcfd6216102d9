/*
 * Converts between neutral positions and a board's screen squares, and plays or forces moves given
 * as text. ToScreen is the one place where orientation is decided, and both directions of the
 * conversion go through it. SetupBoard parses a FEN and hands it to SetupPosition, which reports a
 * bad letter by return value; SetupBoard turns that into an exception.
 */
#include "tolvic/board/testing/board_setup.h"

#include <stdexcept>
#include <string_view>

#include "testsupport/coord_move.h"

namespace tolvic::testing {

Square ToScreen(const CBoardCore& board, int row, int col) {
  // The half turn is its own inverse: with own side 1, row 8, column 0 gives file 8, rank 1, and
  // applying it again leads back.
  return board.m_OwnSide == 0 ? Square{col, row} : Square{8 - col, 9 - row};
}

ScreenMove ToScreen(const CBoardCore& board, const std::string& coordText) {
  auto m = testsupport::ParseCoordMove(coordText);
  if (!m) throw std::invalid_argument("bad move " + coordText);
  Square from = ToScreen(board, m->fromRow, m->fromCol);
  Square to = ToScreen(board, m->toRow, m->toCol);
  return {from.file, from.rank, to.file, to.rank};
}

namespace {
// Letters of the piece kinds, by kind (rook, horse, cannon, king, advisor, elephant, pawn).
constexpr std::string_view kLetters = "RNCKABP";
}  // namespace

// Squares are gathered in a local array first, so on an unknown letter the caller's board is left
// as it was and only `error` is written.
bool SetupPosition(CBoardCore& board, const testsupport::Position& position, int ownSide,
                   std::string& error) {
  BoardSquares squares;
  squares.fill(kEmpty);
  // A scratch board that lends ToScreen the wanted side while the real board still has its old
  // one.
  CBoardCore oriented;
  oriented.m_OwnSide = ownSide;
  for (int row = 0; row < 10; ++row) {
    for (int col = 0; col < 9; ++col) {
      const char c = position.At(row, col);
      if (c == '.') continue;
      const bool red = c >= 'A' && c <= 'Z';
      const auto kind = kLetters.find(static_cast<char>(red ? c : c - 'a' + 'A'));
      if (kind == std::string_view::npos) {
        error = std::string("unknown piece letter ") + c;
        return false;
      }
      const Square s = ToScreen(oriented, row, col);
      // The index in kLetters is the kind, and black adds 7: 'c' has index 2 and is stored as 9.
      squares[SquareIndex(s.file, s.rank)] = static_cast<uint8_t>((red ? 0 : 7) + kind);
    }
  }
  board.m_OwnSide = ownSide;
  // Comes before the squares and the side to move are assigned, so the reset cannot overwrite
  // them.
  board.Reset();
  board.m_Board = squares;
  board.m_SideToMove = position.redToMove ? 0 : 1;
  return true;
}

// Reads through ToScreen, so the same game gives the same Position whichever side is at the
// bottom. Empty squares are skipped and keep the value a new Position starts with.
testsupport::Position ToPosition(const CBoardCore& board) {
  testsupport::Position p;
  for (int row = 0; row < 10; ++row) {
    for (int col = 0; col < 9; ++col) {
      const Square s = ToScreen(board, row, col);
      const uint8_t code = board.At(s.file, s.rank);
      if (!IsPiece(code)) continue;
      const char letter = kLetters[static_cast<size_t>(KindOf(code))];
      p.cells[row][col] = ColourOf(code) == 0 ? letter : static_cast<char>(letter - 'A' + 'a');
    }
  }
  p.redToMove = board.m_SideToMove == 0;
  return p;
}

void SetupBoard(CBoardCore& board, const std::string& fen, int ownSide) {
  auto position = testsupport::ParseFen(fen);
  if (!position) throw std::invalid_argument("bad FEN " + fen);
  std::string error;
  if (!SetupPosition(board, *position, ownSide, error)) throw std::invalid_argument(error);
}

int PlayLocal(CBoardCore& board, const std::vector<std::string>& moves) {
  int made = 0;
  for (const auto& text : moves) {
    ScreenMove m = ToScreen(board, text);
    if (!board.MakeLocalMove(m.fromFile, m.fromRank, m.toFile, m.toRank)) break;
    ++made;
  }
  return made;
}

void Force(CBoardCore& board, const std::vector<std::string>& moves) {
  for (const auto& text : moves) {
    ScreenMove m = ToScreen(board, text);
    // The captured code must be read before MovePiece changes the target square; the check flag
    // stays 0 until the moved board can be tested.
    HistoryMove e{board.At(m.fromFile, m.fromRank),
                  board.At(m.toFile, m.toRank),
                  static_cast<uint8_t>(m.fromFile),
                  static_cast<uint8_t>(m.toFile),
                  static_cast<uint8_t>(m.fromRank),
                  static_cast<uint8_t>(m.toRank),
                  0};
    board.MovePiece(m.fromFile, m.fromRank, m.toFile, m.toRank);
    // Runs before ToggleSide, so the side passed is the one that has just moved.
    e.check = static_cast<uint8_t>(board.IsInCheck(board.m_Board, board.m_SideToMove));
    board.m_History.push_back(e);
    board.ToggleSide();
  }
}

}  // namespace tolvic::testing

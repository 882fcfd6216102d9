/*
 * Keeps what a board sends, shows and asks, and sets boards up and moves them for tests. Text from
 * the board is turned from GBK into UTF-8 as it is stored, so tests can compare it with plain
 * literals. Positions and moves come in neutral rows and columns and pass through ToScreen, which
 * depends on m_OwnSide, so SetupBoard sets that side before placing pieces. PlayLocal stops where
 * the board refuses a move, while Force writes the history itself.
 */
#include "tolvic/board/test_board.h"

#include <stdexcept>

#include "platform/text/gbk.h"

namespace tolvic::testing {

std::string Utf8(const std::string& gbk) { return platform::text::GbkToUtf8(gbk); }

void RecordingOwner::Record(bool link, int cmd, const void* data, int len) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  // The bytes are copied, so the record outlives the caller's buffer; null data gives an empty
  // vector whatever len says.
  sent.push_back(
      {link, cmd, bytes ? std::vector<uint8_t>(bytes, bytes + len) : std::vector<uint8_t>()});
}

void RecordingOwner::OnBoardNotify(int kind, const void* data) {
  if (kind == 1) lines.push_back(Utf8(static_cast<const char*>(data)));
}

std::vector<SentCmd> RecordingOwner::Site(int cmd) const {
  std::vector<SentCmd> out;
  for (const auto& s : sent) {
    if (!s.link && s.cmd == cmd) out.push_back(s);
  }
  return out;
}

void ScriptedPrompts::ShowMessage(const std::string& text, const std::string& caption,
                                  unsigned icon) {
  boxes.push_back(Utf8(caption) + "|" + Utf8(text));
  icons.push_back(icon);
}

int ScriptedPrompts::AskRequest(const std::string& text) {
  questions.push_back(Utf8(text));
  // The question is already recorded here, so running out of answers still leaves a trace and
  // returns the same 0 as a refusal or timeout.
  if (answers.empty()) return 0;
  Answer a = answers.front();
  answers.pop_front();
  return a == Answer::kAgree ? 1 : 0;
}

Square ToScreen(const CBoardCore& board, int row, int col) {
  // For own side 1 the board is turned half round: row 0, column 3 becomes file 5, rank 9.
  return board.m_OwnSide == 0 ? Square{col, row} : Square{8 - col, 9 - row};
}

ScreenMove ToScreen(const CBoardCore& board, const std::string& coordText) {
  auto m = testsupport::ParseCoordMove(coordText);
  if (!m) throw std::invalid_argument("bad move " + coordText);
  Square from = ToScreen(board, m->fromRow, m->fromCol);
  Square to = ToScreen(board, m->toRow, m->toCol);
  return {from.file, from.rank, to.file, to.rank};
}

void SetupBoard(CBoardCore& board, const std::string& fen, int ownSide) {
  auto position = testsupport::ParseFen(fen);
  if (!position) throw std::invalid_argument("bad FEN " + fen);
  board.m_OwnSide = ownSide;
  board.Reset();
  board.m_Board.fill(kEmpty);
  static const std::string kLetters = "RNCKABP";
  for (int row = 0; row < 10; ++row) {
    for (int col = 0; col < 9; ++col) {
      const char c = position->At(row, col);
      if (c == '.') continue;
      const bool red = c >= 'A' && c <= 'Z';
      const auto kind = kLetters.find(static_cast<char>(red ? c : c - 'a' + 'A'));
      Square s = ToScreen(board, row, col);
      // Red codes start at 0 and black codes at 7: 'n' is looked up as 'N', index 1, and stored as
      // 8.
      board.m_Board[SquareIndex(s.file, s.rank)] = static_cast<uint8_t>((red ? 0 : 7) + kind);
    }
  }
  board.m_SideToMove = position->redToMove ? 0 : 1;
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
    // Built before MovePiece, while the target square still holds the captured piece.
    HistoryMove e{board.At(m.fromFile, m.fromRank),
                  board.At(m.toFile, m.toRank),
                  static_cast<uint8_t>(m.fromFile),
                  static_cast<uint8_t>(m.toFile),
                  static_cast<uint8_t>(m.fromRank),
                  static_cast<uint8_t>(m.toRank),
                  0};
    board.MovePiece(m.fromFile, m.fromRank, m.toFile, m.toRank);
    // Needs the board after the move but the side before ToggleSide, so m_SideToMove still names
    // the mover.
    e.check = static_cast<uint8_t>(board.IsInCheck(board.m_Board, board.m_SideToMove));
    board.m_History.push_back(e);
    board.ToggleSide();
  }
}

}  // namespace tolvic::testing

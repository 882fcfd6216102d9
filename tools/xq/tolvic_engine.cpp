// The tolvic board's rules for xq. The board is screen-oriented with the own side at the
// bottom (--own red|black); positions and moves given in neutral coordinates are mapped onto
// it. perft counts the moves CheckMove accepts; play makes local moves in free play, with
// every rule (repetition rules included) judging them.
#include <iostream>

#include "platform/text/gbk.h"
#include "tolvic/board/board_core.h"
#include "tolvic/board/perft.h"
#include "tools/xq/engine.h"

namespace {

constexpr char kLetters[] = "RNCKABP";

// The rules' boxes go to the terminal; a question is answered "no".
class TerminalPrompts : public tolvic::IRulePrompts {
 public:
  void ShowMessage(const std::string& text, const std::string& caption, unsigned) override {
    std::cerr << "xq: tolvic: " << platform::text::GbkToUtf8(caption) << ": "
              << platform::text::GbkToUtf8(text) << "\n";
  }
  int AskRequest(const std::string& text) override {
    std::cerr << "xq: tolvic: " << platform::text::GbkToUtf8(text) << " (no)\n";
    return 0;
  }
};

class TolvicEngine : public xq::Engine {
 public:
  TolvicEngine() { m_Board.SetPrompts(&m_Prompts); }

  int SetOption(std::string_view name, std::string_view value) override {
    if (name != "--own") return 0;
    if (value == "red") {
      m_Own = 0;
    } else if (value == "black") {
      m_Own = 1;
    } else {
      return 0;
    }
    return 2;
  }

  bool Setup(const testsupport::Position& position, std::string&) override {
    m_Board.m_OwnSide = m_Own;
    m_Board.Reset();
    m_Board.m_Board.fill(tolvic::kEmpty);
    for (int row = 0; row < 10; ++row) {
      for (int col = 0; col < 9; ++col) {
        const char c = position.At(row, col);
        if (c == '.') continue;
        const bool red = c >= 'A' && c <= 'Z';
        const char upper = red ? c : static_cast<char>(c - 'a' + 'A');
        const int kind = static_cast<int>(std::string_view(kLetters).find(upper));
        m_Board.m_Board[Index(row, col)] = static_cast<uint8_t>((red ? 0 : 7) + kind);
      }
    }
    m_Board.m_SideToMove = position.redToMove ? 0 : 1;
    m_Board.m_PlayMode = tolvic::kModeFree;
    return true;
  }

  uint64_t Perft(int depth) override { return tolvic::Perft(m_Board, depth); }

  xq::PlayResult Play(const testsupport::CoordMove& move) override {
    const int ff = File(move.fromCol), fr = Rank(move.fromRow);
    const int tf = File(move.toCol), tr = Rank(move.toRow);
    xq::PlayResult result;
    std::string notation;
    m_Board.FormatMove(ff, fr, tf, tr, notation);
    result.code = m_Board.MakeLocalMove(ff, fr, tf, tr);
    result.accepted = result.code == 1;
    result.notation = platform::text::GbkToUtf8(notation);
    return result;
  }

  testsupport::Position Current() const override {
    testsupport::Position p;
    for (int row = 0; row < 10; ++row) {
      for (int col = 0; col < 9; ++col) {
        const uint8_t code = m_Board.m_Board[Index(row, col)];
        if (!tolvic::IsPiece(code)) continue;
        const char letter = kLetters[tolvic::KindOf(code)];
        p.cells[row][col] =
            tolvic::ColourOf(code) == 0 ? letter : static_cast<char>(letter - 'A' + 'a');
      }
    }
    p.redToMove = m_Board.m_SideToMove == 0;
    return p;
  }

 private:
  // Neutral row 0 is black's back rank; with black at the bottom the screen turns round.
  int File(int col) const { return m_Own == 0 ? col : 8 - col; }
  int Rank(int row) const { return m_Own == 0 ? row : 9 - row; }
  int Index(int row, int col) const { return tolvic::SquareIndex(File(col), Rank(row)); }

  int m_Own = 0;
  TerminalPrompts m_Prompts;
  tolvic::CBoardCore m_Board;
};

}  // namespace

XQ_REGISTER_ENGINE("tolvic", TolvicEngine);

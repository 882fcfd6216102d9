// The tolvic board's rules for xq. The board is screen-oriented with the own side at the
// bottom (--own red|black); positions and moves given in neutral coordinates are mapped onto
// it. perft counts the moves CheckMove accepts; play makes local moves in free play, with
// every rule (repetition rules included) judging them.
#include <iostream>

#include "platform/text/gbk.h"
#include "tolvic/board/board_core.h"
#include "tolvic/board/testing/board_setup.h"
#include "tolvic/board/testing/perft.h"
#include "tools/xq/engine.h"

namespace {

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

  bool Setup(const testsupport::Position& position, std::string& error) override {
    if (!tolvic::testing::SetupPosition(m_Board, position, m_Own, error)) return false;
    m_Board.m_PlayMode = tolvic::kModeFree;
    return true;
  }

  uint64_t Perft(int depth) override { return tolvic::testing::Perft(m_Board, depth); }

  xq::PlayResult Play(const testsupport::CoordMove& move) override {
    const auto from = tolvic::testing::ToScreen(m_Board, move.fromRow, move.fromCol);
    const auto to = tolvic::testing::ToScreen(m_Board, move.toRow, move.toCol);
    const int ff = from.file, fr = from.rank, tf = to.file, tr = to.rank;
    xq::PlayResult result;
    std::string notation;
    m_Board.FormatMove(ff, fr, tf, tr, notation);
    result.code = m_Board.MakeLocalMove(ff, fr, tf, tr);
    result.accepted = result.code == 1;
    result.notation = platform::text::GbkToUtf8(notation);
    return result;
  }

  testsupport::Position Current() const override {
    return tolvic::testing::ToPosition(m_Board);
  }

 private:
  int m_Own = 0;
  TerminalPrompts m_Prompts;
  tolvic::CBoardCore m_Board;
};

}  // namespace

XQ_REGISTER_ENGINE("tolvic", TolvicEngine);

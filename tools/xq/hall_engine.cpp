// The rules engine of dravo-hall and dravo-pellum for xq: `hall` and `pellum` (the flavour
// decides only the side-to-move byte and what a move that leaves the kings facing does to
// the turn). The children of a position are the moves IsValidMove accepts for a piece of the
// side to move; a captured general ends the game. `play` applies each move as the game window
// does for a local move (notation first, then the move; a facing move is confirmed).
#include <array>

#include "hallclient/Common/Dravo_Logic/dravo_logic.h"
#include "hallclient/Common/Dravo_Logic/notation_list.h"
#include "platform/text/gbk.h"
#include "tools/xq/engine.h"

namespace {

using namespace dravo_piece;

// Piece letter -> first piece index and how many a side may have.
bool IndexRange(char upper, int& first, int& count) {
  switch (upper) {
    case 'P': first = 0; count = 5; return true;
    case 'C': first = 5; count = 2; return true;
    case 'R': first = 7; count = 2; return true;
    case 'N': first = 9; count = 2; return true;
    case 'B': first = 11; count = 2; return true;
    case 'A': first = 13; count = 2; return true;
    case 'K': first = 15; count = 1; return true;
    default: return false;
  }
}

char LetterOf(int type) {
  static constexpr char kLetters[8] = {'.', 'P', 'C', 'R', 'N', 'B', 'A', 'K'};
  if (type > 0) return kLetters[type];
  if (type < 0) return static_cast<char>(kLetters[type & 0x0F] - 'A' + 'a');
  return '.';
}

class HallEngine : public xq::Engine {
 public:
  explicit HallEngine(const hallclient::Flavour& flavour) : m_Logic(flavour) {}

  bool Setup(const testsupport::Position& position, std::string& error) override {
    m_Logic.Reset();
    std::fill(std::begin(m_Logic.m_Board), std::end(m_Logic.m_Board), 0);
    std::fill(std::begin(m_Logic.m_PosX), std::end(m_Logic.m_PosX), kCaptured);
    std::fill(std::begin(m_Logic.m_PosY), std::end(m_Logic.m_PosY), kCaptured);
    std::array<int, 32> used{};
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 9; ++x) {
        const char c = position.At(y, x);
        if (c == '.') continue;
        const bool red = c >= 'A' && c <= 'Z';
        int first = 0, count = 0;
        if (!IndexRange(red ? c : static_cast<char>(c - 'a' + 'A'), first, count)) {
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
        m_Logic.m_Board[x + 9 * y] = static_cast<uint8_t>((red ? kRedBase : kBlackBase) + index);
        m_Logic.m_PosX[table] = static_cast<uint8_t>(x);
        m_Logic.m_PosY[table] = static_cast<uint8_t>(y);
      }
    }
    m_Logic.SetRedToMove(position.redToMove);
    m_Notation.Reset();
    return true;
  }

  uint64_t Perft(int depth) override { return Count(depth); }

  xq::PlayResult Play(const testsupport::CoordMove& move) override {
    xq::PlayResult result;
    const int type = m_Logic.GetPieceType(move.fromCol, move.fromRow);
    const bool own = m_Logic.IsRedToMove() ? type > 0 : type < 0;
    if (!own || !m_Logic.IsValidMove(move.fromCol, move.fromRow, move.toCol, move.toRow)) {
      result.code = -1;
      return result;
    }
    const uint32_t before = m_Notation.GetCount();
    m_Notation.AddMove(m_Logic, move.fromCol, move.fromRow, move.toCol, move.toRow);
    const bool redMoved = m_Logic.IsRedToMove();
    result.code = m_Logic.MakeMove(move.fromCol, move.fromRow, move.toCol, move.toRow);
    // A move that leaves the kings facing keeps the turn in dravo-hall; the player confirms it
    // and the turn passes.
    m_Logic.SetRedToMove(!redMoved);
    result.accepted = true;
    if (m_Notation.GetCount() > before) {
      result.notation = platform::text::GbkToUtf8(m_Notation.GetText(before));
    }
    return result;
  }

  testsupport::Position Current() const override {
    testsupport::Position p;
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 9; ++x) p.cells[y][x] = LetterOf(m_Logic.GetPieceType(x, y));
    }
    p.redToMove = m_Logic.IsRedToMove();
    return p;
  }

 private:
  uint64_t Count(int depth) {
    if (depth == 0) return 1;
    const bool red = m_Logic.IsRedToMove();
    if (m_Logic.m_PosX[(red ? 0 : 16) + kKingIndex] == kCaptured) return 0;
    uint64_t nodes = 0;
    const uint8_t side = m_Logic.m_Side;
    for (int from = 0; from < 90; ++from) {
      const int fx = from % 9, fy = from / 9;
      const int type = m_Logic.GetPieceType(fx, fy);
      if (type == 0 || (type > 0) != red) continue;
      for (int to = 0; to < 90; ++to) {
        const int tx = to % 9, ty = to / 9;
        if (!m_Logic.IsValidMove(fx, fy, tx, ty)) continue;
        if (depth == 1) {
          ++nodes;
          continue;
        }
        m_Logic.MakeMove(fx, fy, tx, ty);
        m_Logic.SetRedToMove(!red);
        nodes += Count(depth - 1);
        m_Logic.UndoMove(true);
        m_Logic.m_Side = side;
      }
    }
    return nodes;
  }

  Dravo_Logic m_Logic;
  NotationList m_Notation;
};

struct HallFlavourEngine : HallEngine {
  HallFlavourEngine() : HallEngine(hallclient::kHallFlavour) {}
};
struct PellumFlavourEngine : HallEngine {
  PellumFlavourEngine() : HallEngine(hallclient::kPellumFlavour) {}
};

}  // namespace

XQ_REGISTER_ENGINE("hall", HallFlavourEngine)
namespace pellum_registration {
XQ_REGISTER_ENGINE("pellum", PellumFlavourEngine)
}

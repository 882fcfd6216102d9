// The rules engine of dravo-hall and dravo-pellum for xq: `hall` and `pellum` (the flavour
// decides only the side-to-move byte and what a move that leaves the kings facing does to
// the turn). The children of a position are the moves IsValidMove accepts for a piece of the
// side to move; a captured general ends the game. `play` applies each move as the game window
// does for a local move (notation first, then the move; a facing move is confirmed).
#include "hallclient/Common/Dravo_Logic/dravo_logic.h"
#include "hallclient/Common/Dravo_Logic/notation_list.h"
#include "hallclient/Common/testing/perft.h"
#include "hallclient/Common/testing/setup_position.h"
#include "platform/text/gbk.h"
#include "tools/xq/engine.h"

namespace {

class HallEngine : public xq::Engine {
 public:
  explicit HallEngine(const hallclient::Flavour& flavour) : m_Logic(flavour) {}

  bool Setup(const testsupport::Position& position, std::string& error) override {
    m_Notation.Reset();
    return hallclient::testing::SetupPosition(m_Logic, position, error);
  }

  uint64_t Perft(int depth) override { return hallclient::testing::Perft(m_Logic, depth); }

  xq::PlayResult Play(const testsupport::CoordMove& move) override {
    xq::PlayResult result;
    const int type = m_Logic.GetPieceType(move.fromCol, move.fromRow);
    const bool own = m_Logic.IsRedToMove() ? type > 0 : type < 0;
    if (!own || !m_Logic.IsValidMove(move.fromCol, move.fromRow, move.toCol, move.toRow)) {
      result.code = -1;
      return result;
    }
    m_Notation.AddMove(m_Logic, move.fromCol, move.fromRow, move.toCol, move.toRow);
    const bool redMoved = m_Logic.IsRedToMove();
    result.code = m_Logic.MakeMove(move.fromCol, move.fromRow, move.toCol, move.toRow);
    // A move that leaves the kings facing keeps the turn in dravo-hall; the player confirms it
    // and the turn passes.
    m_Logic.SetRedToMove(!redMoved);
    result.accepted = true;
    return result;
  }

  // One walk of the notation list for the whole run: each accepted move added one entry.
  void NameMoves(std::vector<xq::PlayResult>& results) override {
    NotationList::Cursor cursor = nullptr;
    std::string line;
    for (auto& r : results) {
      if (!r.accepted || !m_Notation.GetNext(line, cursor)) continue;
      // The display line ends in the move text: "红   1 - 炮二平五".
      const size_t dash = line.find(" - ");
      if (dash != std::string::npos) r.notation = platform::text::GbkToUtf8(line.substr(dash + 3));
    }
  }

  testsupport::Position Current() const override {
    return hallclient::testing::ToPosition(m_Logic);
  }

 private:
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

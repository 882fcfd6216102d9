// The kv2 client's rules for the xq command line: moves are judged and applied as the board
// scene does for a local move (CheckMove, MakeMove), with time frozen so no clock runs out.
#include "kv2/client/board_model.h"
#include "kv2/client/move_notation.h"
#include "kv2/client/testing/board_setup.h"
#include "kv2/client/testing/perft.h"
#include "kv2/client/tick_source.h"
#include "platform/text/gbk.h"
#include "tools/xq/engine.h"

namespace {

uint32_t FrozenTick() { return 100000; }

class Kv2Engine : public xq::Engine {
 public:
  Kv2Engine() { kv2::SetModelTickSource(&FrozenTick); }

  bool Setup(const testsupport::Position& position, std::string& error) override {
    return kv2::testing::SetupPosition(m_Model, position, error);
  }

  uint64_t Perft(int depth) override { return kv2::testing::Perft(m_Model, depth); }

  xq::PlayResult Play(const testsupport::CoordMove& move) override {
    xq::PlayResult r;
    BoardCell from{}, to{};
    if (IsOnBoard(move.fromRow, move.fromCol) && IsOnBoard(move.toRow, move.toCol)) {
      from = m_Model.Cell(move.fromRow, move.fromCol);
      to = m_Model.Cell(move.toRow, move.toCol);
    }
    r.code = m_Model.MakeMove(move.fromRow, move.fromCol, move.toRow, move.toCol);
    r.accepted = r.code == MOVE_QUIET || r.code == MOVE_CAPTURE;
    if (r.accepted) r.notation = platform::text::GbkToUtf8(FormatMoveText(from, to, 0));
    return r;
  }

  testsupport::Position Current() const override { return kv2::testing::ToPosition(m_Model); }

 private:
  CBoardModel m_Model;
};

}  // namespace

XQ_REGISTER_ENGINE("kv2", Kv2Engine);

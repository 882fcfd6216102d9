/*
 * Counts the positions reachable in a given number of plies. GenerateMoves proposes target squares
 * by piece type and passes each to CheckMove through TryMove, so the rules themselves stay in the
 * model; GenerateMovesByScan proposes every pair of squares and serves as a cross-check.
 * PerftInner plays each move on the one shared model, recurses, and puts the changed state back
 * before the next move.
 */
#include "kv2/client/testing/perft.h"

namespace kv2::testing {
namespace {

// Off-board targets are dropped before CheckMove is asked, so callers can add offsets without
// checking the edges.
void TryMove(const CBoardModel& model, int fr, int fc, int tr, int tc, std::vector<Move>& moves) {
  if (!IsOnBoard(tr, tc)) return;
  int code = model.CheckMove(fr, fc, tr, tc);
  if (code == MOVE_QUIET || code == MOVE_CAPTURE) moves.push_back(Move{fr, fc, tr, tc});
}

// Along one line: a chariot's squares up to and including the first piece; a cannon's empty
// squares before its screen and the first piece after it.
void TryLine(const CBoardModel& model, int r, int c, int dr, int dc, bool cannon,
             std::vector<Move>& moves) {
  bool screened = false;
  for (int i = r + dr, j = c + dc; IsOnBoard(i, j); i += dr, j += dc) {
    const bool empty = model.m_Cells[i][j].side == SIDE_NONE;
    // With a cannon in column 1 and pieces in columns 4 and 7 of its row, 2 and 3 are tried, 4
    // becomes the screen, 5 and 6 are passed over and 7 is tried. A chariot there tries 2, 3 and 4
    // and stops.
    if (screened ? !empty : (empty || !cannon)) TryMove(model, r, c, i, j, moves);
    if (empty) continue;
    if (!cannon || screened) break;
    screened = true;
  }
}

// Every square a piece of this type could reach on this board (a superset of its moves).
void Candidates(const CBoardModel& model, int r, int c, int type, std::vector<Move>& moves) {
  switch (type) {
    case PIECE_CHARIOT:
    case PIECE_CANNON:
      for (int d : {-1, 1}) {
        TryLine(model, r, c, d, 0, type == PIECE_CANNON, moves);
        TryLine(model, r, c, 0, d, type == PIECE_CANNON, moves);
      }
      break;
    case PIECE_HORSE: {
      // Blocking pieces are not looked at here; CheckMove has the last word on each of the eight
      // squares.
      static constexpr int d[8][2] = {{1, 2},  {2, 1},  {-1, 2},  {-2, 1},
                                      {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};
      for (const auto& v : d) TryMove(model, r, c, r + v[0], c + v[1], moves);
      break;
    }
    case PIECE_ELEPHANT:
      for (int dr : {-2, 2}) {
        for (int dc : {-2, 2}) TryMove(model, r, c, r + dr, c + dc, moves);
      }
      break;
    case PIECE_ADVISOR:
      for (int dr : {-1, 1}) {
        for (int dc : {-1, 1}) TryMove(model, r, c, r + dr, c + dc, moves);
      }
      break;
    case PIECE_GENERAL:
      TryMove(model, r, c, r + 1, c, moves);
      TryMove(model, r, c, r - 1, c, moves);
      TryMove(model, r, c, r, c + 1, moves);
      TryMove(model, r, c, r, c - 1, moves);
      // The flying capture along the file.
      for (int i = 0; i < kBoardRows; ++i) {
        // The neighbouring rows were tried above, and trying them again would list a move twice.
        // For r = 1 the search therefore starts at row 3.
        if ((i < r - 1 || i > r + 1) && model.m_Cells[i][c].type == PIECE_GENERAL) {
          TryMove(model, r, c, i, c, moves);
        }
      }
      break;
    case PIECE_SOLDIER:
      // All four directions are tried for either side, which saves knowing here which way is
      // forward.
      TryMove(model, r, c, r + 1, c, moves);
      TryMove(model, r, c, r - 1, c, moves);
      TryMove(model, r, c, r, c + 1, moves);
      TryMove(model, r, c, r, c - 1, moves);
      break;
    default:
      break;
  }
}

}  // namespace

// Clears the list first, so a buffer can be reused. The order can differ from that of
// GenerateMovesByScan, so compare the two as sets.
void GenerateMoves(const CBoardModel& model, std::vector<Move>& moves) {
  moves.clear();
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardColumns; ++c) {
      if (!model.IsSideToMovePiece(r, c)) continue;
      Candidates(model, r, c, model.m_Cells[r][c].type, moves);
    }
  }
}

void GenerateMovesByScan(const CBoardModel& model, std::vector<Move>& moves) {
  moves.clear();
  for (int fr = 0; fr < kBoardRows; ++fr) {
    for (int fc = 0; fc < kBoardColumns; ++fc) {
      for (int tr = 0; tr < kBoardRows; ++tr) {
        for (int tc = 0; tc < kBoardColumns; ++tc) TryMove(model, fr, fc, tr, tc, moves);
      }
    }
  }
}

namespace {

// Each depth has its own list, because the caller is still iterating over its list while the
// deeper call fills another.
uint64_t PerftInner(CBoardModel& model, int depth, std::vector<std::vector<Move>>& lists) {
  if (depth == 0) return 1;
  // Comes after the depth test: a general taken on the last ply still counts as one leaf, while
  // one taken earlier adds none.
  if (model.m_Result[0] != 0) return 0;
  std::vector<Move>& moves = lists[static_cast<size_t>(depth)];
  GenerateMoves(model, moves);
  // Each move would lead to one leaf, so the list's size is the answer without playing the moves.
  if (depth == 1) return moves.size();
  uint64_t total = 0;
  const int mover = model.m_SideToMove;
  const int opponent = OpponentOf(mover);
  for (const Move& m : moves) {
    // These copies are the whole undo record. If MovePiece comes to change further fields of the
    // model, they have to be saved and restored here too.
    BoardCell from = model.m_Cells[m.fromRow][m.fromCol];
    BoardCell to = model.m_Cells[m.toRow][m.toCol];
    GeneralSquare generals[3] = {model.m_GeneralSquare[0], model.m_GeneralSquare[1],
                                 model.m_GeneralSquare[2]};
    int result[3] = {model.m_Result[0], model.m_Result[1], model.m_Result[2]};
    uint32_t turnStart = model.m_TurnStartTick;

    bool takesGeneral = to.type == PIECE_GENERAL && to.side == opponent;
    model.MovePiece(m.fromRow, m.fromCol, m.toRow, m.toCol);
    if (takesGeneral) {
      // The non-zero result makes the deeper call return 0 unless its depth is already 0. The turn
      // does not pass, as the game is over.
      model.m_Result[0] = mover;
    } else {
      model.m_SideToMove = opponent;
    }
    total += PerftInner(model, depth - 1, lists);

    model.m_Cells[m.fromRow][m.fromCol] = from;
    model.m_Cells[m.toRow][m.toCol] = to;
    for (int i = 0; i < 3; ++i) {
      model.m_GeneralSquare[i] = generals[i];
      model.m_Result[i] = result[i];
    }
    model.m_SideToMove = mover;
    model.m_TurnStartTick = turnStart;
  }
  return total;
}

}  // namespace

uint64_t Perft(CBoardModel& model, int depth) {
  if (depth < 0) return 0;
  // Indexed by remaining depth, so depth 3 needs slots up to 3; slot 0 stays empty.
  std::vector<std::vector<Move>> lists(static_cast<size_t>(depth) + 1);
  return PerftInner(model, depth, lists);
}

}  // namespace kv2::testing

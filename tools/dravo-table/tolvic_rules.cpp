/*
 * Maps table moves to the squares one player's board shows, and gets game results from the
 * clients' own board code instead of a second set of rules. JudgeClaim replays a game on a board
 * seen from the claimer's side, while ComputeTolvicEnding plays a script on two boards at once and
 * stops at the first message that ends the game. The last two functions keep a board and a list of
 * plies in step, so a caller must change that pair through them.
 */
#include "tools/dravo-table/tolvic_rules.h"

#include "platform/text/gbk.h"

#include "hosts/tolvic/seam/game_ids.h"

namespace dravo_table {

using tolvic::CBoardCore;

ScreenSquares OnScreen(const table::Move& move, int ownSide) {
  const table::Move m = ownSide == 0 ? move : table::Mirrored(move);
  return {m.fromCol, m.fromRow, m.toCol, m.toRow};
}

PlayerBoard::PlayerBoard(int ownSide) {
  // Local, Remote and Notation read this side on each call, so it has to survive Reset.
  board.m_OwnSide = ownSide;
  board.Reset();
  board.m_PlayMode = tolvic::kModePlaying;
  // The board is given the addresses of this object's own members, which is why PlayerBoard cannot
  // be copied.
  board.SetOwner(&owner);
  board.SetPrompts(&prompts);
}

bool PlayerBoard::Local(const table::Move& move) {
  const ScreenSquares s = OnScreen(move, board.m_OwnSide);
  // One agreement is queued for a question the board may ask during this move, and cleared
  // afterwards so that an unused answer cannot serve a later move.
  prompts.answers.assign(1, tolvic::testing::Answer::kAgree);
  const bool made = board.MakeLocalMove(s.fromFile, s.fromRank, s.toFile, s.toRank) != 0;
  prompts.answers.clear();
  return made;
}

bool PlayerBoard::Remote(const table::Move& move) {
  const ScreenSquares s = OnScreen(move, board.m_OwnSide);
  return board.ApplyRemoteMove(board.At(s.fromFile, s.fromRank), s.fromFile, s.fromRank,
                               s.toFile, s.toRank, 0) != 0;
}

std::string PlayerBoard::Notation(const table::Move& move) const {
  const ScreenSquares s = OnScreen(move, board.m_OwnSide);
  std::string text;
  board.FormatMove(s.fromFile, s.fromRank, s.toFile, s.toRank, text);
  return text;
}

// --- The judge -------------------------------------------------------------------------------

table::MoveJudgement TolvicJudge::JudgeMove(const table::GameView&, const table::Move&) { return {}; }

// Gives no opinion (nullopt) on other kinds of claim. For the two draws a new board is built on
// each call, so nothing carries over from one claim to the next.
std::optional<bool> TolvicJudge::JudgeClaim(const table::GameView& game, const table::RuleClaim& claim,
                                            table::Side by) {
  if (claim.kind != table::ClaimKind::RepetitionDraw && claim.kind != table::ClaimKind::MoveLimitDraw)
    return std::nullopt;
  // The claimer's board as it stands: its own moves made by clicks, the others arrived.
  PlayerBoard seat(by == table::Side::Black ? 1 : 0);
  for (const table::PlayedMove& m : game.moves) {
    const ScreenSquares s = OnScreen(m.move, seat.board.m_OwnSide);
    if (m.side == by) {
      seat.board.CommitLocalMove(s.fromFile, s.fromRank, s.toFile, s.toRank);
    } else {
      seat.board.ApplyRemoteMove(seat.board.At(s.fromFile, s.fromRank), s.fromFile, s.fromRank,
                                 s.toFile, s.toRank, 1);
    }
  }
  if (claim.kind == table::ClaimKind::RepetitionDraw) {
    // With 11 plies the claim fails without asking the board; from 12 on CheckUnchanging decides.
    return game.moves.size() >= 12 && seat.board.CheckUnchanging() != 0;
  }
  // The board claims a limit after the move that reaches it.
  const auto claims = seat.owner.Site(tolvic::kSiteMoveLimitDraw);
  // Only the latest claim counts, and its payload must be exactly one byte: a detail of 60 matches
  // {60} and nothing else. The empty test has to come first, because back() needs an element.
  return !claims.empty() && claims.back().data == std::vector<uint8_t>{static_cast<uint8_t>(claim.detail)};
}

// --- How a master game ends ---------------------------------------------------------------

std::string TolvicEnding::Describe() const {
  std::string text;
  switch (reason) {
    case table::ResultReason::Mate: text = "mate"; break;
    case table::ResultReason::Time: text = "time"; break;
    case table::ResultReason::RepetitionDraw: text = "repetition draw"; break;
    case table::ResultReason::MoveLimitDraw: text = "move-limit draw"; break;
    case table::ResultReason::AgreedDraw: text = "agreed draw"; break;
    default: text = std::string(table::ToString(reason)); break;
  }
  text += " after " + std::to_string(plies) + " plies";
  // A draw has no winner part, as in "agreed draw after 40 plies".
  if (winner != table::Side::None) text += ", " + std::string(table::ToString(winner)) + " wins";
  return text;
}

// Each ply is made as a click on the mover's board and then arrives on the other. A refused move
// is not counted: a refusal at index 10 gives 10 plies and a win for the opponent.
TolvicEnding ComputeTolvicEnding(const GameScript& game) {
  PlayerBoard boards[2] = {PlayerBoard(0), PlayerBoard(1)};
  TolvicEnding ending;
  for (size_t ply = 0; ply < game.moves.size(); ++ply) {
    const int side = static_cast<int>(ply % 2);
    const table::Side mover = side == 0 ? table::Side::Red : table::Side::Black;
    PlayerBoard& own = boards[side];
    PlayerBoard& other = boards[1 - side];
    if (!own.Local(game.moves[ply])) {
      // The rules keep the player from the record's move: it has no other, its time runs out.
      return {table::ResultReason::Time, table::Opponent(mover), static_cast<int>(ply)};
    }
    other.Remote(game.moves[ply]);
    const int plies = static_cast<int>(ply + 1);
    // Sent looks at the whole game so far, but the loop returns at the first hit, so a hit belongs
    // to the ply just made. Mate is tested first and so goes before a draw told on the same ply.
    if (own.Sent(tolvic::kSiteMated) || other.Sent(tolvic::kSiteMated))
      return {table::ResultReason::Mate, mover, plies};
    // A repetition claim holds on the claimer's board (the judge replays it).
    if (own.Sent(tolvic::kSiteRepetitionDraw) || other.Sent(tolvic::kSiteRepetitionDraw))
      return {table::ResultReason::RepetitionDraw, table::Side::None, plies};
    if (own.Sent(tolvic::kSiteMoveLimitDraw) || other.Sent(tolvic::kSiteMoveLimitDraw))
      return {table::ResultReason::MoveLimitDraw, table::Side::None, plies};
  }
  const int plies = static_cast<int>(game.moves.size());
  // At the record's end the side to move resigns.
  const table::Side toMove = plies % 2 == 0 ? table::Side::Red : table::Side::Black;
  // After 62 plies red is to move, so black wins.
  ending = {table::ResultReason::Resignation, table::Opponent(toMove), plies};
  return ending;
}

const PlyRecord& AddTolvicPly(tolvic::CBoardCore& shadow, std::vector<PlyRecord>& record, const table::Move& move,
                              table::Side side) {
  const ScreenSquares s = OnScreen(move, shadow.m_OwnSide);
  std::string notation;
  // The notation is taken while the piece still stands on its starting square, so this must come
  // before MovePiece.
  shadow.FormatMove(s.fromFile, s.fromRank, s.toFile, s.toRank, notation);
  shadow.MovePiece(s.fromFile, s.fromRank, s.toFile, s.toRank);
  shadow.ToggleSide();
  record.push_back(PlyRecord{static_cast<int>(record.size() + 1), move, side, platform::text::GbkToUtf8(notation)});
  // The reference points into the vector and is good only until the record next changes.
  return record.back();
}

void TakeBackTolvicPlies(tolvic::CBoardCore& shadow, std::vector<PlyRecord>& record, size_t plies) {
  // Taking 2 from 5 plies leaves 3; taking 2 from 1 leaves none instead of wrapping below zero.
  record.resize(record.size() > plies ? record.size() - plies : 0);
  // The board as it stands again: replayed from the start.
  shadow.Reset();
  // Each ply needs the same MovePiece and ToggleSide pair as in AddTolvicPly, or the side to move
  // no longer fits the record.
  for (const PlyRecord& r : record) {
    const ScreenSquares s = OnScreen(r.move, shadow.m_OwnSide);
    shadow.MovePiece(s.fromFile, s.fromRank, s.toFile, s.toRank);
    shadow.ToggleSide();
  }
}

}  // namespace dravo_table

/*
 * Keeps the squares, the move history and the side to move, and applies both local and arriving
 * moves. Each path builds the history entry from the old board, moves the piece, sets the check
 * flag, stores the entry and then passes the turn. Results go out through the owner, display and
 * prompts pointers, each of which may be null.
 */
#include "tolvic/board/board_core.h"

namespace tolvic {
namespace {

// Back rank from file 0 to 8, by kind.
constexpr uint8_t kBackRank[kFiles] = {kRook,    kHorse,    kElephant, kAdvisor, kKing,
                                       kAdvisor, kElephant, kHorse,    kRook};

// Colour 0 counts its piece bytes from 0 and colour 1 from 7. The bottom side fills ranks 9, 7 and
// 6, the top side ranks 0, 2 and 3.
void PlaceSide(BoardSquares& board, int colour, bool bottom) {
  const uint8_t base = static_cast<uint8_t>(colour * 7);
  const int back = bottom ? 9 : 0, cannons = bottom ? 7 : 2, pawns = bottom ? 6 : 3;
  for (int f = 0; f < kFiles; ++f) board[SquareIndex(f, back)] = base + kBackRank[f];
  board[SquareIndex(1, cannons)] = base + kCannon;
  board[SquareIndex(7, cannons)] = base + kCannon;
  for (int f = 0; f < kFiles; f += 2) board[SquareIndex(f, pawns)] = base + kPawn;
}

// The entry of a move about to be made (check flag still 0).
HistoryMove EntryFor(const BoardSquares& board, int fromFile, int fromRank, int toFile,
                     int toRank) {
  return {board[SquareIndex(fromFile, fromRank)],
          board[SquareIndex(toFile, toRank)],
          static_cast<uint8_t>(fromFile),
          static_cast<uint8_t>(toFile),
          static_cast<uint8_t>(fromRank),
          static_cast<uint8_t>(toRank),
          0};
}

// Check comes before capture, so a capture that also gives check plays the check sound.
const char* MoveSound(const HistoryMove& move) {
  if (move.check) return "check.wav";
  return IsPiece(move.captured) ? "eat.wav" : "move.wav";
}

}  // namespace

CBoardCore::CBoardCore() { m_Board.fill(kEmpty); }

// The own side is set up at the bottom whatever its colour, and any m_OwnSide other than 1 counts
// as 0. Side 0 moves first.
void CBoardCore::Reset() {
  m_Board.fill(kEmpty);
  const int own = m_OwnSide == 1 ? 1 : 0;
  PlaceSide(m_Board, own, true);
  PlaceSide(m_Board, 1 - own, false);
  m_History.clear();
  m_SideToMove = 0;
  m_GameBegun = 0;
  // A new game starts its own count.
  m_ChaseCount = 0;
}

// Unlike Reset, this leaves the squares empty and does not set m_SideToMove.
void CBoardCore::NewGame() {
  m_Board.fill(kEmpty);
  m_History.clear();
  m_GameBegun = 0;
  m_ChaseCount = 0;
  if (m_Owner) {
    m_Owner->OnTurnChanged(2, 0, 0);
    m_Owner->OnTurnChanged(2, 1, 0);
  }
}

// Tests no rules of play, only that both squares are on the board. The squares must differ, or the
// last line would erase the piece.
void CBoardCore::MovePiece(int fromFile, int fromRank, int toFile, int toRank) {
  if (!OnBoard(fromFile, fromRank) || !OnBoard(toFile, toRank)) return;
  m_Board[SquareIndex(toFile, toRank)] = m_Board[SquareIndex(fromFile, fromRank)];
  m_Board[SquareIndex(fromFile, fromRank)] = kEmpty;
}

void CBoardCore::ShowMessage(const std::string& text, const std::string& caption, unsigned icon) {
  if (m_Prompts) m_Prompts->ShowMessage(text, caption, icon);
}

void CBoardCore::CommitLocalMove(int fromFile, int fromRank, int toFile, int toRank) {
  if (!OnBoard(fromFile, fromRank) || !OnBoard(toFile, toRank)) return;
  AppendMoveText(fromFile, fromRank, toFile, toRank);
  // Must come before MovePiece: afterwards the source square is empty and the captured piece has
  // been overwritten.
  HistoryMove entry = EntryFor(m_Board, fromFile, fromRank, toFile, toRank);
  MovePiece(fromFile, fromRank, toFile, toRank);
  // The mover now attacks the other king.
  entry.check = static_cast<uint8_t>(IsInCheck(m_Board, m_SideToMove));
  m_History.push_back(entry);

  if (m_Display) m_Display->ShowLocalMove(entry);
  if (m_Owner) m_Owner->OnMoveMade();
  if (m_PlayMode == kModePlaying && m_Owner) {
    // After the leading 1 and the own seat come the two squares, file before rank.
    const uint8_t payload[6] = {1,
                                static_cast<uint8_t>(m_OwnSeat),
                                static_cast<uint8_t>(fromFile),
                                static_cast<uint8_t>(fromRank),
                                static_cast<uint8_t>(toFile),
                                static_cast<uint8_t>(toRank)};
    m_Owner->SendLinkCmd(18, payload, 6);
  }
  if (m_Display && m_Owner && m_Owner->IsSoundEnabled()) {
    m_Display->PlaySound(MoveSound(entry));
  }
  // The check test above needs m_SideToMove to be the mover, so the turn passes only now.
  ToggleSide();
  if (m_Owner) m_Owner->OnTurnChanged(1, m_SideToMove != m_OwnSide, m_SideToMove);
  CheckMoveLimits();
  if (m_History.size() >= 12) {
    // Only results 1 and 2 send the command here, while ApplyRemoteMove sends it for any nonzero
    // result.
    const int unchanging = CheckUnchanging();
    if ((unchanging == 1 || unchanging == 2) && m_Owner) m_Owner->SendSiteCmd(6, nullptr, 0);
  }
  UpdateChaseCount();
}

// A refused move returns 0 before m_GameBegun is set or the history grows.
int CBoardCore::MakeLocalMove(int fromFile, int fromRank, int toFile, int toRank) {
  if (!CheckMove(fromFile, fromRank, toFile, toRank, 0, 1)) return 0;
  m_GameBegun = 1;
  CommitLocalMove(fromFile, fromRank, toFile, toRank);
  return 1;
}

int CBoardCore::ApplyRemoteMove(uint8_t piece, int fromFile, int fromRank, int toFile, int toRank,
                                int replay) {
  // The piece argument serves only this range test; the board's own byte moves.
  if (!OnBoard(fromFile, fromRank) || !OnBoard(toFile, toRank) || !IsPiece(piece)) return 0;
  // A replayed move skips CheckMove. For a live one, a refusal stops the move only in playing
  // mode; in other modes it is still applied.
  if (replay == 0 && !CheckMove(fromFile, fromRank, toFile, toRank, 1, 0) &&
      m_PlayMode == kModePlaying) {
    if (m_Owner) m_Owner->SendSiteCmd(22, nullptr, 0);
    return 0;
  }
  m_GameBegun = 1;
  AppendMoveText(fromFile, fromRank, toFile, toRank);
  HistoryMove entry = EntryFor(m_Board, fromFile, fromRank, toFile, toRank);
  MovePiece(fromFile, fromRank, toFile, toRank);
  // Arriving moves keep their check flag too: the repetition tests, the record file and the
  // replay's check sound read it.
  const int givesCheck = IsInCheck(m_Board, m_SideToMove);
  entry.check = static_cast<uint8_t>(givesCheck);
  m_History.push_back(entry);
  ToggleSide();
  // Asked after ToggleSide, when m_SideToMove is the side that has just been put in check.
  if (givesCheck && m_PlayMode == kModePlaying && IsMated()) {
    if (m_Owner) m_Owner->SendSiteCmd(23, nullptr, 0);
  }

  if (m_Display) m_Display->ShowArrivingMove(entry, replay);

  const uint8_t ownKing = m_OwnSide == 0 ? kRedKing : kBlackKing;
  // The move is already on the board and in the history; returning here skips the sound, the turn
  // notice and the limit tests.
  if (entry.captured == ownKing && m_PlayMode == kModePlaying) {
    if (m_Owner) {
      const uint8_t lost = 4;
      m_Owner->SendLinkCmd(18, &lost, 1);
    }
    return 1;
  }
  if (entry.captured == ownKing && m_PlayMode == kModeGameOver) return 1;
  if ((entry.captured == kRedKing || entry.captured == kBlackKing) && m_PlayMode == kModeWatching) {
    return 1;
  }

  // A replay stays silent and reports no turn, but still goes through the repetition and limit
  // tests below.
  if (replay == 0) {
    if (m_Display && m_Owner && m_Owner->IsSoundEnabled()) {
      m_Display->PlaySound(MoveSound(entry));
    }
    if (m_Owner) m_Owner->OnTurnChanged(1, m_SideToMove != m_OwnSide, m_SideToMove);
  }
  if (m_History.size() >= 12 && CheckUnchanging() != 0 && m_Owner) {
    m_Owner->SendSiteCmd(6, nullptr, 0);
  }
  CheckMoveLimits();
  return 1;
}

}  // namespace tolvic

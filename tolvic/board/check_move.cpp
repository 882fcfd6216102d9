// Legality of a move, check and mate, and the order in which the repetition rules judge a
// local move.
#include <cstdint>
#include <cstring>

#include "platform/text/gbk.h"
#include "tolvic/board/board_core.h"
#include "tolvic/board/piece_rules.h"

namespace tolvic {
namespace {
constexpr int kAskDraw = 2;
}  // namespace

int CBoardCore::IsInCheck(const BoardSquares& board, int attacker) const {
  return ::tolvic::IsInCheck(board, m_OwnSide, attacker);
}

namespace {
// Board equality in eight-byte steps (the board is compared on every move test).
bool SameSquares(const BoardSquares& a, const BoardSquares& b) {
  uint64_t diff = 0;
  for (size_t i = 0; i + 8 <= a.size(); i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    diff |= x ^ y;
  }
  for (size_t i = a.size() / 8 * 8; i < a.size(); ++i) diff |= a[i] ^ b[i];
  return diff == 0;
}
}  // namespace

CBoardCore::KingFacts& CBoardCore::Kings() {
  if (!SameSquares(m_Kings.board, m_Board) || m_Kings.ownSide != m_OwnSide) {
    m_Kings.board = m_Board;
    m_Kings.ownSide = m_OwnSide;
    for (int colour = 0; colour < 2; ++colour) {
      m_Kings.king[colour] = FindKing(m_Board, colour);
      m_Kings.attacked[colour] = -1;
    }
  }
  return m_Kings;
}

namespace {
// Whether (file, rank) lies on the king's file or rank, or next to it diagonally: the squares
// IsKingAttackedThrough looks through.
bool Crosses(int king, int file, int rank) {
  const int df = file - king / 10, dr = rank - king % 10;
  return df == 0 || dr == 0 || (df * df == 1 && dr * dr == 1);
}
}  // namespace

// Whether the king of the piece's colour is attacked once the piece has moved.
bool CBoardCore::LeavesOwnKingAttacked(uint8_t piece, int fromFile, int fromRank, int toFile,
                                       int toRank) {
  const int colour = ColourOf(piece);
  const int from = SquareIndex(fromFile, fromRank), to = SquareIndex(toFile, toRank);
  const uint8_t target = m_Board[to];
  int king = -1;
  bool full = true;
  if (KindOf(piece) != kKing) {
    // The king stays where it is (a move never takes a piece of its own colour).
    KingFacts& facts = Kings();
    king = facts.king[colour];
    if (king < 0) return false;
    int& attacked = facts.attacked[colour];
    if (attacked < 0) attacked = IsKingAttacked(m_Board, m_OwnSide, 1 - colour, king);
    // A king not attacked before is attacked after only through what the move changes: the
    // square it leaves (a line opened, a horse's leg or an elephant's eye freed) or the empty
    // square it takes (a cannon's screen); a capture leaves its square taken, as it was.
    full = attacked != 0;
    if (!full && !Crosses(king, fromFile, fromRank) &&
        (IsPiece(target) || !Crosses(king, toFile, toRank))) {
      return false;
    }
  }
  // Tried on the board itself and put back.
  m_Board[to] = piece;
  m_Board[from] = kEmpty;
  bool attacked;
  if (full) {
    if (king < 0) king = FindKing(m_Board, colour);
    attacked = IsKingAttacked(m_Board, m_OwnSide, 1 - colour, king) != 0;
  } else {
    attacked =
        IsKingAttackedThrough(m_Board, m_OwnSide, 1 - colour, king, fromFile, fromRank) != 0 ||
        (!IsPiece(target) &&
         IsKingAttackedThrough(m_Board, m_OwnSide, 1 - colour, king, toFile, toRank) != 0);
  }
  m_Board[from] = piece;
  m_Board[to] = target;
  return attacked;
}

int CBoardCore::CheckMove(int fromFile, int fromRank, int toFile, int toRank, int remote,
                          int showMessages) {
  if (!OnBoard(fromFile, fromRank) || !OnBoard(toFile, toRank)) return 0;
  const uint8_t piece = At(fromFile, fromRank);
  if (!IsPiece(piece)) return 0;
  const uint8_t target = At(toFile, toRank);
  const int colour = ColourOf(piece);
  if (IsPiece(target) && ColourOf(target) == colour) return 0;

  switch (m_PlayMode) {
    case kModeFree:
      break;
    case kModePlaying:
      if ((remote == 0) != (m_SideToMove == m_OwnSide)) return 0;
      break;
    case kModeWatching:
    case kModeGameOver:
      if (remote != 1) return 0;
      break;
    default:
      return 0;
  }
  if (colour != m_SideToMove) return 0;

  if (!CheckKindRule(KindOf(piece), m_Board, m_OwnSide, piece, fromFile, fromRank, toFile,
                     toRank)) {
    return 0;
  }

  // Kings facing each other count here too: the king rule lets a king take the other one.
  if (LeavesOwnKingAttacked(piece, fromFile, fromRank, toFile, toRank)) {
    if (showMessages) {
      ShowMessage(GBK_TEXT("不能走这步,否则就输了"), GBK_TEXT("注意"), kIconExclamation);
    }
    return 0;
  }
  if (!showMessages) return 1;
  BoardSquares after = m_Board;
  after[SquareIndex(toFile, toRank)] = piece;
  after[SquareIndex(fromFile, fromRank)] = kEmpty;
  const int givesCheck = IsInCheck(after, m_SideToMove);

  m_History.push_back(HistoryMove{piece, target, static_cast<uint8_t>(fromFile),
                                  static_cast<uint8_t>(toFile), static_cast<uint8_t>(fromRank),
                                  static_cast<uint8_t>(toRank), static_cast<uint8_t>(givesCheck)});
  const int verdict = RepetitionVerdict(givesCheck != 0, after);
  m_History.pop_back();
  if (verdict != kAskDraw) return verdict;
  // Both sides repeat unchanged: refused in free play; a player may agree to the draw.
  if (m_PlayMode == kModeFree) {
    ShowMessage(GBK_TEXT("不能这样走----长不变违例!"), GBK_TEXT("错误"), kIconStop);
    return 0;
  }
  if (!m_Prompts) return 0;
  return m_Prompts->AskRequest(GBK_TEXT("如果走这步则双方长不变判和，真的要这样走吗？")) == 1 ? 1
                                                                                              : 0;
}

// The repetition rules for the candidate, which is the last history entry: 1 passes, 0
// refused (the box is shown here), kAskDraw for the mutual repetition.
int CBoardCore::RepetitionVerdict(bool givesCheck, const BoardSquares& boardAfter) {
  const size_t n = m_History.size();
  auto refuse = [this](const std::string& text) {
    ShowMessage(text, GBK_TEXT("错误"), kIconStop);
    return 0;
  };
  if (n >= 12 && givesCheck && IsLongCheck()) {
    return refuse(GBK_TEXT("不允许走这步----长将违例!"));
  }
  if (n >= 14 && m_ChaseCount >= 6 && IsLongChase(boardAfter)) {
    return refuse(GBK_TEXT("不允许走这步----长捉违例!"));
  }
  if (n >= 14 && CheckUnchanging() == 1) return kAskDraw;
  if (n >= 12 && CheckUnchanging() == 2) {
    return refuse(GBK_TEXT("不允许走这步----违例!"));
  }
  if (givesCheck && ((n >= 12 && IsCheckChase()) || (n >= 24 && IsCheckChaseLong()))) {
    return refuse(GBK_TEXT("不允许走这步----一将一捉违例!"));
  }
  return 1;
}

int CBoardCore::IsMated() {
  for (int f = 0; f < kFiles; ++f) {
    for (int r = 0; r < kRanks; ++r) {
      const uint8_t piece = At(f, r);
      if (!IsPiece(piece) || ColourOf(piece) != m_OwnSide) continue;
      for (int tf = 0; tf < kFiles; ++tf) {
        for (int tr = 0; tr < kRanks; ++tr) {
          if (CheckMove(f, r, tf, tr, 0, 0)) return 0;
        }
      }
    }
  }
  return 1;
}

}  // namespace tolvic

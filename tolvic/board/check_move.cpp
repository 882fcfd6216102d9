// Legality of a move, check and mate, and the order in which the repetition rules judge a
// local move.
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

  BoardSquares after = m_Board;
  after[SquareIndex(toFile, toRank)] = piece;
  after[SquareIndex(fromFile, fromRank)] = kEmpty;
  // Kings facing each other count here too: the king rule lets a king take the other one.
  if (IsInCheck(after, 1 - colour)) {
    if (showMessages) {
      ShowMessage(GBK_TEXT("不能走这步,否则就输了"), GBK_TEXT("注意"), kIconExclamation);
    }
    return 0;
  }
  if (!showMessages) return 1;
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

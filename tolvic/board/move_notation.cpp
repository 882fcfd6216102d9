// The Chinese move notation of the move lists ("炮二平五", "马2进3"): red pieces take Chinese
// numerals, black pieces digits; the bottom side counts files from the right of the screen,
// the top side from the left.
#include <cstdio>
#include <cstdlib>

#include "platform/text/gbk.h"
#include "tolvic/board/board_core.h"

namespace tolvic {
namespace {

const std::string& PieceName(uint8_t piece) {
  switch (piece) {
    case 0:
      return GBK_TEXT("车");
    case 1:
      return GBK_TEXT("马");
    case 2:
      return GBK_TEXT("炮");
    case 3:
      return GBK_TEXT("帅");
    case 4:
      return GBK_TEXT("仕");
    case 5:
      return GBK_TEXT("相");
    case 6:
      return GBK_TEXT("兵");
    case 7:
      return GBK_TEXT("车");
    case 8:
      return GBK_TEXT("马");
    case 9:
      return GBK_TEXT("炮");
    case 10:
      return GBK_TEXT("将");
    case 11:
      return GBK_TEXT("士");
    case 12:
      return GBK_TEXT("象");
    default:
      return GBK_TEXT("卒");
  }
}

// Numbers 1..9 in the colour's numerals.
std::string Number(int colour, int value) {
  if (colour == 1) return std::string(1, static_cast<char>('0' + value));
  static const char* const kRed[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
  return platform::text::Utf8ToGbk(kRed[value - 1]);
}

}  // namespace

int CBoardCore::FormatMove(int fromFile, int fromRank, int toFile, int toRank,
                           std::string& out) const {
  out.clear();
  if (!OnBoard(fromFile, fromRank) || !OnBoard(toFile, toRank)) return 0;
  const uint8_t piece = At(fromFile, fromRank);
  if (!IsPiece(piece)) return 0;
  const int colour = ColourOf(piece);
  const bool bottom = colour == m_OwnSide;
  auto fileNumber = [&](int file) { return Number(colour, bottom ? 9 - file : file + 1); };

  int count = 0, topRank = -1, bottomRank = -1;
  for (int r = 0; r < kRanks; ++r) {
    if (At(fromFile, r) != piece) continue;
    if (count++ == 0) topRank = r;
    bottomRank = r;
  }
  if (count >= 2) {
    // The foremost piece (nearest the opponent) is the front one, every other the rear one,
    // so that three pieces on a file are named alike whichever side is at the bottom.
    const bool front = fromRank == (bottom ? topRank : bottomRank);
    out += front ? GBK_TEXT("前") : GBK_TEXT("后");
    out += PieceName(piece);
  } else {
    out += PieceName(piece);
    out += fileNumber(fromFile);
  }
  if (toRank == fromRank) {
    out += GBK_TEXT("平");
    out += fileNumber(toFile);
    return 1;
  }
  const bool advance = bottom ? toRank < fromRank : toRank > fromRank;
  out += advance ? GBK_TEXT("进") : GBK_TEXT("退");
  out += toFile == fromFile ? Number(colour, std::abs(toRank - fromRank)) : fileNumber(toFile);
  return 1;
}

std::string CBoardCore::MoveLinePrefix(int colour, int moveNumber) {
  char number[16];
  std::snprintf(number, sizeof number, "%3d:", moveNumber);
  return (colour == 0 ? GBK_TEXT("红") : GBK_TEXT("黑")) + number;
}

void CBoardCore::AppendMoveText(int fromFile, int fromRank, int toFile, int toRank) {
  std::string notation;
  FormatMove(fromFile, fromRank, toFile, toRank, notation);
  const std::string line =
      MoveLinePrefix(m_SideToMove, static_cast<int>(m_History.size()) / 2 + 1) + notation;
  if (m_Owner) m_Owner->OnBoardNotify(1, line.c_str());
}

}  // namespace tolvic

/*
 * Translates between a board written as piece letters and the client's board model, using one
 * letter table for both directions. SetupPosition builds the position on a fresh model and copies
 * it over the caller's only when the whole board has been read, so a refused position leaves the
 * caller's model as it was. ToPosition reads a model back square by square.
 */
#include "kv2/client/testing/board_setup.h"

#include <cctype>
#include <cstring>

namespace kv2::testing {

namespace {
constexpr char kLetters[] = ".KRNBACP";  // by piece type
}

char PieceLetter(int side, int type) {
  if (type < PIECE_GENERAL || type > PIECE_SOLDIER || !IsPlayingSide(side)) return '.';
  char c = kLetters[type];
  return side == SIDE_RED ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool PieceFromLetter(char letter, int& side, int& type) {
  side = SIDE_NONE;
  type = PIECE_NONE;
  if (letter == '.') return true;
  // The search starts behind the '.', and strchr also finds the terminator, hence the extra test
  // for '\0'. For 'n' it finds 'N' at index 3: type 3, and black because the letter is lower case.
  const char* p = std::strchr(kLetters + 1, std::toupper(static_cast<unsigned char>(letter)));
  if (!p || letter == '\0') return false;
  type = static_cast<int>(p - kLetters);
  side = std::isupper(static_cast<unsigned char>(letter)) ? SIDE_RED : SIDE_BLACK;
  return true;
}

bool SetupPosition(CBoardModel& model, const testsupport::Position& position, std::string& error,
                   float gameTime, float stepTime, float limitTime) {
  int side = position.redToMove ? SIDE_RED : SIDE_BLACK;
  CBoardModel fresh;
  fresh.m_LastClockTick = model.m_LastClockTick;
  fresh.m_TurnStartTick = model.m_TurnStartTick;
  fresh.NewGame(side, gameTime, stepTime, limitTime);
  // Clears what NewGame set, so that Exists() below is true only for a general met in this scan. A
  // side without a general is accepted and keeps the empty square.
  fresh.m_GeneralSquare[SIDE_RED] = fresh.m_GeneralSquare[SIDE_BLACK] = GeneralSquare{};
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardColumns; ++c) {
      int s = 0, t = 0;
      if (!PieceFromLetter(position.At(r, c), s, t)) {
        error = std::string("unknown piece letter ") + position.At(r, c);
        return false;
      }
      fresh.m_Cells[r][c].side = static_cast<uint8_t>(s);
      fresh.m_Cells[r][c].type = static_cast<uint8_t>(t);
      if (t == PIECE_GENERAL) {
        if (fresh.m_GeneralSquare[s].Exists()) {
          error = "more than one general of a side";
          return false;
        }
        fresh.m_GeneralSquare[s] = GeneralSquare{r, c};
      }
    }
  }
  model.CopyAll(fresh);
  return true;
}

testsupport::Position ToPosition(const CBoardModel& model) {
  testsupport::Position p;
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardColumns; ++c) {
      p.cells[r][c] = PieceLetter(model.m_Cells[r][c].side, model.m_Cells[r][c].type);
    }
  }
  p.redToMove = model.m_SideToMove != SIDE_BLACK;
  return p;
}

}  // namespace kv2::testing

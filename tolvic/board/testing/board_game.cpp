/*
 * Runs a scripted game on one board, choosing the local or the remote path for each move.
 */
#include "tolvic/board/testing/board_game.h"

namespace tolvic::testing {

BoardGame::BoardGame(const std::string& fen, int ownSide, int mode) {
  SetupBoard(board, fen, ownSide);
  board.m_PlayMode = mode;
  // Attached after SetupBoard, so the recorders start empty and hold only what the moves cause.
  board.SetOwner(&owner);
  board.SetPrompts(&prompts);
  board.SetDisplay(&display);
}

int BoardGame::Local(const std::string& move) {
  const ScreenMove m = ToScreen(board, move);
  return board.MakeLocalMove(m.fromFile, m.fromRank, m.toFile, m.toRank);
}

int BoardGame::Remote(const std::string& move, int replay) {
  const ScreenMove m = ToScreen(board, move);
  // The piece code is read from the source square, so it agrees with the board.
  return board.ApplyRemoteMove(board.At(m.fromFile, m.fromRank), m.fromFile, m.fromRank, m.toFile,
                               m.toRank, replay);
}

int BoardGame::Play(const std::vector<std::string>& moves) {
  int made = 0;
  for (const auto& move : moves) {
    // Worked out anew for each move, because a made move passes the turn.
    const bool local = board.m_SideToMove == board.m_OwnSide || board.m_PlayMode == kModeFree;
    if (!(local ? Local(move) : Remote(move))) break;
    ++made;
  }
  return made;
}

}  // namespace tolvic::testing

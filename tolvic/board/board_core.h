// The board of the tolvic client without its window: the squares, the side to move, the move
// history, the play mode, the move rules and repetition rules, and the notation of a move.
// The board window owns one and draws it; the playback panel's board is another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tolvic/board/board_owner.h"
#include "tolvic/board/history_move.h"

namespace tolvic {

// Play modes.
enum PlayMode : int {
  kModeFree = 0,      // the side to move may be moved by clicks; nothing is sent
  kModePlaying = 1,   // own turn by clicks, the opponent's from the server
  kModeWatching = 2,  // server moves only
  kModeGameOver = 3,  // no clicks
};

class CBoardCore {
 public:
  CBoardCore();

  // The owner, the rules' boxes and question, and the drawing; none is owned, each may be
  // null (calls to a missing one are dropped; a missing question is answered "no").
  void SetOwner(IBoardOwner* owner) { m_Owner = owner; }
  void SetPrompts(IRulePrompts* prompts) { m_Prompts = prompts; }
  void SetDisplay(IBoardDisplay* display) { m_Display = display; }

  // Start position for the current m_OwnSide; history emptied; red to move.
  void Reset();
  // Empty board, empty history, both turn notices of kind 2.
  void NewGame();
  // Moves the byte on the source to the target; the source becomes empty.
  void MovePiece(int fromFile, int fromRank, int toFile, int toRank);
  void ToggleSide() { m_SideToMove = 1 - m_SideToMove; }
  uint8_t At(int file, int rank) const { return m_Board[SquareIndex(file, rank)]; }

  // --- Moves -------------------------------------------------------------------------------
  // The board's own move after `CheckMove` accepted it (and after the replay cut, which the
  // window does): move line, history entry, link command, sound, turn notice, limits,
  // repetition-draw claim and chase count.
  void CommitLocalMove(int fromFile, int fromRank, int toFile, int toRank);
  // CheckMove with messages, then the commit. 1 made, 0 refused.
  int MakeLocalMove(int fromFile, int fromRank, int toFile, int toRank);
  // A move from the server (replay 0) or a stored move being rebuilt (replay 1).
  int ApplyRemoteMove(uint8_t piece, int fromFile, int fromRank, int toFile, int toRank,
                      int replay);

  // --- Rules -------------------------------------------------------------------------------
  // 1 legal, 0 refused. remote: 0 a click, 1 from the server. showMessages 1 shows the
  // refusals and applies the repetition rules.
  int CheckMove(int fromFile, int fromRank, int toFile, int toRank, int remote, int showMessages);
  int IsInCheck(const BoardSquares& board, int attacker) const;
  // 1 when the own side has no move that CheckMove accepts.
  int IsMated();
  // Called after every applied move: the draw claims by move limits, or the counters.
  void CheckMoveLimits();

  // Repetition tests on the history (the candidate, when testing one, is the last entry).
  int IsLongCheck() const;
  int IsLongChase(const BoardSquares& boardAfter) const;
  int CheckUnchanging() const;
  int IsCheckChase() const;
  int IsCheckChaseLong() const;
  // The chase count after a local move (the last history entry).
  void UpdateChaseCount();

  // --- Notation ----------------------------------------------------------------------------
  // The notation of a move about to be made (GBK). 0 with `out` empty for off-board
  // coordinates or an empty source.
  int FormatMove(int fromFile, int fromRank, int toFile, int toRank, std::string& out) const;
  // The move line ("红  1:炮二平五") of the move about to be made, given to the owner.
  void AppendMoveText(int fromFile, int fromRank, int toFile, int toRank);
  // The start of a move line: "红%3d:" for red (colour 0), "黑%3d:" for black.
  static std::string MoveLinePrefix(int colour, int moveNumber);

  // --- State (owners read and write some of it directly) ----------------------------------
  BoardSquares m_Board{};
  int m_OwnSide = 0;     // 0 red at the bottom, 1 black at the bottom; set before Reset
  int m_SideToMove = 0;  // 0 red, 1 black
  std::vector<HistoryMove> m_History;
  int m_ChaseCount = 0;  // consecutive chasing moves of the local player
  int m_GameBegun = 0;   // 1 once a move has been made since the last reset
  int m_PlayMode = kModeFree;
  // The seat written into the move report to the server (0 or 1).
  int m_OwnSeat = 0;

 private:
  void ShowMessage(const std::string& text, const std::string& caption, unsigned icon);
  int RepetitionVerdict(bool givesCheck, const BoardSquares& boardAfter);
  int PastChaseSuccesses(int firstMover, int moves, int* successes) const;
  void SendLimitClaim(uint8_t which);
  bool LeavesOwnKingAttacked(uint8_t piece, int fromFile, int fromRank, int toFile, int toRank);

  IBoardOwner* m_Owner = nullptr;
  IRulePrompts* m_Prompts = nullptr;
  IBoardDisplay* m_Display = nullptr;

  // What the move test knows of the position it last looked at: each colour's king square and
  // whether that king is attacked (-1 not yet known). Owners may write m_Board directly, so
  // the facts hold only while board and orientation are those they were found on.
  struct KingFacts {
    BoardSquares board{};
    int ownSide = -1;
    int king[2] = {-1, -1};
    int attacked[2] = {-1, -1};
  };
  KingFacts& Kings();
  KingFacts m_Kings;
};

}  // namespace tolvic

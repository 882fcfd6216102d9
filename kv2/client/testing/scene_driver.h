// The board scene called the way the game message handlers call it, for tests that play the
// server's part without game messages: a game started (305), the time rule that releases the
// board (307), a move echoed (309), a take-back (314), a game resumed (210) and a watcher's
// end of every message. Also a move callback that records what the scene sends and locks
// the board as the client logic's does.
#pragma once

#include <utility>
#include <vector>

#include "kv2/client/board_types.h"

class CBoardScene;

namespace kv2::testing {

struct SentMove {
  BoardCell from;
  BoardCell to;
  bool operator==(const SentMove&) const = default;
};

class SceneDriver {
 public:
  // Installs RecordMove as the scene's move callback.
  explicit SceneDriver(CBoardScene* scene);
  ~SceneDriver();

  // 305: the rule times, StartGame with the start sound, the lock, take-back not yet allowed.
  void StartGame(int ownSide, int firstSide, float gameTime = 600, float stepTime = 60,
                 float limitTime = 30);
  // 307: unlocks the board and pins the list; the clocks are the board's own.
  void TimeRule();
  // 309: pins the list for the other side's move (the own echo unpins it) and animates the
  // move from the board's cells at those squares.
  void MoveNotify(int fromRow, int fromCol, int toRow, int toCol);
  // 314: the take-back, then the lock.
  void Undo(int keep);
  // 210: the game resumed, locked; the check mark as the board has it.
  void RestoreGame(int ownSide, const GameStateRecord& state);
  // What a watcher's client does after every message.
  void WatcherAfterMessage();
  // 309 then 307 for the move, as the server answers each move.
  void EchoAndRelease(int fromRow, int fromCol, int toRow, int toCol);

  // The moves the scene sent through its callback, oldest first.
  static std::vector<SentMove>& SentMoves();
  static void RecordMove(const BoardCell* from, const BoardCell* to);

  CBoardScene* Scene() const { return m_Scene; }

 private:
  CBoardScene* m_Scene;
};

}  // namespace kv2::testing

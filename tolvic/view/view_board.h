// The board as the game view drives it: the board core with the operations of the board
// window that the game events use (arriving moves, take-backs, the input lock). Until the
// board window wraps the core, CCoreBoard provides them without drawing.
#pragma once

#include <cstdint>

#include "tolvic/board/board_core.h"

namespace tolvic {

class IViewBoard {
 public:
  virtual ~IViewBoard() = default;
  virtual CBoardCore& Core() = 0;
  // A move from the server (replay 0) or one being rebuilt (replay 1); 1 applied.
  virtual int ApplyRemoteMove(uint8_t piece, int fromFile, int fromRank, int toFile, int toRank,
                              int replay) = 0;
  // Undoes the last history entry; 0 when there is none or it is not a move of the board.
  virtual int TakeBack() = 0;
  // Nonzero: clicks are ignored.
  virtual void SetInputLock(int locked) = 0;
  virtual int InputLocked() const = 0;
  virtual void Reset() = 0;
  virtual void NewGame() = 0;
};

class CCoreBoard final : public IViewBoard {
 public:
  CBoardCore& Core() override { return m_Core; }
  int ApplyRemoteMove(uint8_t piece, int fromFile, int fromRank, int toFile, int toRank,
                      int replay) override;
  int TakeBack() override;
  void SetInputLock(int locked) override { m_InputLocked = locked; }
  int InputLocked() const override { return m_InputLocked; }
  void Reset() override { m_Core.Reset(); }
  void NewGame() override { m_Core.NewGame(); }

 private:
  CBoardCore m_Core;
  int m_InputLocked = 0;
};

}  // namespace tolvic

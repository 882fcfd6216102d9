/*
 * Puts a board scene through the flag changes and calls that game messages would cause, so a test
 * needs no message queue. StartGame, Undo and RestoreGame leave the board locked, and TimeRule is
 * the step that unlocks it, so it has to follow them before input can work. Moves the scene sends
 * land in one static list shared by all drivers, which each new driver empties.
 */
#include "kv2/client/testing/scene_driver.h"

#include "kv2/client/board_scene.h"
#include "kv2/client/client_state.h"
#include "kv2/client/gui_list_box.h"

namespace kv2::testing {

SceneDriver::SceneDriver(CBoardScene* scene) : m_Scene(scene) {
  SentMoves().clear();
  if (m_Scene != nullptr) m_Scene->m_SendMove = &SceneDriver::RecordMove;
}

SceneDriver::~SceneDriver() {
  // The scene may be gone by now, so the pointer is followed only while it is still the current
  // board scene.
  if (m_Scene != nullptr && GetBoardScene() == m_Scene) m_Scene->m_SendMove = nullptr;
}

std::vector<SentMove>& SceneDriver::SentMoves() {
  static std::vector<SentMove> moves;
  return moves;
}

void SceneDriver::RecordMove(const BoardCell* from, const BoardCell* to) {
  // The lock comes before the null check, so the board waits for TimeRule even when a move is not
  // recorded.
  if (CBoardScene* scene = GetBoardScene()) scene->SetFlag(SCENE_INPUT_LOCKED);
  if (from != nullptr && to != nullptr) SentMoves().push_back({*from, *to});
}

void SceneDriver::StartGame(int ownSide, int firstSide, float gameTime, float stepTime,
                            float limitTime) {
  m_Scene->m_GameTime = gameTime;
  m_Scene->m_StepTime = stepTime;
  m_Scene->m_LimitTime = limitTime;
  m_Scene->StartGame(ownSide, firstSide, true);
  m_Scene->SetFlag(SCENE_INPUT_LOCKED | SCENE_UNDO_PENDING);
  m_Scene->ClearFlag(SCENE_OPTION_NOT_SET);
}

void SceneDriver::TimeRule() {
  if (!IsPlayingSide(m_Scene->m_Board.m_SideToMove)) return;
  m_Scene->ClearFlag(SCENE_INPUT_LOCKED);
  m_Scene->SetFlag(SCENE_HISTORY_PINNED);
  const float* c = m_Scene->m_Board.GetGameState().clocks;
  // Copied out of the board's state first, so the arguments stay fixed if SetTimeRule writes those
  // same clocks. Each triple is rule, red, black.
  const float game[3] = {c[CLOCK_GAME], c[CLOCK_GAME + 1], c[CLOCK_GAME + 2]};
  const float step[3] = {c[CLOCK_STEP], c[CLOCK_STEP + 1], c[CLOCK_STEP + 2]};
  const float limit[3] = {c[CLOCK_LIMIT], c[CLOCK_LIMIT + 1], c[CLOCK_LIMIT + 2]};
  m_Scene->SetTimeRule(game, step, limit);
}

void SceneDriver::MoveNotify(int fromRow, int fromCol, int toRow, int toCol) {
  if (!IsPlayingSide(m_Scene->m_Board.m_SideToMove)) return;
  const BoardCell from{static_cast<int8_t>(fromRow), static_cast<int8_t>(fromCol), 0, 0};
  const BoardCell to{static_cast<int8_t>(toRow), static_cast<int8_t>(toCol), 0, 0};
  // from and to carry squares only, so the mover is looked up on the board before the move is
  // applied. A start square off the board gives side 0.
  const int mover = IsOnBoard(fromRow, fromCol) ? m_Scene->m_Board.Cell(fromRow, fromCol).side : 0;
  if (mover == m_Scene->m_OwnSide) {
    m_Scene->ClearFlag(SCENE_HISTORY_PINNED);
  } else {
    m_Scene->m_Board.GotoMove(-1);
    if (GuiListBox* list = m_Scene->m_HistoryList) {
      list->SetSelectedItem(list->GetNumItems() - 1);
      list->EnsureVisible(list->GetNumItems() - 1);
    }
    m_Scene->SetFlag(SCENE_HISTORY_PINNED);
  }
  m_Scene->ApplyRemoteMove(&from, &to);
}

void SceneDriver::Undo(int keep) {
  m_Scene->UndoMoves(keep);
  m_Scene->SetFlag(SCENE_INPUT_LOCKED);
}

void SceneDriver::RestoreGame(int ownSide, const GameStateRecord& state) {
  m_Scene->m_Board.UpdateClock();
  m_Scene->RestoreGame(ownSide, state);
  m_Scene->SetFlag(SCENE_INPUT_LOCKED);
  const int toMove = m_Scene->m_Board.m_SideToMove;
  // The side is tested first because it is used as an index into m_Result.
  if (IsPlayingSide(toMove) && m_Scene->m_Board.m_Result[toMove] == RESULT_IN_CHECK)
    m_Scene->SetFlag(SCENE_IN_CHECK);
  m_Scene->m_ReadyMarksShown = 1;
  m_Scene->SetFlag(SCENE_HISTORY_PINNED);
}

void SceneDriver::WatcherAfterMessage() {
  m_Scene->SetFlag(SCENE_NOT_PLAYING);
  m_Scene->ClearFlag(SCENE_HISTORY_PINNED);
}

void SceneDriver::EchoAndRelease(int fromRow, int fromCol, int toRow, int toCol) {
  MoveNotify(fromRow, fromCol, toRow, toCol);
  // Has to come second: it unlocks the board and pins the list again, even after an own move whose
  // echo unpinned it.
  TimeRule();
}

}  // namespace kv2::testing

// The game messages of the server: each is decoded whole (a refused one changes nothing and
// is logged once) before its handler touches the table.
#include <cstring>

#include "kv2/client/board_scene.h"
#include "kv2/client/client_logic.h"
#include "kv2/client/client_state.h"
#include "kv2/client/dialog_stack.h"
#include "kv2/client/gui_list_box.h"
#include "kv2/client/log_context.h"
#include "kv2/client/seat_panel.h"
#include "platform/text/gbk.h"

namespace {

// A scene whose board has a side to move: a game started or resumed.
CBoardScene* SceneWithGame() {
  // Null stands both for no scene and for a board without a playing side, so handlers need one
  // test to drop a message that makes sense only during a game.
  CBoardScene* scene = GetBoardScene();
  return scene != nullptr && IsPlayingSide(scene->m_Board.m_SideToMove) ? scene : nullptr;
}

// Msg is deduced from the reader, which ties each reader to its message type. A refused message
// leaves by exception, so the code after a Decode call sees complete data only.
template <typename Msg>
Msg Decode(const void* data, int length, bool (*reader)(CGameMsgBuffer&, Msg&)) {
  return ExtractGameMessage<Msg>(data, length, reader);
}

}  // namespace

// Catching everything here keeps a bad message from throwing into the caller. The watcher step is
// inside the try block, so it is skipped when dispatch throws.
void CClientLogic::OnGameMessage(uint32_t subType, const void* data, int length) {
  try {
    DispatchGameMessage(subType, data, length);
    // A watcher can never play and may always browse the move list.
    if (m_Services != nullptr && m_Services->IsWatcher()) {
      // This runs after the handlers and overrides them: OnTimeRule and OnMoveNotify may pin the
      // history, and for a watcher the pin is taken off again here.
      if (CBoardScene* scene = GetBoardScene()) {
        scene->SetFlag(SCENE_NOT_PLAYING);
        scene->ClearFlag(SCENE_HISTORY_PINNED);
      }
    }
  } catch (...) {
    const int userId = m_Services != nullptr ? m_Services->GetUserId() : 0;
    LogContext("CClientLogic::OnGameMessage", 216, 2, this)
        .Log(GBK_TEXT("现有用户[ %d ]网络命令[ %d ]时异常").c_str(), userId,
             static_cast<int>(subType));
  }
}

void CClientLogic::DispatchGameMessage(uint32_t subType, const void* data, int length) {
  // The scene may be null. Messages are decoded before that is tested, so a malformed one is
  // refused and logged even when there is nothing to show it in.
  CBoardScene* scene = GetBoardScene();
  switch (subType) {
    case MSG_GAME_STATE:
      OnGameStateMsg(Decode(data, length, ReadMsgGameState));
      return;
    case MSG_GAME_READY:
      // The result is dropped; the call is made for its check, which throws if the message is not
      // acceptable.
      Decode(data, length, ReadMsgEmpty);
      if (scene != nullptr) scene->SetFlag(SCENE_OPTION_NOT_SET);
      return;
    case MSG_ASK_GAME_TYPE:
      Decode(data, length, ReadMsgEmpty);
      if (scene != nullptr) scene->ShowAskGameTypeDialog();
      return;
    case MSG_GAME_TYPE_NOTICE: {
      const MsgGameType notice = Decode(data, length, ReadMsgGameType);
      if (scene != nullptr) scene->ShowGameTypeNotice(notice.gameType);
      return;
    }
    case MSG_GAME_START:
      OnGameStartMsg(Decode(data, length, ReadMsgGameStart));
      return;
    case MSG_GAME_OVER:
      OnGameOverMsg(Decode(data, length, ReadMsgGameOver));
      return;
    case MSG_TIME_RULE:
      OnTimeRule(Decode(data, length, ReadMsgTimeRule));
      return;
    case MSG_MOVE_NOTIFY:
      OnMoveNotify(Decode(data, length, ReadMsgMoveNotify));
      return;
    case MSG_REPENT_ASK:
      Decode(data, length, ReadMsgCount);
      if (scene != nullptr) scene->ShowAskRepentDialog();
      return;
    case MSG_REPENT_REFUSED:
      Decode(data, length, ReadMsgEmpty);
      if (scene != nullptr) scene->ShowDisagreeRepentDialog();
      return;
    case MSG_UNDO:
      OnUndoMsg(Decode(data, length, ReadMsgCount));
      return;
    case MSG_DRAW_ASK:
      Decode(data, length, ReadMsgCount);
      if (scene != nullptr) scene->ShowAskDrawDialog();
      return;
    case MSG_DRAW_REFUSED:
      Decode(data, length, ReadMsgEmpty);
      if (scene != nullptr) {
        // The offer is withdrawn before the dialog opens.
        scene->SetDrawOffer(false);
        scene->ShowDisagreeDrawDialog();
      }
      return;
    case MSG_SYSTEM_TEXT: {
      const MsgSystemText text = Decode(data, length, ReadMsgSystemText);
      // Texts of another kind are decoded and then dropped without a log line.
      if (text.kind == 0 && scene != nullptr) scene->AddSystemText(text.text.c_str(), true);
      return;
    }
    // An unknown sub type is ignored silently; it is not treated as an error.
    default:
      return;
  }
}

void CClientLogic::ReadVoices(CBoardScene* scene) {
  if (m_Services == nullptr) return;
  const int chair = m_Services->GetChairId();
  for (int seat = 0; seat < 2; ++seat) {
    SeatUserInfo info;
    std::memset(&info, 0, sizeof info);
    info.size = kSeatUserInfoSize;
    // The id is preset to -1 so that a seat for which GetSeatUser fills in nothing can be
    // recognised. Such a seat is skipped and the scene keeps the voice it had.
    info.userId = -1;
    m_Services->GetSeatUser(seat, &info);
    if (info.userId < 0) continue;
    (seat == chair ? scene->m_VoiceSelf : scene->m_VoiceOpponent) = info.maleVoice;
  }
}

void CClientLogic::OnGameStateMsg(const MsgGameState& msg) {
  CBoardScene* scene = GetBoardScene();
  if (scene == nullptr) return;
  scene->m_Board.UpdateClock();
  scene->m_ResultType = 0;  // a new game on the board: no result of the server yet
  scene->RestoreGame(msg.ownSide, msg.state);
  // The lock goes on after the restore and stays until a later message such as the time rule
  // clears it.
  scene->SetFlag(SCENE_INPUT_LOCKED);
  const int toMove = scene->m_Board.m_SideToMove;
  // The side is checked first because it is used as the index into m_Result.
  if (IsPlayingSide(toMove) && scene->m_Board.m_Result[toMove] == RESULT_IN_CHECK) {
    scene->SetFlag(SCENE_IN_CHECK);
  }
  ReadVoices(scene);
  scene->m_ReadyMarksShown = 1;
  // Without services the client counts as a player, not as a watcher.
  if (m_Services == nullptr || !m_Services->IsWatcher()) scene->SetFlag(SCENE_HISTORY_PINNED);
}

void CClientLogic::OnGameStartMsg(const MsgGameStart& msg) {
  CBoardScene* scene = GetBoardScene();
  if (scene == nullptr) return;
  // A watcher's open dialogs are closed from the top down until the scene itself is on top. A
  // player's dialogs are left open.
  if (m_Services != nullptr && m_Services->IsWatcher()) {
    while (GetTopDialog() != nullptr && GetTopDialog() != scene) CloseDialog(GetTopDialogIndex());
  }
  scene->m_GameTime = msg.gameTime;
  scene->m_StepTime = msg.stepTime;
  scene->m_LimitTime = msg.limitTime;
  ReadVoices(scene);
  if (m_Services != nullptr) {
    // Without an own chair OpponentSeat gives -1 and the panel comes back unoccupied, so the
    // stored opponent name is left as it was.
    const PlayerPanel opponent =
        PanelForSeat(m_Seats, OpponentSeat(m_Services->GetChairId(), m_Services->GetSeatCount()));
    if (opponent.occupied) scene->m_StartOpponentName = opponent.name;
  }
  scene->m_ResultType = 0;
  scene->StartGame(msg.ownSide, msg.firstSide, true);
  // The flags follow StartGame so that they hold whatever it does to the scene. Input opens again
  // in OnTimeRule.
  scene->SetFlag(SCENE_INPUT_LOCKED);
  scene->ClearFlag(SCENE_OPTION_NOT_SET);
  scene->SetFlag(SCENE_UNDO_PENDING);  // no take-back before the first move
}

void CClientLogic::OnGameOverMsg(const MsgGameOver& msg) {
  if (CBoardScene* scene = SceneWithGame()) {
    scene->OnGameOver(msg.resultType, msg.redValue, msg.blackValue);
  }
}

// This is the step that gives the player the board: the start and state handlers lock input, and
// the lock is cleared here. Without a game in progress the message is dropped and the lock stays.
void CClientLogic::OnTimeRule(const MsgTimeRule& msg) {
  CBoardScene* scene = SceneWithGame();
  if (scene == nullptr) return;
  scene->ClearFlag(SCENE_INPUT_LOCKED);
  scene->SetFlag(SCENE_HISTORY_PINNED);
  scene->SetTimeRule(&msg.clocks[CLOCK_GAME], &msg.clocks[CLOCK_STEP], &msg.clocks[CLOCK_LIMIT]);
}

void CClientLogic::OnMoveNotify(const MsgMoveNotify& msg) {
  CBoardScene* scene = SceneWithGame();
  if (scene == nullptr) return;
  if (msg.side == scene->m_OwnSide) {
    scene->ClearFlag(SCENE_HISTORY_PINNED);
  } else {
    // When the move is not the own side's, the player may be looking at an older position, so the
    // board and the list are moved before the new move is applied.
    scene->m_Board.GotoMove(-1);
    if (GuiListBox* list = scene->m_HistoryList) {
      // With 12 entries the last index is 11. An empty list gives -1 and is left unselected.
      const int last = list->GetNumItems() - 1;
      if (last >= 0) {
        list->SetSelectedItem(last);
        list->EnsureVisible(last);
      }
    }
    scene->SetFlag(SCENE_HISTORY_PINNED);
  }
  // Only the squares are taken from the message; the pieces are the board's.
  scene->ApplyRemoteMove(&msg.from, &msg.to);
  // The clocks are set after the move has been applied to the board.
  scene->SetTimeRule(&msg.clocks[CLOCK_GAME], &msg.clocks[CLOCK_STEP], &msg.clocks[CLOCK_LIMIT]);
}

// Unlike the move and clock handlers this takes any scene, so a take-back is also carried out when
// the board has no side to move. Input is locked again afterwards.
void CClientLogic::OnUndoMsg(const MsgCount& msg) {
  CBoardScene* scene = GetBoardScene();
  if (scene == nullptr) return;
  scene->UndoMoves(msg.count);
  scene->SetFlag(SCENE_INPUT_LOCKED);
}

// The end of a game on the board scene: the server's result, the win, lose and draw
// animations with their sounds, the result dialog, and the table closed when the room is
// dissolved or the opponent left.
#include "engines/hge/hge.h"
#include "engines/hge/hge_anim.h"
#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/board_scene.h"
#include "kv2/client/client_state.h"
#include "kv2/client/command_map.h"
#include "kv2/client/command_support.h"
#include "kv2/client/dialog_controls.h"
#include "kv2/client/dialog_stack.h"
#include "kv2/client/scene_sounds.h"
#include "kv2/client/skin_dialog.h"
#include "platform/text/gbk.h"
#include "platform/win/message_box.h"

namespace {

constexpr float kResultDelaySeconds = 1.5f;
constexpr int kCloseGameCommand = 14;

void PlayAnimation(const char* name) {
  hgeResourceManager* resources = GetResourceManager();
  if (hgeAnimation* animation = resources != nullptr ? resources->GetAnimation(name) : nullptr) {
    animation->Play();
  }
}

}  // namespace

bool CBoardScene::IsResultPendingOrShown() {
  if (m_ResultPending || HasFlag(SCENE_ANIM_WIN | SCENE_ANIM_LOSE | SCENE_ANIM_DRAW)) return true;
  for (const char* name : {"dlgGameRedWin", "dlgGameBlackWin", "dlgGameDraw"}) {
    if (FindDialogByName(name) != nullptr) return true;
  }
  return false;
}

void CBoardScene::OnGameOver(int type, int redScore, int blackScore) {
  if (type < 1 || type > 5) return;
  if (type >= 4) {
    CloseDissolvedTable(type);
    return;
  }
  // A repeated result would start a second animation and a second dialog.
  if (IsResultPendingOrShown()) return;
  SetFlag(SCENE_NOT_PLAYING | SCENE_HISTORY_PINNED | SCENE_UNDO_PENDING | SCENE_DRAW_PENDING);
  m_ResultType = type;
  m_RedScore = redScore;
  m_BlackScore = blackScore;
  if (type == 3) {
    PlaySound(SOUND_DRAW);
    SetFlag(SCENE_ANIM_DRAW);
    PlayAnimation("Anim_Draw");
  } else {
    m_ResultPending = true;
    const CallbackPair body = type == 1 ? CallbackPair::Of<&CBoardScene::RedWinTask>(this)
                                        : CallbackPair::Of<&CBoardScene::BlackWinTask>(this);
    // Without its task the result would never be shown: it is shown at once instead.
    if (m_Scheduler.CreateTask(body, nullptr, 0, false, 0) == 0) ShowWinner(type);
  }
  if (CSkinWindow* resign = FindDialogByName("dlgResign")) CloseDialog(resign->GetStackIndex());
}

void CBoardScene::ShowWinner(int winner) {
  m_ResultPending = false;
  const bool won = m_OwnSide == winner;
  PlaySound(won ? SOUND_WIN : SOUND_LOSE);
  SetFlag(won ? SCENE_ANIM_WIN : SCENE_ANIM_LOSE);
  PlayAnimation(won ? "Anim_Win" : "Anim_Lose");
}

int CBoardScene::RedWinTask(CFiberTask* task, int, const char*, int) {
  if (task != nullptr) task->Wait(kResultDelaySeconds);
  ShowWinner(SIDE_RED);
  return 0;
}

int CBoardScene::BlackWinTask(CFiberTask* task, int, const char*, int) {
  if (task != nullptr) task->Wait(kResultDelaySeconds);
  ShowWinner(SIDE_BLACK);
  return 0;
}

void CBoardScene::CloseDissolvedTable(int type) {
  // Once: the box below runs a modal loop, and the table is closing anyway.
  if (m_TableClosing) return;
  PlaySound(SOUND_LOSE);
  HGE* hge = GetHge();
  HWND owner = hge != nullptr ? hge->System_GetState(HGE_HWNDPARENT) : nullptr;
  if (owner == nullptr && hge != nullptr) owner = hge->System_GetState(HGE_HWND);
  ShowSystemCursor();
  if (type == 4 && HasFlag(SCENE_NOT_PLAYING)) return;
  m_TableClosing = true;
  const std::string& text =
      type == 4 ? GBK_TEXT("房间已被管理员解散") : GBK_TEXT("对家已离开，游戏自动解散");
  MessageBoxA(owner, text.c_str(), GBK_TEXT("提示").c_str(), MB_OK);
  DispatchCommand(kCloseGameCommand, GetTopDialog());
}

void CBoardScene::ShowResultDialog(int type, int redScore, int blackScore) {
  if (CSkinWindow* top = GetTopDialog()) top->GetGUI()->SetCursor(nullptr);
  auto* dialog = new CDlgGameResult(type, m_OwnSide);
  dialog->m_OwnName = m_SelfName;
  dialog->m_OpponentName = m_OpponentName.empty() ? m_StartOpponentName : m_OpponentName;
  const bool ownRed = m_OwnSide == SIDE_RED;
  dialog->m_OwnScore = ownRed ? redScore : blackScore;
  dialog->m_OpponentScore = ownRed ? blackScore : redScore;
  CreateDialogControls(dialog, GROUP_RESULT);
  PushDialog(dialog);
}

// The board scene's frame: timed tasks, music, the table buttons, the draw question, the
// clocks, the result hand-over, the move animation, the check and result animations, the
// chat input, the blinking OK of the game-type notice and the move list's highlight.
#include <cstring>
#include <string>

#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/board_scene.h"
#include "kv2/client/client_state.h"
#include "kv2/client/dialog_stack.h"
#include "kv2/client/frame_loop.h"
#include "kv2/client/gfx_edit.h"
#include "kv2/client/gui_list_box.h"
#include "kv2/client/image_button.h"
#include "kv2/client/scene_button_rules.h"

namespace {

constexpr size_t kChatInputBytes = 28;

hgeAnimation* Animation(const char* name) {
  hgeResourceManager* resources = GetResourceManager();
  return resources != nullptr ? resources->GetAnimation(name) : nullptr;
}

void AdvanceAnimation(const char* name, float dt) {
  if (hgeAnimation* animation = Animation(name)) animation->Update(dt);
}

}  // namespace

bool CBoardScene::IsGameRunning() const {
  return IsPlayingSide(m_Board.m_SideToMove) && m_Board.m_Result[0] == 0;
}

void CBoardScene::UpdateTableButtons() {
  hgeGUI* gui = GetGUI();
  const bool hasSideToMove = IsPlayingSide(m_Board.m_SideToMove);
  const TableButtonStates states = TableButtonRules(m_Flags, hasSideToMove, IsGameRunning());
  auto set = [gui](int id, bool visible, bool enabled) {
    if (hgeGUIObject* control = gui->GetCtrl(id)) {
      control->bVisible = visible;
      control->bEnabled = enabled;
    }
  };
  if (hgeGUIObject* start = gui->GetCtrl(2)) start->bVisible = states.startVisible;
  set(3, true, states.repentEnabled);
  set(4, true, states.drawEnabled);
  set(5, true, states.resignEnabled);
  set(6, true, true);
  if (hgeGUIObject* send = gui->GetCtrl(45)) send->bEnabled = states.chatSendEnabled;

  GuiListBox* list = m_HistoryList != nullptr && gui->GetCtrl(m_HistoryList->id) != nullptr
                         ? m_HistoryList
                         : nullptr;
  if (list != nullptr) {
    list->bEnabled = states.listEnabled;
    if (!states.listEnabled) list->SetSelectedItem(list->GetNumItems() - 1);
  }
  const int rows = list != nullptr ? list->GetNumItems() : 0;
  const bool steps = states.stepsApply && rows > 0;
  const bool firstHidden = steps && !list->IsItemVisible(0);
  const bool scrolledDown = steps && list->GetTopItem() > 0;
  const bool lastHidden = steps && !list->IsItemVisible(rows - 1);
  if (hgeGUIObject* b = gui->GetCtrl(38)) b->bEnabled = firstHidden;
  if (hgeGUIObject* b = gui->GetCtrl(39)) b->bEnabled = scrolledDown;
  if (hgeGUIObject* b = gui->GetCtrl(40)) b->bEnabled = lastHidden;
  if (hgeGUIObject* b = gui->GetCtrl(41)) b->bEnabled = lastHidden;
}

void CBoardScene::Update(float mx, float my, float dt) {
  // 1. Timed tasks by the wall clock.
  const double now = m_SceneClock.Now();
  m_Scheduler.Update(static_cast<float>(now - m_LastClockTime));
  m_LastClockTime = now;
  // 2. Music.
  PlayMusic(HasFlag(SCENE_MUSIC_ON));
  // 3. The table buttons.
  UpdateTableButtons();
  // 4. The opponent's draw offer opens the question once.
  if (!HasFlag(SCENE_DRAW_QUESTION) && m_Board.IsDrawOfferPending()) ShowAskDrawDialog();
  // 5. Clocks.
  if (m_Board.m_Result[0] == 0) m_Board.UpdateClock();
  // 6. A result on the board goes to the client logic (which limits the sending), or offline
  // straight to the game's end.
  if (!HasFlag(SCENE_RESULT_HANDLED) && m_Board.m_Result[0] != 0) {
    if (m_SendResultReached != nullptr) {
      m_SendResultReached(&m_Board);
    } else {
      SetFlag(SCENE_RESULT_HANDLED);
      OnGameOver(m_Board.m_Result[0], 0, 0);
    }
  }
  // 7. The move animation and its commit.
  if (HasFlag(SCENE_MOVE_ANIMATING)) {
    m_MoveElapsed += dt;
    if (m_MoveElapsed >= m_Layout.Chess_Move_Time) CommitMove();
  }
  // 8. The check mark.
  if (HasFlag(SCENE_IN_CHECK)) AdvanceAnimation("Anim_BeenChecked", dt);
  // 9. Result animations; when one has run its time the result dialog opens.
  static constexpr struct {
    uint32_t flag;
    const char* name;
  } kResults[] = {{SCENE_ANIM_WIN, "Anim_Win"},
                  {SCENE_ANIM_LOSE, "Anim_Lose"},
                  {SCENE_ANIM_DRAW, "Anim_Draw"}};
  for (const auto& result : kResults) {
    if (!HasFlag(result.flag)) continue;
    m_ResultTimer += dt;
    hgeAnimation* animation = Animation(result.name);
    if (animation != nullptr) animation->Update(dt);
    if (m_ResultTimer >= m_Layout.Result_DisplayTime) {
      ClearFlag(result.flag);
      if (animation != nullptr) animation->Stop();
      m_ResultTimer = 0;
      ShowResultDialog(m_ResultType, m_RedScore, m_BlackScore);
    }
  }
  // 10. The capture ring of the 3D view.
  if (HasFlag(SCENE_BOARD_3D)) AdvanceAnimation("Anim_TakeChess", dt);
  // 11. The chat input: focus on a click, and never more than 28 bytes (a cut may split a
  // two-byte character).
  if (m_ChatInput != nullptr) {
    m_ChatInput->FocusOnClick();
    const std::string text = m_ChatInput->GetText();
    if (text.size() > kChatInputBytes) {
      m_ChatInput->ClearText();
      m_ChatInput->InsertText(text.substr(0, kChatInputBytes).c_str());
    }
  }
  // 12. The OK of the game-type notice blinks every quarter second, unless the mouse is on it.
  CSkinWindow* notice = FindDialogByName("dlgNtfGameType_Quick");
  if (notice == nullptr) notice = FindDialogByName("dlgNtfGameType_Normal");
  if (notice != nullptr) {
    if (auto* ok = dynamic_cast<ImageButton*>(notice->GetGUI()->GetCtrl(25))) {
      if (!ok->rect.TestPoint(mx, my))
        ok->SetPressed(static_cast<long long>(GetSceneTime() * 4) % 2 == 0);
    }
  }
  // 13. The list highlight of the view.
  if (hgeResourceManager* resources = GetResourceManager()) {
    if (hgeSprite* highlight = resources->GetSprite("sprListboxHightlight")) {
      const HTEXTURE texture = resources->GetTexture(
          HasFlag(SCENE_BOARD_3D) ? "txListboxHighlight2" : "txListboxHighlight");
      if (texture != 0) highlight->SetTexture(texture);
    }
  }
}

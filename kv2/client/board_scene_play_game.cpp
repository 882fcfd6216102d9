// The board scene's game operations: a game started or resumed, the time rule, draw offers,
// take-backs, the player panels' texts, the move list and its commands, the arrow keys and
// the sound effects.
#include <algorithm>

#include "engines/hge/hge.h"
#include "engines/hge/hge_keys.h"
#include "engines/hge/hge_resource_manager.h"
#include "kv2/client/board_scene.h"
#include "kv2/client/client_paths.h"
#include "kv2/client/client_state.h"
#include "kv2/client/gfx_edit.h"
#include "kv2/client/gui_list_box.h"
#include "kv2/client/move_notation.h"
#include "kv2/client/scene_sounds.h"

void CBoardScene::SetSelfInfo(const std::string& name, const std::string& grade,
                              const std::string& face, const std::string& scoreText) {
  m_SelfName = name;
  m_SelfGrade = grade;
  m_SelfFace = face;
  m_SelfScoreText = scoreText;
}

void CBoardScene::SetOpponentInfo(const std::string& name, const std::string& grade,
                                  const std::string& face, const std::string& scoreText) {
  m_OpponentName = name;
  m_OpponentGrade = grade;
  m_OpponentFace = face;
  m_OpponentScoreText = scoreText;
}

void CBoardScene::StartGame(int ownSide, int firstSide, bool playSound) {
  LoadSetup();
  m_OwnSide = ownSide;
  m_Board.NewGame(firstSide, m_GameTime, m_StepTime, m_LimitTime);
  if (m_HistoryList != nullptr) m_HistoryList->Clear();
  if (playSound) PlaySound(SOUND_BEGIN);
}

void CBoardScene::RestoreGame(int ownSide, const GameStateRecord& state) {
  m_StepTime = state.clocks[CLOCK_STEP];
  m_LimitTime = state.clocks[CLOCK_LIMIT];
  m_GameTime = state.clocks[CLOCK_GAME];
  m_Board.SetTimeRule(&state.clocks[CLOCK_GAME], &state.clocks[CLOCK_STEP],
                      &state.clocks[CLOCK_LIMIT]);
  LoadSetup();
  m_OwnSide = ownSide;
  m_Board.NewGame(state.firstSide, m_GameTime, m_StepTime, m_LimitTime);
  // The board replays the moves first and keeps only those its rules accept; the list is
  // made from what it kept, so list and board agree whatever the record held.
  m_Board.LoadGameState(state);
  RebuildHistoryList();
}

void CBoardScene::SetTimeRule(const float game[3], const float step[3], const float limit[3]) {
  m_Board.SetTimeRule(game, step, limit);
}

void CBoardScene::SetDrawOffer(bool on) { m_Board.SetDrawAgree(on ? m_Board.m_SideToMove : 0); }

void CBoardScene::UndoMoves(int keep) {
  if (keep < 0) return;
  // A move still animating is one the server counts: it goes to the board first.
  if (HasFlag(SCENE_MOVE_ANIMATING)) CommitMove();
  auto& moves = m_Board.m_GameState.moves;
  while (m_Board.GetMoveCount() > keep) {
    moves.pop_back();
    m_Board.m_SideToMove = m_Board.m_SideToMove == SIDE_RED ? SIDE_BLACK : SIDE_RED;
    m_Board.GotoMove(-1);
    if (m_HistoryList != nullptr && m_HistoryList->GetNumItems() > 0) {
      m_HistoryList->DeleteItem(m_HistoryList->GetNumItems() - 1);
      SelectLastHistoryRow();
    }
  }
  // The model's in-check answer leaves out the side to move, so ask whether its general is
  // attacked.
  if (m_Board.IsGeneralAttacked(m_Board.m_SideToMove)) {
    SetFlag(SCENE_IN_CHECK);
  } else {
    ClearFlag(SCENE_IN_CHECK);
  }
}

void CBoardScene::AddHistoryRow(const std::string& text) {
  if (m_HistoryList == nullptr) return;
  m_HistoryList->AddItem(text.c_str());
  SelectLastHistoryRow();
}

void CBoardScene::SelectLastHistoryRow() {
  if (m_HistoryList == nullptr) return;
  const int last = std::max(0, m_HistoryList->GetNumItems() - 1);
  m_HistoryList->SetSelectedItem(last);
  m_HistoryList->EnsureVisible(last);
}

void CBoardScene::RebuildHistoryList() {
  if (m_HistoryList == nullptr) return;
  m_HistoryList->Clear();
  const auto& moves = m_Board.GetGameState().moves;
  for (size_t i = 0; i < moves.size(); ++i) {
    AddHistoryRow(FormatMoveText(moves[i].from, moves[i].to, static_cast<int>(i) + 1));
  }
  SelectLastHistoryRow();
}

bool CBoardScene::OnListCommand(int id) {
  GuiListBox* list = m_HistoryList;
  switch (id) {
    case 1:
      // A row chosen while a move animates would rewrite the cells the animation reads.
      if (list != nullptr && !HasFlag(SCENE_MOVE_ANIMATING))
        m_Board.GotoMove(list->GetSelectedItem() + 1);
      return true;
    case 38:
      if (list != nullptr) list->SetTopItem(0);
      return true;
    case 39:
      if (list != nullptr) list->SetTopItem(std::max(0, list->GetTopItem() - list->GetPageSize()));
      return true;
    case 40:
      if (list != nullptr) {
        const int last = std::max(0, list->GetNumItems() - 1);
        list->SetTopItem(std::min(last, list->GetTopItem() + list->GetPageSize()));
      }
      return true;
    case 41:
      if (list != nullptr) list->EnsureVisible(std::max(0, list->GetNumItems() - 1));
      return true;
    default:
      return false;
  }
}

bool CBoardScene::OnCommand(int id) { return OnListCommand(id) || OnTableCommand(id); }

bool CBoardScene::KeyClick(int key) {
  if (key >= HGEK_LEFT && key <= HGEK_DOWN) {
    // The list takes the arrows itself while it has the focus, and the chat input keeps them.
    if (m_HistoryList == nullptr || GetGUI()->GetFocus() == m_HistoryList->id) return false;
    if (m_ChatInput != nullptr && m_ChatInput->IsFocused()) return false;
    return m_HistoryList->KeyClick(key, 0);
  }
  return OnTableKey(key);
}

HCHANNEL CBoardScene::PlaySound(int index) {
  HGE* hge = GetHge();
  hgeResourceManager* resources = GetResourceManager();
  if (!HasFlag(SCENE_SOUND_ON) || hge == nullptr || resources == nullptr) return 0;
  const std::string path = SoundFilePath(GetBaseDirectory(), kGameShortName, index);
  if (path.empty()) return 0;
  const HEFFECT effect = resources->GetEffect(path.c_str());
  return effect != 0 ? hge->Effect_Play(effect) : 0;
}

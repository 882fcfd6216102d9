// The board scene's reset and settings, its system lines, and the dialogs the game messages
// open on it.
#include <cstdio>
#include <string>

#include "kv2/client/board_scene.h"
#include "kv2/client/board_settings.h"
#include "kv2/client/dialog_controls.h"
#include "kv2/client/dialog_stack.h"
#include "kv2/client/gui_list_box.h"
#include "kv2/client/gui_text_box.h"
#include "kv2/client/skin_dialog.h"
#include "platform/text/gbk.h"
#include "platform/text/gbk_cut.h"

namespace {

constexpr DWORD kSystemColor = 0xFFFF0000;
constexpr int kLineBytes = 50;
constexpr size_t kFormatBytes = 260;

// The window on top stops drawing its cursor; the frame gives the cursor to the new top.
void TakeCursorFromTop() {
  if (CSkinWindow* top = GetTopDialog()) top->GetGUI()->SetCursor(nullptr);
}

}  // namespace

void CBoardScene::LoadSetup() {
  const bool was3D = HasFlag(SCENE_BOARD_3D);
  m_Board.Reset();
  if (m_HistoryList != nullptr) m_HistoryList->Clear();
  m_Flags = 0;
  m_PendingFrom = nullptr;
  m_PendingTo = nullptr;
  if (ReadSetupSwitch("ENABLESOUND", 0)) SetFlag(SCENE_SOUND_ON);
  if (ReadSetupSwitch("ENABLEMUSIC", 0)) SetFlag(SCENE_MUSIC_ON);
  if (ReadSetupSwitch("ENABLE3DBOARD", 1)) SetFlag(SCENE_BOARD_3D);
  // The file may say another view than the buttons show (a write that failed): the buttons
  // follow the view.
  if (HasFlag(SCENE_BOARD_3D) != was3D && GetGUI()->GetCtrl(3) != nullptr) {
    ReplaceViewButtons(this, HasFlag(SCENE_BOARD_3D));
  }
  SelectBoardRect();
  PlaceChatButtons();
}

void CBoardScene::AddSystemText(const char* text, bool prefixed) {
  if (m_TextBox == nullptr) return;
  const std::string line = prefixed ? GBK_TEXT("[系统]") + (text != nullptr ? text : "")
                                    : std::string(text != nullptr ? text : "");
  const std::string_view cut = platform::text::CutGbk(line, kFormatBytes - 1);
  m_TextBox->AddText(std::string(cut).c_str(), kLineBytes, kSystemColor);
}

void CBoardScene::ShowAskDrawDialog() {
  if (CDlgAskDraw::Instance() != nullptr) return;
  TakeCursorFromTop();
  SetFlag(SCENE_DRAW_QUESTION);
  if (CreateAskDrawDialog("dlgAskDraw", true)) {
    CreateDialogControls(CDlgAskDraw::Instance(), GROUP_ASK_DRAW);
  }
}

void CBoardScene::ShowAskRepentDialog() {
  if (CDlgAskRepent::Instance() != nullptr) return;
  TakeCursorFromTop();
  SetFlag(SCENE_UNDO_QUESTION);
  if (CreateAskRepentDialog("dlgAskRepent", true)) {
    CreateDialogControls(CDlgAskRepent::Instance(), GROUP_ASK_REPENT);
  }
}

void CBoardScene::ShowDisagreeDrawDialog() {
  if (CDlgDisagreeDraw::Instance() != nullptr) return;
  TakeCursorFromTop();
  if (CreateDisagreeDrawDialog("dlgDisagreeDraw", true)) {
    CreateDialogControls(CDlgDisagreeDraw::Instance(), GROUP_DISAGREE_DRAW);
  }
}

void CBoardScene::ShowDisagreeRepentDialog() {
  if (CDlgDisagreeRepent::Instance() != nullptr) return;
  TakeCursorFromTop();
  if (CreateDisagreeRepentDialog("dlgDisagreeRepent", true)) {
    CreateDialogControls(CDlgDisagreeRepent::Instance(), GROUP_DISAGREE_REPENT);
  }
}

void CBoardScene::ShowAskGameTypeDialog() {
  // One question at a time: a repeated question leaves the open one (its clock and the
  // choice made so far) as it is, so each question is answered once.
  if (FindDialogByName("dlgAskGameType") != nullptr) return;
  TakeCursorFromTop();
  auto* dialog = new CDlgAskGameType();
  CreateDialogControls(dialog, GROUP_ASK_GAME_TYPE);
  PushDialog(dialog);
  SetFlag(SCENE_ASKING_GAME_TYPE);
}

void CBoardScene::ShowGameTypeNotice(int gameType) {
  const char* name = gameType == 258 ? "dlgNtfGameType_Quick" : "dlgNtfGameType_Normal";
  const char* other = gameType == 258 ? "dlgNtfGameType_Normal" : "dlgNtfGameType_Quick";
  // One notice at a time: the same one stays; the other kind gives way to the newer news.
  if (FindDialogByName(name) != nullptr) return;
  if (CSkinWindow* old = FindDialogByName(other)) CloseDialog(old->GetStackIndex());
  TakeCursorFromTop();
  auto* dialog = new CSkinDialog(name, true);
  CreateDialogControls(dialog, GROUP_GAME_TYPE_NOTICE);
  PushDialog(dialog);
  SetFlag(SCENE_TYPE_NOTICE);
}

// The record commands: the game record to the viewer, and saved from the result dialog.
#include <string>

#include "engines/hge/hge.h"
#include "kv2/client/board_scene.h"
#include "kv2/client/client_state.h"
#include "kv2/client/command_handlers.h"
#include "kv2/client/command_support.h"
#include "kv2/client/game_services.h"
#include "kv2/client/record_viewer.h"
#include "platform/text/gbk.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/wnd.h"
#include "platform/win/message_box.h"

// Gives the viewer a way to write the record, not a finished file: the lambda passes whatever path
// it is called with to WriteGameRecord. Without a scene nothing opens; without an engine the
// window handle handed over is null.
void CViewHistoryCommand::Invoke(CSkinWindow*) {
  CBoardScene* scene = GetBoardScene();
  if (scene == nullptr) return;
  HGE* hge = GetHge();
  HWND engine = hge != nullptr ? hge->System_GetState(HGE_HWND) : nullptr;
  ViewGameRecord(
      IsPlayingSide(scene->m_Board.m_SideToMove),
      [scene](const char* path) { return scene->WriteGameRecord(path); }, engine,
      GetBaseDirectory());
}

void CSaveResultCommand::Invoke(CSkinWindow* window) {
  // The result window is closed before the file dialog opens, and `window` is not used after this
  // call.
  CloseCommandWindow(window, "CSaveResultCommand::Invoke");
  ShowSystemCursor();
  CBoardScene* scene = GetBoardScene();
  IGameServices* services = GetGameServices();
  HWND owner = services != nullptr ? services->GetGameWindow() : nullptr;
  // The save form: an existing file is only replaced after the user confirmed it.
  CFileDialog dialog(FALSE, "mxq", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     GBK_TEXT("中国象棋 (*.mxq)|*.mxq|All Files (*.*)|*.*||").c_str(),
                     owner != nullptr ? CWnd::FromHandle(owner) : nullptr);
  ShowSystemCursor();
  // Cancelling the dialog or having no scene skips the write but not the reset below.
  if (dialog.DoModal() == IDOK && scene != nullptr) {
    const std::string path = dialog.GetPathName().GetString();
    if (!scene->WriteGameRecord(path.c_str())) {
      const std::string text = GBK_TEXT("保存棋谱到[") + path + GBK_TEXT("]失败");
      MessageBoxA(owner, text.c_str(), GBK_TEXT("保存失败").c_str(), MB_OK);
    }
  }
  // Reached after a save, a failed save and a cancel alike, so the table is made ready whatever
  // became of the file.
  ResetTableAfterResult(GetBoardScene());
}

// The window's buttons, the record dialogs, the replay of a loaded record (dravo-hall) and
// the move-list box.
#include <algorithm>
#include <cstring>

#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "hallclient/Common/Dravo_GameModule/game_messages.h"
#include "hallclient/WndDravoGame/wnd_dravo_game.h"
#include "platform/files/file_api.h"
#include "platform/text/gbk.h"
#include "platform/ui/file_dialog.h"
#include "platform/win/code_page.h"
#include "platform/win/message_queue.h"

namespace {

namespace hc = hallclient;

// A record file dialog: the current directory is restored afterwards. Empty: cancelled.
std::string RecordFileDialog(HWND owner, bool save) {
  char dir[260] = {};
  GetCurrentDirectoryA(sizeof dir, dir);
  const std::string filter = GBK_TEXT("中国象棋纪录文件(*.xq)") + std::string(1, '\0') + "*.xq;" +
                             std::string(1, '\0') + std::string(1, '\0');
  char name[260] = {};
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = name;
  ofn.nMaxFile = sizeof name;
  ofn.lpstrDefExt = "xq";
  // Saving may make a new file (and asks before replacing one); loading needs it to exist.
  ofn.Flags = save ? OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT : OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  const BOOL chosen = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
  SetCurrentDirectoryA(dir);
  return chosen ? std::string(name, strnlen(name, sizeof name)) : std::string();
}

}  // namespace

LRESULT CWndDravoGame::OnButtonCommand(WPARAM wParam, LPARAM) {
  const int id = static_cast<int>(wParam);
  if (!m_pGameModule) return 0;
  const bool hall = m_T.build == hc::Build::Hall;
  const auto& boxes = m_T.boxes;
  auto ask = [&](const hc::wnd::BoxSpec& spec) { return ShowBox(spec, platform::text::Utf8ToGbk(spec.text)); };
  switch (id) {
    case 100:
      m_pGameModule->IAmReady();
      SetButton(100, false);
      if (!hall) break;
      SetButton(104, false);
      SetButton(107, true);
      m_bStudyMode = 0;
      KillTimer(kTimerReplay);
      for (int b : {106, 108, 109, 110, 111, 112}) SetButton(b, false);
      m_RecordNotation.Reset();
      m_pCurNotation = &m_pGameModule->m_Notation;
      ClearMoveList();
      {
        auto lock = m_pGameModule->m_Logic.Lock();
        m_pGameModule->m_Logic.m_CheckFlag = 0;
        m_pGameModule->m_Logic.SetInitialPosition();
      }
      break;
    case 101:
      if (ask(boxes.askDraw)) {
        m_pGameModule->m_DrawRequest.SendMsg_EmptyMsg(nullptr, hc::DRAVO_MSG_DRAW_REQUEST);
        SetButton(101, false);
      }
      break;
    case 102:
      if (ask(boxes.askResign)) {
        m_pGameModule->SendGiveUp();
        SetButton(102, false);
      }
      break;
    case 103:
      if (ask(boxes.askUndo)) {
        m_bUndoAllowed = 0;
        m_pGameModule->m_UndoRequest.SendMsg_EmptyMsg(nullptr, hc::DRAVO_MSG_UNDO_REQUEST);
        SetButton(103, false);
        if (hall) {
          // Our own request is under way: the board takes no clicks until it is answered.
          auto lock = m_pGameModule->m_Logic.Lock();
          m_pGameModule->m_Logic.m_UndoPending = 1;
        }
      }
      break;
    case 104:
      if (!hall) break;
      if (CWnd* parent = GetParent()) ::PostMessageA(parent->m_hWnd, 0x414, 19, 0);
      SetButton(106, true);
      SetButton(107, false);
      for (int b : {108, 109, 110, 111, 112}) SetButton(b, true);
      m_bStudyMode = 1;
      break;
    case 106:
      if (!hall) break;
      SetButton(106, false);
      LoadRecordDlg();
      break;
    case 107:
      SaveRecordDlg();
      break;
    case 108:
      if (hall) ReplayToStart();
      break;
    case 109:
      if (hall) ReplayBack();
      break;
    case 110:
      if (hall) ReplayRun();
      break;
    case 111:
      if (hall) ReplayForward();
      break;
    case 112:
      if (hall) ReplayToEnd();
      break;
    default:
      break;
  }
  return 0;
}

void CWndDravoGame::SaveRecordDlg() {
  const std::string path = RecordFileDialog(m_hWnd, true);
  if (path.empty()) return;  // cancelled: nothing saved
  if (!Dravo_Logic::SaveRecord(path, m_pGameModule->m_Logic.m_MoveList)) {
    ShowBox(m_T.boxes.recordFailed, GBK_TEXT("棋谱保存失败！"));
  }
}

void CWndDravoGame::LoadRecordDlg() {
  const std::string path = RecordFileDialog(m_hWnd, false);
  if (path.empty()) return;
  if (!Dravo_Logic::LoadRecord(path, m_Records)) {
    // The record view opens empty, and the player is told why.
    m_Records.Clear();
    ShowBox(m_T.boxes.recordFailed, GBK_TEXT("棋谱读取失败！"));
  }
  m_ReplayLogic.Reset();
  // The notation of a second record follows the first one's until the list is emptied.
  m_ReplayLogic.ReplayMoves(m_Records, m_Records.GetCount(), &m_RecordNotation);
  m_pCurLogic = &m_ReplayLogic;
  m_nReplayIndex = static_cast<int>(m_Records.GetCount());
  m_pCurNotation = &m_RecordNotation;
  FillMoveList();
  for (int b : {108, 109, 110, 111, 112}) SetButton(b, true);
}

// The replay board rebuilt from the start up to the index, and its row selected.
void CWndDravoGame::ReplayStep() {
  m_ReplayLogic.Reset();
  m_ReplayLogic.ReplayMoves(m_Records, static_cast<uint32_t>(std::max(m_nReplayIndex, 0)), nullptr);
  if (m_ListBox.m_hWnd) m_ListBox.SetCurSel(m_nReplayIndex - 1);
}

void CWndDravoGame::ReplayToStart() {
  // An empty record has no first move to stand on.
  if (m_Records.GetCount() == 0) {
    m_nReplayIndex = 0;
    return;
  }
  m_nReplayIndex = 1;
  ReplayStep();
  XqMoveRecord first{};
  if (m_Records.Get(0, first)) PlayMoveSound(first.fromX, first.fromY, first.toX, first.toY, first.captured);
}

void CWndDravoGame::ReplayBack() {
  if (m_nReplayIndex <= 1) return;
  --m_nReplayIndex;
  ReplayStep();
}

void CWndDravoGame::ReplayForward() {
  if (m_nReplayIndex >= static_cast<int>(m_Records.GetCount())) return;
  ++m_nReplayIndex;
  ReplayStep();
}

void CWndDravoGame::ReplayToEnd() {
  m_nReplayIndex = static_cast<int>(m_Records.GetCount());
  ReplayStep();
}

void CWndDravoGame::ReplayRun() {
  if (m_Records.GetCount() == 0) return;  // nothing to run through: no timer
  SetTimer(kTimerReplay, 1000);
}

void CWndDravoGame::ClearMoveList() {
  if (!m_ListBox.m_hWnd) return;
  while (m_ListBox.GetCount() > 0) m_ListBox.DeleteString(static_cast<UINT>(m_ListBox.GetTopIndex()));
}

void CWndDravoGame::FillMoveList() {
  if (!m_ListBox.m_hWnd || !m_pCurNotation) return;
  m_ListBox.ResetContent();
  std::string line;
  NotationList::Cursor cursor = nullptr;
  // The walk starts at the head (a cursor of none) and ends when the cursor is none again.
  while (m_pCurNotation->GetNext(line, cursor)) {
    const int length = static_cast<int>(line.size());
    char16_t small[64];
    std::u16string big;
    char16_t* buffer = small;
    if (length + 1 > 64) {
      big.resize(static_cast<size_t>(length) + 1);
      buffer = big.data();
    }
    if (MultiByteToWideChar(936, 0, line.c_str(), -1, buffer, length + 1) > 0) m_ListBox.AddString(buffer);
    if (!cursor) break;
  }
  const int rows = m_ListBox.GetCount();
  if (rows > 0) m_ListBox.SetCurSel(rows - 1);
}

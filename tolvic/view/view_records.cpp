// The view's record commands: saving the game, loading a record, and the playback panel.
#include "platform/diag/diag.h"
#include "platform/ui/cfile.h"
#include "platform/ui/file_dialog.h"
#include "tolvic/record/record_file.h"
#include "tolvic/view/game_view.h"
#include "tolvic/view/view_controls.h"

namespace tolvic {

namespace {
constexpr char kRecordFilter[] = "Chiness Chess Files (*.rqm)|*.rqm|All Files (*.*)|*.*||";
// One byte for the own side, then seven for each move.
constexpr uint64_t kLargestRecord = 1 + 7 * kRecordMaxMoves;
}  // namespace

void CGameView::OnSaveRecord() {
  if (m_Board.Core().m_History.empty()) return;
  if (!m_State.online) {
    m_Board.WriteRecord("", 0, 0);
    return;
  }
  // Both players must be seated, since the proposed name is built from the game at the table.
  if (!SeatPlayer(0) || !SeatPlayer(1)) return;
  m_Board.WriteRecord(RecordName().c_str(), 0, 0);
}

void CGameView::OnLoadRecord() {
  // A record would replace the game on the board: never while one is played or watched.
  const int mode = m_Board.Core().m_PlayMode;
  // The test stands here as well as in the button's state, because a WM_COMMAND can arrive while
  // the button is disabled.
  if (m_State.online && (mode == kModePlaying || mode == kModeWatching)) return;
  const std::string folder = RecordReaderFolder();
  // OFN_NOCHANGEDIR keeps the current directory, from which pictures are loaded by relative path.
  CFileDialog dialog(TRUE, "rqm", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR,
                     kRecordFilter, this);
  // Only the pointer is stored, so `folder` must live until DoModal returns.
  dialog.m_ofn.lpstrInitialDir = folder.c_str();
  if (dialog.DoModal() != IDOK) return;
  const std::string path = dialog.GetPathName().Str();
  CFile file;
  if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) {
    DRAVO_WARN("tolvic", "record \"%s\" cannot be read", path.c_str());
    return;
  }
  const uint64_t length = file.GetLength();
  // Two moves make 15 bytes, and 15 % 7 is 1. An empty file gives 0 and is turned away too.
  if (length % 7 != 1) return;  // not a record: nothing happens, nothing is said
  // Checked before the buffer is allocated, so the file's size cannot dictate how much memory is
  // taken.
  if (length > kLargestRecord) {
    DRAVO_WARN("tolvic", "record \"%s\" refused: %llu bytes", path.c_str(),
               static_cast<unsigned long long>(length));
    return;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  if (file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size()) return;
  RecordGame game;
  std::string why;
  if (DecodeRecord(bytes, game, &why) != RecordRead::kRead) {
    DRAVO_WARN("tolvic", "record \"%s\" refused: %s", path.c_str(), why.c_str());
    return;
  }
  CBoardCore& core = m_Board.Core();
  // The board is first touched here, after the whole file has been decoded; a refused file leaves
  // the game as it was.
  core.m_OwnSide = game.ownSide;
  m_Board.Reset();
  core.m_History = game.moves;
  core.m_Board = ReplayRecord(game);
  m_Board.Redraw();
  // With a record of no moves this returns at once and no panel opens.
  OnTogglePlayback();
}

void CGameView::OnTogglePlayback() {
  const CBoardCore& core = m_Board.Core();
  if (core.m_History.empty()) return;
  // An open panel takes the game again; a second window is never made over it.
  if (m_Panel.IsOpen()) {
    m_Panel.SendMessage(WM_COMMAND, CPlaybackPanel::kRefresh);
    return;
  }
  // Disabled while the panel is open; OnPlaybackClosed enables it again, or the failure branch
  // below.
  EnableButton(kPlaybackButton, false);
  m_Panel.SetNewBoard(m_State.newBoard);
  if (!m_Panel.Open(this)) {
    EnableButton(kPlaybackButton, true);
    return;
  }
  m_Panel.RebuildMoveList(core.m_Board, core.m_History, core.m_OwnSide);
}

LRESULT CGameView::OnPlaybackClosed(WPARAM, LPARAM) {
  EnableButton(kPlaybackButton, true);
  return 0;
}

// Hands the panel the main board's game as it stands now.
LRESULT CGameView::OnPlaybackRefresh(WPARAM, LPARAM) {
  const CBoardCore& core = m_Board.Core();
  m_Panel.RebuildMoveList(core.m_Board, core.m_History, core.m_OwnSide);
  return 0;
}

}  // namespace tolvic

// The board's record file: writing the history, and the save offer at the end of a game.
#include "hosts/tolvic/library/registry_int.h"
#include "hosts/tolvic/seam/host_objects.h"
#include "platform/diag/diag.h"
#include "platform/files/file_api.h"
#include "platform/text/gbk.h"
#include "platform/ui/cfile.h"
#include "platform/ui/file_dialog.h"
#include "platform/win/message_box.h"
#include "tolvic/board/board_wnd.h"
#include "tolvic/dialogs/save_record_dlg.h"
#include "tolvic/record/record_file.h"

namespace tolvic {

namespace {
constexpr char kRecordFilter[] = "Chiness Chess Files (*.rqm)|*.rqm|All Files (*.*)|*.*||";
constexpr char kFallbackFolder[] = "Record";
}  // namespace

std::string CBoardWnd::RecordFolder() const {
  const char* dir = m_Host ? m_Host->GetRecordDir() : nullptr;
  if (dir && *dir) return dir;
  DRAVO_WARN("tolvic", "the host names no record folder; records go to \"%s\"", kFallbackFolder);
  ::CreateDirectoryA(kFallbackFolder, nullptr);
  return kFallbackFolder;
}

int CBoardWnd::WriteRecord(const char* name, int autoPath, int) {
  size_t dropped = 0;
  const std::vector<uint8_t> bytes = EncodeRecord(m_Core.m_OwnSide, m_Core.m_History, &dropped);
  if (dropped > 0) {
    DRAVO_WARN("tolvic", "record keeps its first %zu moves; %zu more left out", kRecordMaxMoves,
               dropped);
  }
  const std::string fileName = RecordFileName(name ? name : "");
  const std::string folder = RecordFolder();
  std::string path;
  if (autoPath) {
    path = folder + "\\" + fileName + ".rqm";
  } else {
    // The current directory stays: the client's pictures are found from it.
    CFileDialog dialog(FALSE, "rqm", fileName.c_str(),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, kRecordFilter, this);
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    if (dialog.DoModal() != IDOK) return 0;
    path = dialog.GetPathName().Str();
  }
  if (path.empty()) return 0;
  CFile file;
  CFileException error;
  bool written = false;
  if (file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error)) {
    try {
      file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
      written = true;
    } catch (const CFileException& e) {
      error = e;
    }
    file.Close();
  }
  if (!written) {
    // A record that could not be written is said so, never taken for saved.
    DRAVO_WARN("tolvic", "record \"%s\" not written (error %d)", path.c_str(), error.m_cause);
    ::MessageBoxA(m_hWnd, (path + GBK_TEXT("\n文件无法写入。")).c_str(), nullptr,
                  MB_OK | MB_ICONSTOP);
  }
  return written ? 1 : 0;
}

int CBoardWnd::PromptSaveRecord(const char* recordName) {
  int option = 0;
  if (!RegReadKeyInt("Dravo", nullptr, "SaveOption", &option)) option = 0;
  if (option == 2) return 0;
  if (option != 0) return WriteRecord(recordName, 1, 0);
  CSaveRecordDlg dialog(this);
  if (dialog.DoModal() != 1) return 0;
  // Saved where the player says, and kept in the record folder as well.
  const int chosen = WriteRecord(recordName, 0, 0);
  return WriteRecord(recordName, 1, 0) | chosen;
}

}  // namespace tolvic

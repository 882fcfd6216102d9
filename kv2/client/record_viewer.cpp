/*
 * Passes a game record to the outside viewer, reusing a running one where possible. ViewGameRecord
 * filters rapid presses and prepares the file, then HandRecordToViewer either sends the path to
 * the window found by FindRecordViewer or starts the program. The time of the last accepted press
 * is the only state kept between calls.
 */
#include "kv2/client/record_viewer.h"

#include <cstring>
#include <string>

#include "platform/clock/clock.h"
#include "platform/files/file_api.h"
#include "platform/shell/process_api.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

DWORD g_LastViewHistoryTick = 0;

}  // namespace

BOOL CALLBACK FindPlayerWindowProc(HWND window, LPARAM found) {
  // A window without the property yields null, which differs from the expected value, so the
  // search moves on.
  if (reinterpret_cast<uintptr_t>(GetPropA(window, kRecordViewerProperty)) !=
      kRecordViewerPropertyValue) {
    return TRUE;
  }
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

HWND FindRecordViewer() {
  HWND viewer = nullptr;
  EnumWindows(FindPlayerWindowProc, reinterpret_cast<LPARAM>(&viewer));
  return viewer;
}

bool HandRecordToViewer(const char* path, HWND engineWindow, const char* baseDirectory) {
  char buffer[kRecordPathBytes] = {};
  // Copies at most 259 bytes, so the zeroed buffer keeps its terminator and a longer path is cut.
  if (path != nullptr) std::strncpy(buffer, path, kRecordPathBytes - 1);

  if (HWND viewer = FindRecordViewer()) {
    COPYDATASTRUCT copy{0, kRecordPathBytes, buffer};
    DWORD_PTR answer = 0;
    // Zero means failure or timeout. The call then ends without starting a second viewer.
    if (SendMessageTimeoutA(viewer, WM_COPYDATA, reinterpret_cast<WPARAM>(engineWindow),
                            reinterpret_cast<LPARAM>(&copy), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                            kRecordViewerTimeoutMs, &answer) == 0) {
      return false;
    }
    // If the viewer has a dialog open, that popup is brought forward instead of the window behind
    // it.
    HWND front = GetLastActivePopup(viewer);
    SetForegroundWindow(front);
    SetActiveWindow(front);
    return true;
  }
  const std::string program = std::string(baseDirectory ? baseDirectory : "") +
                              kRecordViewerProgram;
  // Quoted, so that a folder with blanks stays one argument.
  const std::string parameters = buffer[0] != '\0' ? "\"" + std::string(buffer) + "\"" : "";
  HINSTANCE started = ShellExecuteA(nullptr, "Open", program.c_str(), parameters.c_str(),
                                    nullptr, SW_SHOW);
  // ShellExecuteA signals success by a value above 32, not by a real handle.
  return reinterpret_cast<intptr_t>(started) > 32;
}

bool ViewGameRecord(bool gameOnBoard, const std::function<bool(const char* path)>& write,
                    HWND engineWindow, const char* baseDirectory) {
  const DWORD now = GetTickCount();
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 gives
  // 512 ms.
  if (now - g_LastViewHistoryTick < kViewHistoryDebounceMs) return false;
  // Stamped before the file work, so a press that fails below still starts the waiting time.
  g_LastViewHistoryTick = now;

  char path[kRecordPathBytes] = {};
  if (gameOnBoard) {
    char folder[MAX_PATH] = {};
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH) return false;
    // With 0 as the number, Windows picks an unused name and creates the file.
    if (GetTempFileNameA(folder, "MXQ", 0, path) == 0) return false;
    write(path);
  }
  // Without a game the path is still empty, and the viewer is opened with no record.
  HandRecordToViewer(path, engineWindow, baseDirectory);
  return true;
}

void ResetViewHistoryDebounce() { g_LastViewHistoryTick = 0; }

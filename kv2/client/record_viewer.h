// The record viewer, an outside program ("Dravo.exe" in the base directory) that replays
// record files. A running viewer is found by a property of its main window and is handed a
// file with WM_COPYDATA; otherwise the program is started with the file as its argument.
#pragma once

#include <functional>

#include "platform/win/user_types.h"

constexpr const char* kRecordViewerProgram = "Dravo.exe";
constexpr const char* kRecordViewerProperty =
    "{9989C72C-3F57-4120-AD6D-2E098B7F29FC}_ChineseChessPlayer";
constexpr uintptr_t kRecordViewerPropertyValue = 785;
// The path buffer of the hand-over: always this many bytes, zero-padded.
constexpr DWORD kRecordPathBytes = 260;
// How long a running viewer gets to take the hand-over; a hung one is given up on, so the
// game never freezes waiting for it.
constexpr UINT kRecordViewerTimeoutMs = 2000;
// Presses of ViewHistory closer together than this hand the game over once.
constexpr DWORD kViewHistoryDebounceMs = 1500;

// EnumWindows callback: stops at the first window whose viewer property holds 785 and puts
// its handle into the HWND that `found` points to.
BOOL CALLBACK FindPlayerWindowProc(HWND window, LPARAM found);
HWND FindRecordViewer();

// Hands `path` ("" for none) to a running viewer, or starts the viewer with it. False when no
// viewer took it and none could be started.
bool HandRecordToViewer(const char* path, HWND engineWindow, const char* baseDirectory);

// The ViewHistory button: ignored within 1500 ms of the last accepted press; with a game on
// the board `write` puts the record into a new temporary file "MXQ….TMP" (which is left for
// the viewer); then the hand-over. False for an ignored press or when no temporary file
// could be made.
bool ViewGameRecord(bool gameOnBoard, const std::function<bool(const char* path)>& write,
                    HWND engineWindow, const char* baseDirectory);
// Forgets the last accepted press (tests).
void ResetViewHistoryDebounce();

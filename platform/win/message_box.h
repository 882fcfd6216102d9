// Message boxes. A box is modal: while it is open the calling thread runs a message loop
// (serving sends from other threads, timers and posted messages) and the owner is disabled.
//
// What answers a box is the installed responder (platform::testing::MessageBoxScript in tests,
// the live window's box in the live program). With none, the box answers with its default
// button at once and a warning goes to the diagnostics channel: headless runs never hang on a box.
// Every box is recorded (platform::testing::Capture, channel "MessageBox", and the list below).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/user_types.h"
#include "platform/win/win_constants.h"

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
int MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD languageId);
int MessageBoxExW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, WORD languageId);
// A box that answers itself after `timeoutMs` with MB_TIMEDOUT when nobody answered it (the
// hall's and Pellum3's timed boxes). Under virtual time the wait lets time run, in steps of
// 100 ms, as a player who does not answer.
constexpr int MB_TIMEDOUT = 32000;
int MessageBoxTimeoutA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD languageId,
                       DWORD timeoutMs);

namespace platform::win {

struct MessageBoxInfo {
  HWND owner = nullptr;
  std::string text;     // GBK
  std::string caption;  // GBK ("错误" for a null caption, as on the original platform)
  UINT type = 0;
  DWORD threadId = 0;
  uint64_t serial = 0;  // distinct for every box shown
  int answer = 0;       // filled when the box has closed
};

// Called again and again while a box is open, on the box's thread inside its loop; returns
// the answer to close the box, or nothing to keep it open.
using MessageBoxResponder = std::function<std::optional<int>(const MessageBoxInfo&)>;
// Installs a responder; returns the one installed before.
MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder);

// The buttons of a box type and the default answer (MB_DEFBUTTONn, the first when out of range).
std::vector<int> MessageBoxButtons(UINT type);
int MessageBoxDefaultAnswer(UINT type);

// Every box shown since the last clear, with its answer; boxes still open are not listed.
std::vector<MessageBoxInfo> ShownMessageBoxes();
void ClearShownMessageBoxes();

}  // namespace platform::win

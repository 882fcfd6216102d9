// Typed text (UTF-8 from the input method or the keyboard) as character messages.
//
// A window registered with the W calls gets one WM_CHAR per UTF-16 unit. A window of the A
// calls gets a one-byte character as WM_CHAR and a two-byte GBK character as one
// WM_IME_CHAR whose wParam holds lead byte * 256 + trail byte, as an input method delivers it
// (the chat box reads that form); a character GBK cannot hold is dropped.
//
// Letters, digits and the space typed by a key alone are not repeated here: the key's
// WM_KEYDOWN already becomes that WM_CHAR through TranslateMessage in the message loop.
#pragma once

#include <string_view>
#include <vector>

#include "platform/win/win_types.h"

namespace platform::live {

struct CharMessage {
  UINT message;
  WPARAM wParam;
  bool operator==(const CharMessage&) const = default;
};

std::vector<CharMessage> CharMessagesFor(std::string_view utf8, bool unicodeWindow);

// True when `utf8` is the one character TranslateMessage makes from the key just pressed
// (`virtualKey`, with `shift`), so the text is already on its way.
bool TypedByKey(std::string_view utf8, int virtualKey, bool shift);

}  // namespace platform::live

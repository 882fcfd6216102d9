// ZID::BBMessage: the hall's message box. Button set 0x11 (17) shows one button, 0x12 (18)
// two (确定, 取消); the default button is 1 or 2; the answer is 1 for the first button and 2
// for the second. The colour is the box's frame colour (COLORREF) and `seconds` the time the
// hall shows the box for: unanswered by then, it answers its default button itself (0: no
// limit). Both are recorded with the box, which the window service shows (and tests answer)
// like any message box.
#pragma once

#include "platform/win/win_types.h"

namespace ZID {

int BBMessage(const char* gbkText, const char* gbkTitle, DWORD colour, int seconds, int buttons,
              int defaultButton, HWND owner = nullptr);

}  // namespace ZID

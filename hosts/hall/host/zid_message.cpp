/*
 * Shows a one- or two-button message box, with a time limit if asked, and reduces its result to 1
 * or 2.
 */
#include "hosts/hall/host/zid_message.h"

#include <string>

#include "platform/testing/capture.h"
#include "platform/win/message_box.h"

namespace ZID {

int BBMessage(const char* gbkText, const char* gbkTitle, DWORD colour, int seconds, int buttons,
              int defaultButton, HWND owner) {
  // Any set other than 0x12 gets the single OK button.
  const bool two = buttons == 0x12;
  UINT type = two ? MB_OKCANCEL : MB_OK;
  if (two && defaultButton == 2) type |= MB_DEFBUTTON2;
  // Recorded first, because the call below returns only once the box is gone.
  platform::testing::Capture::Record(
      "BBMessage",
      std::to_string(buttons) + " " + std::to_string(defaultButton) + " " + std::to_string(seconds),
      colour);
  // The hall shows the box for `seconds`; nobody answering by then picks the default button.
  const int answer = seconds > 0 ? MessageBoxTimeoutA(owner, gbkText ? gbkText : "", gbkTitle, type, 0,
                                                      static_cast<DWORD>(seconds) * 1000u)
                                 : MessageBoxA(owner, gbkText ? gbkText : "", gbkTitle, type);
  // With one button a timeout answers 1, whatever defaultButton says.
  if (answer == MB_TIMEDOUT) return two ? defaultButton : 1;
  return answer == IDCANCEL ? 2 : 1;
}

}  // namespace ZID

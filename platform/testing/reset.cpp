/*
 * Destroys the calling thread's windows and then clears the state they may have left, in that
 * order so that whatever their handlers post while being destroyed goes too.
 */
#include "platform/testing/reset.h"

#include <vector>

#include "platform/testing/capture.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "platform/win/thread.h"
#include "platform/win/window.h"

namespace platform::testing {

void ResetThisThread(uint64_t startMs) {
  std::vector<HWND> windows;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  for (HWND hwnd : windows) {
    // Destroying one window can take others in the list with it, such as those it owns.
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }
  platform::win::ClearThisThreadQueue();
  platform::win::ResetInputState();
  platform::win::ClearShownMessageBoxes();
  Capture::Clear();
  platform::clock::UseVirtualTime(startMs);
}

}  // namespace platform::testing

#include "hallclient/Common/Dravo_GameModule/window_notifier.h"

#include "platform/win/message_queue.h"

namespace hallclient {

WindowNotifier DefaultNotifier(NotifyKind kind) {
  if (kind == NotifyKind::BlockingSend) {
    // Waits until the window's thread has handled the code (it serves sends in its loops).
    return [](HWND window, UINT message, WPARAM code, LPARAM lParam) {
      SendMessageW(window, message, code, lParam);
    };
  }
  return [](HWND window, UINT message, WPARAM code, LPARAM lParam) {
    PostMessageA(window, message, code, lParam);
  };
}

}  // namespace hallclient

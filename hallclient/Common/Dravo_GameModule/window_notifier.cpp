#include "hallclient/Common/Dravo_GameModule/window_notifier.h"

#if __has_include("platform/win/message_queue.h")
#include "platform/win/message_queue.h"
#define HALLCLIENT_HAS_WINDOW_MESSAGES 1
#else
#define HALLCLIENT_HAS_WINDOW_MESSAGES 0
#endif

namespace hallclient {

bool PlatformDeliversNotifications() { return HALLCLIENT_HAS_WINDOW_MESSAGES != 0; }

WindowNotifier DefaultNotifier(NotifyKind kind) {
#if HALLCLIENT_HAS_WINDOW_MESSAGES
  if (kind == NotifyKind::BlockingSend) {
    return [](HWND window, UINT message, WPARAM code, LPARAM lParam) {
      SendMessageW(window, message, code, lParam);
    };
  }
  return [](HWND window, UINT message, WPARAM code, LPARAM lParam) {
    PostMessageA(window, message, code, lParam);
  };
#else
  (void)kind;
  return [](HWND, UINT, WPARAM, LPARAM) {};
#endif
}

}  // namespace hallclient

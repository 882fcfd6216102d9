#include "hallclient/Common/Dravo_GameModule/window_notifier.h"

// HALLCLIENT_HAS_WINDOW_MESSAGES is set by the build when the platform has window messages.
#if HALLCLIENT_HAS_WINDOW_MESSAGES
#include "platform/win/message_queue.h"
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

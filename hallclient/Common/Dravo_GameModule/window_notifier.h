// How the game module reaches the window: dravo-hall sends its notify message and waits until
// the window has handled it (SendMessageW from the network thread); dravo-pellum posts it
// (PostMessageA). Tests replace the notifier with a recording one.
#pragma once

#include <functional>

#include "hallclient/Common/flavour.h"
#include "platform/win/win_types.h"

namespace hallclient {

using WindowNotifier = std::function<void(HWND window, UINT message, WPARAM code, LPARAM lParam)>;

// The build's own delivery through the platform's window messages.
WindowNotifier DefaultNotifier(NotifyKind kind);

}  // namespace hallclient

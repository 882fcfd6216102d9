// The person's keys as the window messages expect them: SDL key codes to Windows
// virtual-key codes, and which key message a press or release becomes.
#pragma once

#include <SDL_keycode.h>

#include "platform/win/win_types.h"

namespace platform::live {

// The virtual-key code of an SDL key (left and right modifiers both give the plain
// VK_SHIFT / VK_CONTROL / VK_MENU); 0 for a key that has none.
int VirtualKeyFromSdl(SDL_Keycode key);

// WM_KEYDOWN/UP, or WM_SYSKEYDOWN/UP while Alt is held without Ctrl (and for F10 and Alt
// itself), as on the original platform.
UINT KeyMessageFor(int virtualKey, bool down, bool altDown, bool ctrlDown);

}  // namespace platform::live

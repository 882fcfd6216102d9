// Menus: enough to build, walk and trim them (a window's system menu included). Menus are
// not drawn; commands from them come as WM_COMMAND / WM_SYSCOMMAND like any other.
#pragma once

#include "platform/win/user_types.h"
#include "platform/win/win_constants.h"

constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr WPARAM SC_SEPARATOR = 0xF00F;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text);
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
int GetMenuItemCount(HMENU menu);
// The command id at a position: 0 for a separator, 0xFFFFFFFF for a submenu or no item.
UINT GetMenuItemID(HMENU menu, int position);
// A window's system menu (restore, move, size, minimise, maximise, separator, close), made on
// first use; `revert` puts the standard items back and returns NULL.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);

namespace platform::win {
// The system menu of a window being destroyed goes with it.
void ForgetSystemMenu(HWND hwnd);
}  // namespace platform::win

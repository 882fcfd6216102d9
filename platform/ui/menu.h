// CMenu: the class library's menu object over the window service's menus (a window's system
// menu included: GetSystemMenu).
#pragma once

#include "platform/ui/ui_types.h"
#include "platform/win/menu.h"

class CMenu {
 public:
  HMENU m_hMenu = nullptr;
  operator HMENU() const { return m_hMenu; }  // NOLINT
  // A wrapper of a menu no object owns (kept for the process).
  static CMenu* FromHandle(HMENU menu);
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL DestroyMenu();
  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr);
  int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
  // 0 for a separator, 0xFFFFFFFF for a submenu or a position out of range.
  UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
  BOOL RemoveMenu(UINT item, UINT flags) { return ::RemoveMenu(m_hMenu, item, flags); }
  BOOL DeleteMenu(UINT item, UINT flags) { return ::DeleteMenu(m_hMenu, item, flags); }
};

/*
 * Passes menu calls on to the global menu functions, and gives handles that no CMenu holds, such
 * as a system menu, a shared wrapper that callers must not delete.
 */
#include "platform/ui/menu.h"

#include <mutex>
#include <unordered_map>

#include "platform/ui/wnd.h"

CMenu* CMenu::FromHandle(HMENU menu) {
  if (!menu) return nullptr;
  static std::mutex lock;
  // Allocated once and never freed, so wrapper pointers stay valid through static destruction.
  static auto* map = new std::unordered_map<HMENU, CMenu*>;
  std::lock_guard<std::mutex> guard(lock);
  CMenu*& slot = (*map)[menu];
  if (!slot) {
    slot = new CMenu;
    slot->m_hMenu = menu;
  }
  return slot;
}

BOOL CMenu::CreateMenu() {
  // Refusing a second create keeps the held handle from being overwritten and lost.
  if (m_hMenu) return FALSE;
  m_hMenu = ::CreateMenu();
  return m_hMenu != nullptr;
}

BOOL CMenu::CreatePopupMenu() {
  if (m_hMenu) return FALSE;
  m_hMenu = ::CreatePopupMenu();
  return m_hMenu != nullptr;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  BOOL ok = ::DestroyMenu(m_hMenu);
  m_hMenu = nullptr;
  return ok;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCSTR text) {
  return ::AppendMenuA(m_hMenu, flags, id, text);
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const {
  return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert));
}

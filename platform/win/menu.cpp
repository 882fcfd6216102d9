/*
 * Keeps menus as in-memory item lists behind handle values, with one lock over all menus and the
 * window-to-system-menu map. Calls find a list by handle and read or change it under that lock.
 * The lock is not recursive, so code that goes on to DestroyMenu first takes what it needs and
 * lets go. A popup item stores its submenu's handle as its id, which is how destruction reaches
 * nested menus.
 */
#include "platform/win/menu.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/gbk.h"
#include "platform/win/last_error.h"
#include "platform/win/window.h"

namespace {

struct Item {
  UINT flags;
  UINT_PTR id;  // the submenu handle for MF_POPUP
  std::string text;
};

struct Menus {
  std::mutex m;
  std::unordered_map<uintptr_t, std::vector<Item>> menus;
  std::unordered_map<HWND, HMENU> systemMenus;
  uintptr_t next = 0x20010;
};

Menus& M() {
  static Menus* menus = new Menus;
  return *menus;
}

// The pointer leads into the map, so it may be used only while the lock is held.
std::vector<Item>* FindLocked(HMENU menu) {
  auto it = M().menus.find(reinterpret_cast<uintptr_t>(menu));
  return it == M().menus.end() ? nullptr : &it->second;
}

// Values rise by 2 from 0x20010 and are not reused, so a destroyed menu's handle finds nothing.
HMENU NewLocked(std::vector<Item> items) {
  const uintptr_t value = M().next;
  M().next += 2;
  M().menus.emplace(value, std::move(items));
  return reinterpret_cast<HMENU>(value);
}

std::vector<Item> StandardSystemItems() {
  return {{MF_STRING, SC_RESTORE, "Restore"},   {MF_STRING, SC_MOVE, "Move"},
          {MF_STRING, SC_SIZE, "Size"},         {MF_STRING, SC_MINIMIZE, "Minimize"},
          {MF_STRING, SC_MAXIMIZE, "Maximize"}, {MF_SEPARATOR, 0, ""},
          {MF_STRING, SC_CLOSE, "Close"}};
}

// Index of the item `position` names (by position or by command), or -1.
int IndexLocked(const std::vector<Item>& items, UINT position, UINT flags) {
  // As a position the number is an index: the seven standard items accept 0 to 6.
  if (flags & MF_BYPOSITION) return position < items.size() ? static_cast<int>(position) : -1;
  for (size_t i = 0; i < items.size(); ++i) {
    // Popups and separators cannot match a command, since a popup's id is a handle and a
    // separator's names no command.
    if (!(items[i].flags & MF_POPUP) && !(items[i].flags & MF_SEPARATOR) && items[i].id == position)
      return static_cast<int>(i);
  }
  return -1;
}

BOOL Remove(HMENU menu, UINT position, UINT flags, bool destroySubmenu) {
  HMENU submenu = nullptr;
  {
    std::lock_guard lock(M().m);
    auto* items = FindLocked(menu);
    const int index = items != nullptr ? IndexLocked(*items, position, flags) : -1;
    if (index < 0) {
      // An unknown menu and a missing item set different error codes.
      SetLastError(items == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    if ((*items)[static_cast<size_t>(index)].flags & MF_POPUP)
      submenu = reinterpret_cast<HMENU>((*items)[static_cast<size_t>(index)].id);
    items->erase(items->begin() + index);
  }
  // Runs after the block above has released the lock, which DestroyMenu takes itself; RemoveMenu
  // leaves the submenu alive.
  if (destroySubmenu && submenu != nullptr) DestroyMenu(submenu);
  return TRUE;
}

}  // namespace

HMENU CreateMenu() {
  std::lock_guard lock(M().m);
  return NewLocked({});
}

HMENU CreatePopupMenu() { return CreateMenu(); }

BOOL DestroyMenu(HMENU menu) {
  std::vector<Item> items;
  {
    std::lock_guard lock(M().m);
    auto it = M().menus.find(reinterpret_cast<uintptr_t>(menu));
    if (it == M().menus.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    // The menu leaves the map before its submenus are destroyed, so the recursion can take the
    // lock, and a menu that contains itself ends at the failed lookup.
    items = std::move(it->second);
    M().menus.erase(it);
  }
  for (const Item& item : items) {
    if (item.flags & MF_POPUP) DestroyMenu(reinterpret_cast<HMENU>(item.id));
  }
  return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
  std::lock_guard lock(M().m);
  auto* items = FindLocked(menu);
  if (items == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The item keeps its own copy of the text; separators and null text are stored as empty.
  items->push_back({flags, idOrPopup, text != nullptr && !(flags & MF_SEPARATOR) ? text : ""});
  return TRUE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
  const std::string gbk =
      text != nullptr && !(flags & MF_SEPARATOR) ? platform::text::Utf16ToGbk(text) : "";
  // Text is stored as GBK whichever variant adds it; the locking is left to AppendMenuA.
  return AppendMenuA(menu, flags, idOrPopup, gbk.c_str());
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  return Remove(menu, position, flags, false);
}
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  return Remove(menu, position, flags, true);
}

int GetMenuItemCount(HMENU menu) {
  std::lock_guard lock(M().m);
  auto* items = FindLocked(menu);
  if (items == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  return static_cast<int>(items->size());
}

UINT GetMenuItemID(HMENU menu, int position) {
  std::lock_guard lock(M().m);
  auto* items = FindLocked(menu);
  // A bad menu or position gives the same 0xFFFFFFFF as a popup and sets no error code, while a
  // separator gives 0.
  if (items == nullptr || position < 0 || static_cast<size_t>(position) >= items->size())
    return 0xFFFFFFFF;
  const Item& item = (*items)[static_cast<size_t>(position)];
  if (item.flags & MF_POPUP) return 0xFFFFFFFF;
  if (item.flags & MF_SEPARATOR) return 0;
  return static_cast<UINT>(item.id);
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  std::lock_guard lock(M().m);
  auto it = M().systemMenus.find(hwnd);
  if (revert) {
    if (it != M().systemMenus.end()) {
      // The items are replaced in place, so a handle the program already holds stays valid.
      if (auto* items = FindLocked(it->second)) *items = StandardSystemItems();
    }
    return nullptr;
  }
  // The program may have destroyed the remembered menu itself; then a fresh one is made and
  // recorded.
  if (it != M().systemMenus.end() && FindLocked(it->second) != nullptr) return it->second;
  HMENU menu = NewLocked(StandardSystemItems());
  M().systemMenus[hwnd] = menu;
  return menu;
}

namespace platform::win {

void ForgetSystemMenu(HWND hwnd) {
  HMENU menu = nullptr;
  {
    std::lock_guard lock(M().m);
    auto it = M().systemMenus.find(hwnd);
    if (it == M().systemMenus.end()) return;
    menu = it->second;
    M().systemMenus.erase(it);
  }
  // Called once the lock is released, as DestroyMenu takes it again; a menu already destroyed is
  // just not found.
  DestroyMenu(menu);
}

}  // namespace platform::win

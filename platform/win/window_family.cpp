// The family walk: parents, owners, children, siblings, enumeration.
#include <algorithm>

#include "platform/diag/diag.h"
#include "platform/text/name_case.h"
#include "platform/win/last_error.h"
#include "platform/win/window.h"
#include "platform/win/window_internal.h"

using namespace platform::win;

// Family.
HWND GetParent(HWND hwnd) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  if (w == nullptr) return nullptr;
  // An owned window without WS_POPUP reports no parent here although the field is set; GetWindow
  // with GW_OWNER does return it.
  if (w->IsChild() || (w->style & WS_POPUP)) return w->parent;
  return nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(child);
  // A null new parent is valid and makes the window top-level; only a handle that is not in the
  // table is an error.
  Window* p = newParent != nullptr ? FindLocked(newParent) : nullptr;
  if (w == nullptr || (newParent != nullptr && p == nullptr)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  const HWND old = w->parent;
  // Unlinking comes before the style changes, because WS_CHILD tells which list holds the window
  // now.
  if (w->IsChild()) {
    if (Window* oldParent = FindLocked(old)) RemoveFromList(oldParent->children, child);
  } else {
    RemoveFromList(Windows().topLevel, child);
  }
  w->parent = newParent;
  if (p != nullptr) {
    // The style bit and the list must change together: the other walks use WS_CHILD to decide
    // whether the window is in a child list or in topLevel.
    w->style |= WS_CHILD;
    w->style &= ~WS_POPUP;
    p->children.push_back(child);
  } else {
    w->style &= ~WS_CHILD;
    Windows().topLevel.insert(Windows().topLevel.begin(), child);
  }
  // The desktop stands in for a missing old parent, so null is returned only on failure.
  return old != nullptr ? old : DesktopHandle();
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  if (w == nullptr) return nullptr;
  switch (flags) {
    case GA_PARENT:
      return w->IsChild() ? w->parent : DesktopHandle();
    // Follows child links only, while GA_ROOTOWNER also follows owners. For a button in a popup
    // owned by a main window, GA_ROOT gives the popup and GA_ROOTOWNER the main window.
    case GA_ROOT:
      while (w->IsChild() && FindLocked(w->parent) != nullptr) w = FindLocked(w->parent);
      return w->handle;
    case GA_ROOTOWNER:
      while (w->parent != nullptr && FindLocked(w->parent) != nullptr) w = FindLocked(w->parent);
      return w->handle;
    default:
      DRAVO_FIXME("win", flags, "GetAncestor: flag %u is not built", flags);
      return nullptr;
  }
}

// True at any depth, but not for the window itself, nor for a popup that is merely owned. Null
// handles give FALSE, so DestroyWindow can pass the result of GetFocus unchecked.
BOOL IsChild(HWND parent, HWND hwnd) {
  if (parent == nullptr || hwnd == nullptr) return FALSE;
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  while (w != nullptr && w->IsChild()) {
    if (w->parent == parent) return TRUE;
    w = FindLocked(w->parent);
  }
  return FALSE;
}

HWND GetWindow(HWND hwnd, UINT command) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Child and owner are answered from the window itself; the remaining commands need its place
  // among its siblings.
  if (command == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  // A child's parent field is not an owner, so a child reports none.
  if (command == GW_OWNER) return w->IsChild() ? nullptr : w->parent;
  std::vector<HWND>* siblings = &Windows().topLevel;
  if (w->IsChild()) {
    Window* parent = FindLocked(w->parent);
    if (parent == nullptr) return nullptr;
    siblings = &parent->children;
  }
  auto it = std::find(siblings->begin(), siblings->end(), hwnd);
  if (it == siblings->end()) return nullptr;
  switch (command) {
    case GW_HWNDFIRST:
      return siblings->front();
    case GW_HWNDLAST:
      return siblings->back();
    case GW_HWNDNEXT:
      // The ends of the list give null and do not wrap round.
      return it + 1 == siblings->end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
      return it == siblings->begin() ? nullptr : *(it - 1);
    default:
      DRAVO_FIXME("win", command, "GetWindow: command %u is not built", command);
      return nullptr;
  }
}

HWND GetDlgItem(HWND dialog, int id) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(dialog);
  if (w == nullptr) return nullptr;
  // Searches direct children only and returns the first match in list order. The pointer-wide id
  // is compared as an int.
  for (HWND child : w->children) {
    Window* c = FindLocked(child);
    if (c != nullptr && static_cast<int>(c->id) == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  return w != nullptr && w->IsChild() ? static_cast<int>(w->id) : 0;
}

// Lists each child right before its own descendants: with children B and D, and C inside B, the
// order is B, C, D. ChildrenOf takes the table lock, so the caller must not hold it.
static void CollectDescendants(HWND hwnd, std::vector<HWND>& out) {
  for (HWND child : ChildrenOf(hwnd)) {
    out.push_back(child);
    CollectDescendants(child, out);
  }
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (proc == nullptr) return FALSE;
  std::vector<HWND> all;
  // With no parent given, the top-level windows are enumerated instead.
  if (parent == nullptr) {
    EnumWindows(proc, lParam);
    return TRUE;
  }
  CollectDescendants(parent, all);
  for (HWND hwnd : all) {
    // The callback runs without the lock and may destroy windows, so each handle in the list is
    // checked again first. Stopping early still returns TRUE, unlike in EnumWindows.
    if (IsWindow(hwnd) && !proc(hwnd, lParam)) break;
  }
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  if (proc == nullptr) return FALSE;
  std::vector<HWND> tops;
  {
    std::lock_guard lock(Windows().m);
    // Works on a copy, because the callback may create or destroy windows and so change topLevel.
    // Windows created meanwhile are not visited.
    tops = Windows().topLevel;
  }
  for (HWND hwnd : tops) {
    if (IsWindow(hwnd) && !proc(hwnd, lParam)) return FALSE;
  }
  return TRUE;
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
  if (proc == nullptr) return FALSE;
  std::vector<HWND> tops;
  {
    std::lock_guard lock(Windows().m);
    for (HWND hwnd : Windows().topLevel) {
      // The thread is tested while the list is built, under the lock; the callbacks run only after
      // it is released.
      if (Window* w = FindLocked(hwnd); w != nullptr && w->threadId == threadId)
        tops.push_back(hwnd);
    }
  }
  for (HWND hwnd : tops) {
    if (IsWindow(hwnd) && !proc(hwnd, lParam)) return FALSE;
  }
  return TRUE;
}

// A null argument matches anything. The class is compared by atom or without regard to case, the
// text exactly, and the first match from the front of the top-level list is returned.
HWND FindWindowA(LPCSTR className, LPCSTR windowName) {
  std::lock_guard lock(Windows().m);
  for (HWND hwnd : Windows().topLevel) {
    Window* w = FindLocked(hwnd);
    if (w == nullptr) continue;
    if (className != nullptr &&
        !(IsAtom(className) ? w->cls->atom == reinterpret_cast<uintptr_t>(className)
                            : platform::text::SameNameIgnoringCase(w->cls->name, className)))
      continue;
    if (windowName != nullptr && w->text != windowName) continue;
    return hwnd;
  }
  return nullptr;
}

HWND GetDesktopWindow() { return DesktopHandle(); }

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  WindowInfo info;
  if (!GetWindowInfo(hwnd, info)) return 0;
  // Each window reports process id 1. For an unknown handle the function returns 0 and leaves
  // *processId untouched.
  if (processId != nullptr) *processId = 1;
  return info.threadId;
}

// The window table (internal to the window service).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/win/user_types.h"

namespace platform::win {

struct WindowClass {
  std::string name;  // GBK, compared ignoring ASCII case
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int classExtra = 0;
  int windowExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  bool unicode = false;
};

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> cls;
  DWORD threadId = 0;
  HWND parent = nullptr;  // the parent of a child, the owner of a popup or overlapped window
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  HINSTANCE instance = nullptr;
  WNDPROC proc = nullptr;
  bool unicode = false;
  RECT rect{};  // a child's in its parent's client coordinates, others' on the screen
  RECT restoreRect{};
  std::string text;  // GBK
  std::vector<std::pair<std::string, HANDLE>> props;
  std::vector<unsigned char> extra;
  std::vector<HWND> children;  // z-order, top first (creation order)
  bool hasInvalid = false;
  bool eraseBackground = false;
  RECT invalid{};
  bool destroying = false;
  HWND lastActivePopup = nullptr;
  bool flashed = false;

  bool IsChild() const;
};

struct WindowTable {
  std::mutex m;
  std::unordered_map<uintptr_t, std::shared_ptr<Window>> windows;
  std::vector<HWND> topLevel;  // z-order, top first
  uintptr_t nextHandle = 0x10010;
};

WindowTable& Windows();
// Under Windows().m.
Window* FindLocked(HWND hwnd);
// The window and all its ancestors are visible. Under Windows().m.
bool VisibleLocked(const Window* w);
// Screen position of the window's client origin. Under Windows().m.
POINT ClientOriginLocked(const Window& w);

// Copy of what a caller needs outside the lock.
struct WindowInfo {
  DWORD threadId = 0;
  WNDPROC proc = nullptr;
  bool unicode = false;
};
bool GetWindowInfo(HWND hwnd, WindowInfo& info);

// A window of `threadId` that needs painting, matching the filter (null: any).
HWND FindWindowToPaint(DWORD threadId, HWND filter);

HWND DesktopHandle();

// Class and property names ignore letter case (platform/text/name_case.h); a class name may
// be an atom (below 0x10000).
bool IsAtom(const void* name);
void RemoveFromList(std::vector<HWND>& list, HWND hwnd);
std::vector<HWND> ChildrenOf(HWND hwnd);

// A thread ended: its windows leave the table without messages (its procedures can no
// longer run).
void ForgetThreadWindows(DWORD threadId);

}  // namespace platform::win

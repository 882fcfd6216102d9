// The window table, classes, creation and destruction.
#include "platform/win/window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/diag/diag.h"
#include "platform/text/gbk.h"
#include "platform/text/name_case.h"
#include "platform/win/last_error.h"
#include "platform/win/menu.h"
#include "platform/win/message_queue.h"
#include "platform/win/queue_internal.h"
#include "platform/win/thread.h"
#include "platform/win/window_internal.h"

namespace platform::win {
namespace {

// Keeps the process-wide table of window classes and drives a window from creation to removal. The
// register calls turn their structures into one shared class form, and creation finds that class,
// enters the window in the table and then sends it the creation messages. Destruction marks the
// tree, takes focus and capture away, sends the destroy messages and erases the entries last.
// Table locks are released before messages are sent, because a window procedure can call back into
// these functions. Functions ending in Locked expect the caller to hold the window table's mutex.
struct ClassTable {
  std::mutex m;
  std::vector<std::shared_ptr<WindowClass>> classes;
  ATOM nextAtom = 0xC000;
};

// The table is allocated once and not deleted, so it can still be used while static objects are
// being destroyed at exit.
ClassTable& Classes() {
  static ClassTable* table = new ClassTable;
  return *table;
}

}  // namespace

// A class name argument can be an atom in place of a pointer: values below 0x10000 are atoms. Null
// therefore counts as atom 0, which is below the first atom handed out, 0xC000.
bool IsAtom(const void* name) { return reinterpret_cast<uintptr_t>(name) < 0x10000; }

namespace {

// Compares by atom or by name without regard to case; text is ignored for an atom. The returned
// shared_ptr keeps the class alive after the lock is released, even if it is unregistered
// meanwhile.
std::shared_ptr<WindowClass> FindClass(const void* name, const std::string& text) {
  std::lock_guard lock(Classes().m);
  for (auto& c : Classes().classes) {
    if (IsAtom(name) ? c->atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name))
                     : platform::text::SameNameIgnoringCase(c->name, text))
      return c;
  }
  return nullptr;
}

ATOM AddClass(std::shared_ptr<WindowClass> cls) {
  // A class named by null or by an atom arrives with an empty name and is refused here, so each
  // stored class has a real name and a procedure.
  if (cls->name.empty() || cls->proc == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The duplicate check and the insertion share one lock, so two threads cannot both add the same
  // name.
  std::lock_guard lock(Classes().m);
  for (auto& c : Classes().classes) {
    if (platform::text::SameNameIgnoringCase(c->name, cls->name)) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }
  cls->atom = Classes().nextAtom++;
  Classes().classes.push_back(cls);
  return cls->atom;
}

std::string ClassNameText(LPCSTR name) { return IsAtom(name) ? std::string() : std::string(name); }
// Wide names become GBK, the one form the table stores, so "Foo" registered through the A call
// collides with "Foo" from the W call.
std::string ClassNameText(LPCWSTR name) {
  return IsAtom(name) ? std::string() : platform::text::Utf16ToGbk(name);
}

// One template serves the four register structures, which share these field names. The menu name
// is not kept, and GetClassInfoA reports it as null.
template <typename WC>
std::shared_ptr<WindowClass> MakeClass(const WC& wc, bool unicode) {
  auto cls = std::make_shared<WindowClass>();
  cls->name = wc.lpszClassName == nullptr ? std::string() : ClassNameText(wc.lpszClassName);
  cls->style = wc.style;
  cls->proc = wc.lpfnWndProc;
  cls->classExtra = std::max(0, wc.cbClsExtra);
  // Bounds the slot bytes each window of the class will allocate: -1 becomes 0 and 5000 becomes
  // 4096.
  cls->windowExtra = std::clamp(wc.cbWndExtra, 0, 4096);
  cls->instance = wc.hInstance;
  cls->icon = wc.hIcon;
  cls->cursor = wc.hCursor;
  cls->background = wc.hbrBackground;
  cls->unicode = unicode;
  return cls;
}

// The desktop has a handle but no entry in the window table, so IsWindow tests for it separately
// and FindLocked does not find it.
HWND g_desktop = reinterpret_cast<HWND>(0x10000);

}  // namespace

// Takes no lock; the caller must hold the one that guards the list.
void RemoveFromList(std::vector<HWND>& list, HWND hwnd) { std::erase(list, hwnd); }

// Returns a copy, so callers can send messages or free children while walking it. It locks the
// table itself, so call it without that lock.
std::vector<HWND> ChildrenOf(HWND hwnd) {
  std::lock_guard lock(Windows().m);
  Window* w = FindLocked(hwnd);
  return w ? w->children : std::vector<HWND>{};
}

namespace {

// Popups and overlapped windows owned by `hwnd`.
std::vector<HWND> OwnedBy(HWND hwnd) {
  std::vector<HWND> owned;
  std::lock_guard lock(Windows().m);
  for (HWND top : Windows().topLevel) {
    Window* w = FindLocked(top);
    // For a top-level window, parent means the owner. Windows already being destroyed are left to
    // the call that is destroying them.
    if (w != nullptr && w->parent == hwnd && !w->destroying) owned.push_back(top);
  }
  return owned;
}

// The child list is read after the window's own handler returns, so children that handler
// destroyed or moved away are not visited.
void SendDestroyTree(HWND hwnd) {
  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  for (HWND child : ChildrenOf(hwnd)) SendDestroyTree(child);
}

// Works from the leaves up, so a window's children have left the table before its own WM_NCDESTROY
// is sent. It expects MarkDestroying to have run on the tree.
void FreeTree(HWND hwnd) {
  for (HWND child : ChildrenOf(hwnd)) FreeTree(child);
  DWORD thread = 0;
  {
    std::lock_guard lock(Windows().m);
    if (Window* w = FindLocked(hwnd)) thread = w->threadId;
  }
  // Queued messages go before the handle is erased; the thread id had to be read while the entry
  // still existed.
  PurgeWindowFromQueue(thread, hwnd);
  SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
  ForgetSystemMenu(hwnd);
  // Declared before the lock so that it is destroyed after it: if this is the last reference, the
  // Window is freed with the mutex already released.
  std::shared_ptr<Window> gone;
  std::lock_guard lock(Windows().m);
  WindowTable& t = Windows();
  auto it = t.windows.find(reinterpret_cast<uintptr_t>(hwnd));
  if (it == t.windows.end()) return;
  gone = it->second;
  // Only a WS_CHILD window stands in its parent's child list; an owned popup also has a parent but
  // is listed in topLevel.
  if (Window* parent = gone->IsChild() ? FindLocked(gone->parent) : nullptr)
    RemoveFromList(parent->children, hwnd);
  RemoveFromList(t.topLevel, hwnd);
  t.windows.erase(it);
}

// Flags the whole subtree under one lock with an explicit stack. The flag makes a nested
// DestroyWindow return at once and makes CreateCore refuse new windows under a dying parent.
void MarkDestroying(HWND hwnd) {
  std::lock_guard lock(Windows().m);
  std::vector<HWND> stack{hwnd};
  while (!stack.empty()) {
    Window* w = FindLocked(stack.back());
    stack.pop_back();
    if (w == nullptr) continue;
    w->destroying = true;
    stack.insert(stack.end(), w->children.begin(), w->children.end());
  }
}

// Extended styles the window service honours, or that only shape a frame it does not draw.
constexpr DWORD kBuiltExStyles = WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_DLGMODALFRAME |
                                 WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_APPWINDOW;

// CS and Str choose the character set of the creation record and must match the class's procedure;
// the two CreateWindowEx functions see to that. Returns null on failure, and also when a handler
// destroys the window during creation.
template <typename CS, typename Str>
HWND CreateCore(DWORD exStyle, const void* classKey, const std::string& className,
                const std::string& title, DWORD style, int x, int y, int width, int height,
                HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  auto cls = FindClass(classKey, className);
  if (!cls) {
    DRAVO_FIXME("win", className, "CreateWindowEx: no window class \"%s\"", className.c_str());
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  DRAVO_FIXME_BITS("win", style & (WS_HSCROLL | WS_VSCROLL),
                   "CreateWindowEx: scroll bars (style 0x%X) are not built");
  DRAVO_FIXME_BITS("win", exStyle & ~kBuiltExStyles,
                   "CreateWindowEx: extended style 0x%X is not built");
  const bool child = (style & WS_CHILD) != 0;
  // A message-only parent is treated as no parent, so such a window joins the top-level list, and
  // with WS_CHILD it fails the check below.
  if (parent == HWND_MESSAGE) parent = nullptr;
  if (parent != nullptr && !IsWindow(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (child && parent == nullptr) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  // The default position and size: zero for children and popups, a usual frame otherwise.
  if (x == CW_USEDEFAULT) {
    // A default x replaces y as well, whatever y was passed; width and height are paired in the
    // same way below.
    x = (child || (style & WS_POPUP)) ? 0 : 24;
    y = (child || (style & WS_POPUP)) ? 0 : 24;
  }
  if (width == CW_USEDEFAULT) {
    const bool plain = child || (style & WS_POPUP);
    // On the default 1280 x 1024 screen a framed window gets 960 x 768.
    width = plain ? 0 : GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
    height = plain ? 0 : GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
  }
  width = std::max(width, 0);
  height = std::max(height, 0);

  auto w = std::make_shared<Window>();
  w->cls = cls;
  w->threadId = GetCurrentThreadId();
  w->parent = parent;
  // The window starts hidden even if WS_VISIBLE was asked for; ShowWindow at the end makes it
  // visible, once the creation messages have succeeded.
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  // For a child window the menu argument carries the control id that GetDlgItem searches for.
  w->id = child ? static_cast<LONG_PTR>(reinterpret_cast<uintptr_t>(menu)) : 0;
  w->instance = instance;
  w->proc = cls->proc;
  w->unicode = cls->unicode;
  // Position is relative to the parent for a child and to the screen for a top-level window, as
  // ClientOriginLocked relies on.
  w->rect = RECT{x, y, x + width, y + height};
  w->restoreRect = w->rect;
  w->extra.assign(static_cast<size_t>(cls->windowExtra), 0);
  CurrentQueue();  // the owner thread's queue exists before anything is sent to the window
  HWND hwnd;
  {
    std::lock_guard lock(Windows().m);
    WindowTable& t = Windows();
    hwnd = reinterpret_cast<HWND>(t.nextHandle);
    t.nextHandle += 2;
    w->handle = hwnd;
    Window* parentWindow = parent != nullptr ? FindLocked(parent) : nullptr;
    // The earlier IsWindow check ran under another lock, so the parent is looked up again under
    // the lock that inserts the child. The new window is not in the table yet, so returning needs
    // no cleanup.
    if (parent != nullptr && (parentWindow == nullptr || parentWindow->destroying)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);  // the parent went away meanwhile
      return nullptr;
    }
    t.windows.emplace(reinterpret_cast<uintptr_t>(hwnd), w);
    // Children are appended, so the first created comes first, while a new top-level window goes
    // to the front and is met first by EnumWindows and FindWindowA.
    if (child)
      parentWindow->children.push_back(hwnd);
    else
      t.topLevel.insert(t.topLevel.begin(), hwnd);
  }

  // The creation record in the character set of the window's procedure.
  std::u16string wideTitle = platform::text::GbkToUtf16(title);
  // These strings must live until the sends below are done, because the record points into them. A
  // procedure that wants the names later must copy them.
  std::u16string wideClass = platform::text::GbkToUtf16(className);
  CS cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cx = width;
  cs.cy = height;
  cs.x = x;
  cs.y = y;
  // The record carries the style as requested, WS_VISIBLE included, unlike the style stored in the
  // window.
  cs.style = static_cast<LONG>(style);
  cs.dwExStyle = exStyle;
  if constexpr (std::is_same_v<Str, LPCWSTR>) {
    cs.lpszName = wideTitle.c_str();
    cs.lpszClass = wideClass.c_str();
  } else {
    cs.lpszName = title.c_str();
    cs.lpszClass = className.c_str();
  }
  // Refusing WM_NCCREATE skips WM_DESTROY: the tree is only marked and freed, which sends
  // WM_NCDESTROY. A -1 from WM_CREATE takes the full DestroyWindow path instead.
  if (SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
    MarkDestroying(hwnd);
    FreeTree(hwnd);
    return nullptr;
  }
  if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // The WM_CREATE handler may have destroyed its own window while still returning success.
  if (!IsWindow(hwnd)) return nullptr;
  SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
  // Each coordinate keeps its low 16 bits, so x = -8 and y = 24 travel as 0x0018FFF8 and the
  // receiver must sign-extend each half.
  SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

}  // namespace

bool Window::IsChild() const { return (style & WS_CHILD) != 0; }

WindowTable& Windows() {
  static WindowTable* table = new WindowTable;
  return *table;
}

// The pointer is good only while the caller holds the table lock; after that another thread may
// erase the window.
Window* FindLocked(HWND hwnd) {
  auto& map = Windows().windows;
  auto it = map.find(reinterpret_cast<uintptr_t>(hwnd));
  return it == map.end() ? nullptr : it->second.get();
}

// Each window up the child chain must have WS_VISIBLE. The walk ends at the first non-child, so a
// hidden owner does not hide its popup; a missing parent counts as hidden.
bool VisibleLocked(const Window* w) {
  while (w != nullptr) {
    if ((w->style & WS_VISIBLE) == 0) return false;
    if (!w->IsChild()) return true;
    w = FindLocked(w->parent);
  }
  return false;
}

// Adds up positions along the child chain: a child at (10, 5) in a top-level window at (24, 24)
// has its origin at (34, 29). An owner's position is not added.
POINT ClientOriginLocked(const Window& w) {
  POINT origin{w.rect.left, w.rect.top};
  if (w.IsChild()) {
    if (const Window* parent = FindLocked(w.parent)) {
      const POINT p = ClientOriginLocked(*parent);
      origin.x += p.x;
      origin.y += p.y;
    }
  }
  return origin;
}

// Copies the fields out under the lock, so callers can go on without holding it. On failure info
// is left as it was.
bool GetWindowInfo(HWND hwnd, WindowInfo& info) {
  std::lock_guard lock(Windows().m);
  const Window* w = FindLocked(hwnd);
  if (w == nullptr) return false;
  info.threadId = w->threadId;
  info.proc = w->proc;
  info.unicode = w->unicode;
  return true;
}

HWND DesktopHandle() { return g_desktop; }

// Drops a thread's windows without sending them any message.
void ForgetThreadWindows(DWORD threadId) {
  std::lock_guard lock(Windows().m);
  WindowTable& t = Windows();
  std::vector<HWND> gone;
  // Handles are collected first because erasing inside this loop would invalidate its iterator.
  // Entries are erased only after all are unlinked, so the lookups in the second loop still find
  // each window.
  for (auto& [handle, w] : t.windows) {
    if (w->threadId == threadId) gone.push_back(w->handle);
  }
  for (HWND hwnd : gone) {
    Window* w = FindLocked(hwnd);
    if (w->IsChild()) {
      if (Window* parent = FindLocked(w->parent)) RemoveFromList(parent->children, hwnd);
    }
    RemoveFromList(t.topLevel, hwnd);
  }
  for (HWND hwnd : gone) t.windows.erase(reinterpret_cast<uintptr_t>(hwnd));
}

DWORD WindowThread(HWND hwnd) {
  WindowInfo info;
  return GetWindowInfo(hwnd, info) ? info.threadId : 0;
}

}  // namespace platform::win

using namespace platform::win;

// The flag given to MakeClass records which character set the procedure expects. A null structure
// returns 0 without setting the last error.
ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (wc == nullptr) return 0;
  return AddClass(MakeClass(*wc, false));
}
ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (wc == nullptr) return 0;
  return AddClass(MakeClass(*wc, true));
}
ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
  if (wc == nullptr) return 0;
  return AddClass(MakeClass(*wc, false));
}
ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (wc == nullptr) return 0;
  return AddClass(MakeClass(*wc, true));
}

static BOOL UnregisterCore(const void* key, const std::string& name) {
  auto cls = FindClass(key, name);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  {
    std::lock_guard lock(Windows().m);
    for (auto& [handle, w] : Windows().windows) {
      // Compares the class object itself, so a window counts as long as it holds this
      // registration, whatever name it was created with.
      if (w->cls == cls) {
        SetLastError(ERROR_ACCESS_DENIED);  // windows of the class still exist
        return FALSE;
      }
    }
  }
  std::lock_guard lock(Classes().m);
  std::erase(Classes().classes, cls);
  return TRUE;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  return UnregisterCore(className, ClassNameText(className));
}
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  return UnregisterCore(className, ClassNameText(className));
}

// The instance is ignored, and the name handed back in wc is the caller's own pointer, not a copy.
BOOL GetClassInfoA(HINSTANCE, LPCSTR className, WNDCLASSA* wc) {
  auto cls = FindClass(className, ClassNameText(className));
  if (!cls || wc == nullptr) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return FALSE;
  }
  *wc = WNDCLASSA{cls->style, cls->proc,   cls->classExtra, cls->windowExtra, cls->instance,
                  cls->icon,  cls->cursor, cls->background, nullptr,          className};
  return TRUE;
}

int GetClassNameA(HWND hwnd, LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  std::string name;
  {
    std::lock_guard lock(Windows().m);
    Window* w = FindLocked(hwnd);
    if (w == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    name = w->cls->name;
  }
  // Leaves room for the terminator: "Button" with size 5 gives "Butt" and returns 4.
  const size_t n = std::min(name.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
  const std::string title = windowName != nullptr ? windowName : "";
  const std::string cls = className != nullptr ? ClassNameText(className) : std::string();
  // The class decides the record's character set, not the function called. An unknown class goes
  // on to CreateCore, which reports the error.
  auto found = FindClass(className, cls);
  if (found && found->unicode) {
    return CreateCore<CREATESTRUCTW, LPCWSTR>(exStyle, className, cls, title, style, x, y, width,
                                              height, parent, menu, instance, param);
  }
  return CreateCore<CREATESTRUCTA, LPCSTR>(exStyle, className, cls, title, style, x, y, width,
                                           height, parent, menu, instance, param);
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
  const std::string title = windowName != nullptr ? platform::text::Utf16ToGbk(windowName) : "";
  const std::string cls = className != nullptr ? ClassNameText(className) : std::string();
  auto found = FindClass(className, cls);
  if (found && !found->unicode) {
    return CreateCore<CREATESTRUCTA, LPCSTR>(exStyle, className, cls, title, style, x, y, width,
                                             height, parent, menu, instance, param);
  }
  return CreateCore<CREATESTRUCTW, LPCWSTR>(exStyle, className, cls, title, style, x, y, width,
                                            height, parent, menu, instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
  {
    std::lock_guard lock(Windows().m);
    Window* w = FindLocked(hwnd);
    if (w == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    if (w->threadId != GetCurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);  // only the owner thread destroys a window
      return FALSE;
    }
    // A handler that destroys its window again during destruction gets success and no second round
    // of messages.
    if (w->destroying) return TRUE;
  }
  for (HWND owned : OwnedBy(hwnd)) DestroyWindow(owned);
  MarkDestroying(hwnd);
  // Focus and capture leave the dying windows first.
  if (HWND focus = GetFocus(); focus == hwnd || IsChild(hwnd, focus)) SetFocus(nullptr);
  // This runs while the handles are still valid, so the window losing capture can still get its
  // WM_CAPTURECHANGED.
  if (HWND capture = GetCapture(); capture == hwnd || IsChild(hwnd, capture)) ReleaseCapture();
  {
    std::lock_guard lock(Windows().m);
    if (Window* w = FindLocked(hwnd)) w->style &= ~WS_VISIBLE;
  }
  // The active window is cleared directly in the queue, so no WM_ACTIVATE goes to the dying
  // window.
  if (GetActiveWindow() == hwnd) {
    auto q = CurrentQueue();
    std::lock_guard lock(q->m);
    q->active = nullptr;
  }
  // Each WM_DESTROY in the tree is sent before anything is freed, so those handlers can still use
  // their child windows.
  SendDestroyTree(hwnd);
  FreeTree(hwnd);
  return TRUE;
}

// A window being destroyed still counts until FreeTree erases it.
BOOL IsWindow(HWND hwnd) {
  if (hwnd == nullptr) return FALSE;
  if (hwnd == g_desktop) return TRUE;
  std::lock_guard lock(Windows().m);
  return FindLocked(hwnd) != nullptr ? TRUE : FALSE;
}

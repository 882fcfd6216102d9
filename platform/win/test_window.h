// Test helper (header only, used by the tests of this folder): windows of one registered
// class whose behaviour is a std::function handed over at creation, a fixture that destroys
// them, and a message recorder that writes message names.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace platform::win::test {

using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

// The handler pointer arrives as the creation parameter in WM_NCCREATE and is stored in the
// window's user data, where later messages find it. A message that comes before WM_NCCREATE sees
// null and gets default processing. The window does not own the Handler, which must therefore
// outlive it.
inline LRESULT CALLBACK HandlerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* handler = reinterpret_cast<Handler*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    handler = static_cast<Handler*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(handler));
  }
  // Also tests for an empty std::function, which tests pass for a window with purely default
  // behaviour; calling one would throw.
  if (handler != nullptr && *handler) {
    // Tests whether the handler answered, not what it answered: a returned 0 is a result and skips
    // DefWindowProcA.
    if (auto result = (*handler)(hwnd, message, wParam, lParam)) return *result;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

inline const char* TestClass() {
  // A function-local static is initialised once even when several threads arrive together, so
  // windows can be made from worker threads without registering the class twice.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &HandlerProc;
    wc.cbWndExtra = 16;
    wc.lpszClassName = "DravoTestWindow";
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  return "DravoTestWindow";
}

inline HWND MakeWindow(Handler* handler, HWND parent = nullptr, DWORD style = WS_VISIBLE,
                       int id = 0, RECT r = {0, 0, 200, 100}) {
  // A window with a parent becomes a child unless WS_POPUP is asked for, since the two styles
  // exclude each other.
  if (parent != nullptr && (style & WS_POPUP) == 0) style |= WS_CHILD;
  // The rectangle holds edges while the call wants a size, so {10, 20, 210, 120} becomes 200 by
  // 100 at (10, 20). For a child window the menu argument carries the control id.
  return CreateWindowExA(0, TestClass(), "", style, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, parent,
                         reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, handler);
}

// A window message's name ("WM_SIZE", "WM_USER+100"), or its number when it has none.
inline std::string MessageName(UINT message) {
  static constexpr std::pair<UINT, const char*> kNames[] = {
    {WM_NULL, "WM_NULL"}, {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"},
    {WM_MOVE, "WM_MOVE"}, {WM_SIZE, "WM_SIZE"}, {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_KILLFOCUS, "WM_KILLFOCUS"}, {WM_ENABLE, "WM_ENABLE"},
    {WM_SETREDRAW, "WM_SETREDRAW"}, {WM_SETTEXT, "WM_SETTEXT"}, {WM_GETTEXT, "WM_GETTEXT"},
    {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"}, {WM_PAINT, "WM_PAINT"}, {WM_CLOSE, "WM_CLOSE"},
    {WM_QUIT, "WM_QUIT"}, {WM_ERASEBKGND, "WM_ERASEBKGND"}, {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"}, {WM_SETCURSOR, "WM_SETCURSOR"},
    {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"}, {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
    {WM_DRAWITEM, "WM_DRAWITEM"}, {WM_MEASUREITEM, "WM_MEASUREITEM"}, {WM_SETFONT, "WM_SETFONT"},
    {WM_GETFONT, "WM_GETFONT"}, {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
    {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"}, {WM_COPYDATA, "WM_COPYDATA"},
    {WM_NOTIFY, "WM_NOTIFY"}, {WM_STYLECHANGED, "WM_STYLECHANGED"}, {WM_SETICON, "WM_SETICON"},
    {WM_NCCREATE, "WM_NCCREATE"}, {WM_NCDESTROY, "WM_NCDESTROY"}, {WM_NCHITTEST, "WM_NCHITTEST"},
    {WM_NCPAINT, "WM_NCPAINT"}, {WM_NCACTIVATE, "WM_NCACTIVATE"},
    {WM_GETDLGCODE, "WM_GETDLGCODE"}, {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
    {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"}, {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
    {WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK"}, {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"}, {WM_CHAR, "WM_CHAR"}, {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"}, {WM_SYSCHAR, "WM_SYSCHAR"}, {WM_INITDIALOG, "WM_INITDIALOG"},
    {WM_COMMAND, "WM_COMMAND"}, {WM_SYSCOMMAND, "WM_SYSCOMMAND"}, {WM_TIMER, "WM_TIMER"},
    {WM_HSCROLL, "WM_HSCROLL"}, {WM_VSCROLL, "WM_VSCROLL"},
    {WM_CTLCOLORMSGBOX, "WM_CTLCOLORMSGBOX"}, {WM_CTLCOLOREDIT, "WM_CTLCOLOREDIT"},
    {WM_CTLCOLORLISTBOX, "WM_CTLCOLORLISTBOX"}, {WM_CTLCOLORBTN, "WM_CTLCOLORBTN"},
    {WM_CTLCOLORDLG, "WM_CTLCOLORDLG"}, {WM_CTLCOLORSCROLLBAR, "WM_CTLCOLORSCROLLBAR"},
    {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"}, {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
    {WM_RBUTTONUP, "WM_RBUTTONUP"}, {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
    {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"}, {WM_MBUTTONUP, "WM_MBUTTONUP"},
    {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"}, {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
    {WM_SIZING, "WM_SIZING"}, {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
    {WM_IME_CHAR, "WM_IME_CHAR"}, {WM_MOUSELEAVE, "WM_MOUSELEAVE"},
  };
  for (const auto& [value, name] : kNames) {
    if (value == message) return name;
  }
  // WM_APP lies above WM_USER, so it must be tested first: otherwise WM_APP + 1 would be written
  // as "WM_USER+31745".
  if (message >= WM_APP) return "WM_APP+" + std::to_string(message - WM_APP);
  if (message >= WM_USER) return "WM_USER+" + std::to_string(message - WM_USER);
  return std::to_string(message);
}

// Records "name:WM_..." for the messages it is told to watch (all when the list is empty).
class Recorder {
 public:
  explicit Recorder(std::vector<UINT> watch = {}) : m_Watch(std::move(watch)) {}
  // The returned handler points back to this recorder, which must outlive the windows using it. It
  // returns nullopt for every message, so recording does not change how a window behaves.
  Handler For(std::string name) {
    return [this, name](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      // Read without the lock, since the list is not changed after construction.
      if (m_Watch.empty() || std::find(m_Watch.begin(), m_Watch.end(), message) != m_Watch.end()) {
        // One recorder may serve windows of several threads, whose procedures append to the same
        // log.
        std::lock_guard lock(m_Mutex);
        m_Log.push_back(name + ":" + MessageName(message));
      }
      return std::nullopt;
    };
  }
  // Returns a copy made under the lock, so the caller can compare it while further messages are
  // being logged.
  std::vector<std::string> Log() {
    std::lock_guard lock(m_Mutex);
    return m_Log;
  }
  void Clear() {
    std::lock_guard lock(m_Mutex);
    m_Log.clear();
  }

 private:
  std::vector<UINT> m_Watch;
  std::mutex m_Mutex;
  std::vector<std::string> m_Log;
};

// Virtual time, and every top-level window made through Make destroyed at the end (children
// go with their parents).
class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override { platform::clock::UseVirtualTime(); }
  void TearDown() override { DestroyAll(); }
  // Windows go before the handlers they call: a test declares this after its handlers.
  struct Guard {
    WindowFixture* test;
    // Runs when the test body's locals are destroyed, in reverse order of declaration, so the
    // windows go while their handlers still exist. TearDown would be too late, as it runs after
    // the body has returned.
    ~Guard() { test->DestroyAll(); }
  };
  // Keep the result in a named variable: a discarded guard is destroyed at once and takes the
  // windows made so far with it.
  Guard Scope() { return Guard{this}; }
  // Usually runs twice, from the guard and from TearDown; the second pass finds the list empty and
  // just pumps.
  void DestroyAll() {
    for (HWND w : m_Made) {
      // A test may have destroyed the window itself, or it may have gone along with another one.
      if (IsWindow(w)) DestroyWindow(w);
    }
    m_Made.clear();
    // Uses up what is still queued for the test thread, so it does not reach the next test.
    platform::win::PumpPending();
  }
  HWND Make(Handler* h, HWND parent = nullptr, DWORD style = WS_VISIBLE, int id = 0,
            RECT r = {0, 0, 200, 100}) {
    HWND w = MakeWindow(h, parent, style, id, r);
    // Any window given a parent is left out, even a WS_POPUP one, and relies on that parent's
    // destruction.
    if (parent == nullptr) m_Made.push_back(w);
    return w;
  }
  std::vector<HWND> m_Made;
};

}  // namespace platform::win::test

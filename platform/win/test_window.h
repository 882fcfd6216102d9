// Test helper (header only, used by the tests of this folder): windows of one registered
// class whose behaviour is a std::function handed over at creation, and a message recorder.
#pragma once

#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace platform::win::test {

using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

inline LRESULT CALLBACK HandlerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* handler = reinterpret_cast<Handler*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    handler = static_cast<Handler*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(handler));
  }
  if (handler != nullptr && *handler) {
    if (auto result = (*handler)(hwnd, message, wParam, lParam)) return *result;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

inline const char* TestClass() {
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
  if (parent != nullptr && (style & WS_POPUP) == 0) style |= WS_CHILD;
  return CreateWindowExA(0, TestClass(), "", style, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, parent,
                         reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, handler);
}

// Records "name:message" for the messages it is told to watch (all when the list is empty).
class Recorder {
 public:
  explicit Recorder(std::vector<UINT> watch = {}) : m_Watch(std::move(watch)) {}
  Handler For(std::string name) {
    return [this, name](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m_Watch.empty() || std::find(m_Watch.begin(), m_Watch.end(), message) != m_Watch.end()) {
        std::lock_guard lock(m_Mutex);
        m_Log.push_back(name + ":" + std::to_string(message));
      }
      return std::nullopt;
    };
  }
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

inline std::string Entry(const std::string& name, UINT message) {
  return name + ":" + std::to_string(message);
}

}  // namespace platform::win::test

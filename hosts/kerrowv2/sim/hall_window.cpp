/*
 * Creates a popup window that is not shown and keeps the messages sent to it as text. The window
 * procedure is a free function, so the records live in one static map keyed by window handle, and
 * a single mutex guards that map for all windows.
 */
#include "hosts/kerrowv2/sim/hall_window.h"

#include <map>
#include <mutex>

#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace kerrowv2::sim {
namespace {

std::mutex& Lock() {
  static std::mutex m;
  return m;
}
std::map<HWND, std::vector<std::string>>& Records() {
  static std::map<HWND, std::vector<std::string>> records;
  return records;
}

LRESULT CALLBACK HallProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_USER) {
    std::lock_guard lock(Lock());
    Records()[hwnd].push_back(std::to_string(message) + " " + std::to_string(wParam) + " " +
                              std::to_string(lParam));
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

const char* HallClass() {
  // The static initialiser runs once, so several hall windows share one class registration.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &HallProc;
    wc.lpszClassName = "KerrowV2Hall";
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  return "KerrowV2Hall";
}

}  // namespace

HallWindow::HallWindow() {
  m_Hwnd = CreateWindowExA(0, HallClass(), "KerrowV2", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                           nullptr, nullptr);
}

HallWindow::~HallWindow() {
  // The window goes before the lock is taken: destroying it runs HallProc, which may need the same
  // non-recursive mutex. Erasing afterwards also removes anything recorded on the way.
  if (m_Hwnd != nullptr && IsWindow(m_Hwnd)) DestroyWindow(m_Hwnd);
  std::lock_guard lock(Lock());
  Records().erase(m_Hwnd);
}

std::vector<std::string> HallWindow::Messages() const {
  std::lock_guard lock(Lock());
  // Returns a copy made under the lock.
  return Records()[m_Hwnd];
}

void HallWindow::Clear() {
  std::lock_guard lock(Lock());
  Records()[m_Hwnd].clear();
}

}  // namespace kerrowv2::sim

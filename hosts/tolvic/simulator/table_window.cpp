/*
 * Keeps one top-level window that doubles as the class layer's main window while it exists. Create
 * installs it, and Destroy puts the earlier main window back. Procedure finds its object through
 * the window's user data, and the flag set by PumpPosted tells it whether a WM_CLOSE came off the
 * queue.
 */
#include "hosts/tolvic/simulator/table_window.h"

#include "platform/ui/dialog_manager.h"

namespace tolvic::sim {
namespace {

constexpr char kClassName[] = "DravoTolvicTable";

}  // namespace

bool TableWindow::Create(int width, int height) {
  Destroy();
  WNDCLASSA wc{};
  wc.lpfnWndProc = &TableWindow::Procedure;
  wc.lpszClassName = kClassName;
  // Registering the same name twice fails, so a later table reuses the class already there.
  if (!GetClassInfoA(nullptr, kClassName, &wc) && !RegisterClassA(&wc)) return false;
  m_Hwnd = CreateWindowExA(0, kClassName, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, width, height,
                           nullptr, nullptr, nullptr, nullptr);
  if (!m_Hwnd) return false;
  SetWindowLongPtrA(m_Hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_MainWnd.Attach(m_Hwnd);
  m_PreviousMain = AfxGetMainWnd();
  AfxSetMainWnd(&m_MainWnd);
  return true;
}

void TableWindow::Destroy() {
  if (!m_Hwnd) return;
  // If another window has become the main one since, it is left in place.
  if (AfxGetMainWnd() == &m_MainWnd) AfxSetMainWnd(m_PreviousMain);
  m_MainWnd.Detach();
  SetWindowLongPtrA(m_Hwnd, GWLP_USERDATA, 0);
  DestroyWindow(m_Hwnd);
  m_Hwnd = nullptr;
}

void TableWindow::PumpPosted() {
  m_Pumping = true;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) platform::ui::DispatchUiMessage(msg);
  m_Pumping = false;
}

LRESULT CALLBACK TableWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TableWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (message == WM_CLOSE) {
    // Leaving the table is the host's to carry out; here it is recorded.
    if (self) self->m_Leavings.push_back({self->m_Pumping});
    // Not passing WM_CLOSE to DefWindowProcA is what keeps the window from being destroyed.
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace tolvic::sim

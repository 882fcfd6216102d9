// The host's table window: the top-level window the client's view lives in, and the
// program's main window for the class layer (AfxGetMainWnd). A WM_CLOSE to it is the client
// leaving the table: it is recorded (posted when it came through the host's own pump, sent
// otherwise) and the window stays for the test to look at.
#pragma once

#include <vector>

#include "platform/ui/wnd.h"

namespace tolvic::sim {

class TableWindow {
 public:
  TableWindow() = default;
  ~TableWindow() { Destroy(); }
  TableWindow(const TableWindow&) = delete;
  TableWindow& operator=(const TableWindow&) = delete;

  bool Create(int width, int height);
  void Destroy();
  HWND Handle() const { return m_Hwnd; }

  struct Leaving {
    bool posted;
  };
  const std::vector<Leaving>& Leavings() const { return m_Leavings; }
  // Dispatches what is queued for this thread; WM_CLOSE met here counts as posted.
  void PumpPosted();

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_Hwnd = nullptr;
  CWnd m_MainWnd;  // the class layer's view of the window (handle map only)
  CWnd* m_PreviousMain = nullptr;
  bool m_Pumping = false;
  std::vector<Leaving> m_Leavings;
};

}  // namespace tolvic::sim

/*
 * Owns the box by the active window, else the main window; null text becomes empty.
 */
#include "platform/ui/afx_message_box.h"

#include "platform/ui/wnd.h"

int AfxMessageBox(LPCSTR text, UINT type, UINT) {
  HWND owner = ::GetActiveWindow();
  if (!owner && AfxGetMainWnd()) owner = AfxGetMainWnd()->m_hWnd;
  return MessageBoxA(owner, text ? text : "", "", type);
}

/*
 * Connects the stored client view with the window behind GetHwnd, in both directions. The Forward
 * methods hand window events to the view and answer false when none is stored, which tells the
 * caller that nothing took the event. Cursor and timer requests go the other way, to the window
 * system.
 */
#include "kv2/adapter/window_host.h"

#include "platform/win/input.h"
#include "platform/win/timer.h"
#include "platform/win/window.h"

void CViewHost::ReleaseView() {
  if (m_pView == nullptr) return;
  IClientView* view = m_pView;
  // The view is still stored during OnDestroy, so calls it makes back to the host work as before.
  // It is detached afterwards, not deleted.
  view->OnDestroy();
  SetView(nullptr);
}

void CViewHost::NotifyView() {
  if (m_pView != nullptr) m_pView->OnHostNotify();
}

void CViewHost::SetCursor(HCURSOR cursor) {
  m_hCursor = cursor;
  ::SetCursor(cursor);
}

bool CViewHost::ViewCommand(int id) { return m_pView != nullptr && m_pView->OnCommand(id); }

// An older timer of this id is stopped first, so the new period replaces it.
bool CViewHost::SetTimer(unsigned id, unsigned ms) {
  ::KillTimer(GetHwnd(), id);
  return ::SetTimer(GetHwnd(), id, ms, nullptr) != 0;
}

bool CViewHost::KillTimer(unsigned id) { return ::KillTimer(GetHwnd(), id) != 0; }

bool CViewHost::ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pView == nullptr) return false;
  // The 16-bit halves are signed: 0xFFFF is -1, not 65535, as when the mouse is dragged beyond the
  // left edge.
  const int x = static_cast<int16_t>(LOWORD(static_cast<DWORD_PTR>(lParam)));
  const int y = static_cast<int16_t>(HIWORD(static_cast<DWORD_PTR>(lParam)));
  const auto flags = static_cast<unsigned>(LOWORD(static_cast<DWORD_PTR>(wParam)));
  switch (message) {
    case WM_LBUTTONDOWN: m_pView->OnLButtonDown(x, y, flags); break;
    case WM_LBUTTONUP: m_pView->OnLButtonUp(x, y, flags); break;
    case WM_LBUTTONDBLCLK: m_pView->OnLButtonDblClk(x, y, flags); break;
    case WM_RBUTTONDOWN: m_pView->OnRButtonDown(x, y, flags); break;
    case WM_RBUTTONUP: m_pView->OnRButtonUp(x, y, flags); break;
    case WM_RBUTTONDBLCLK: m_pView->OnRButtonDblClk(x, y, flags); break;
    case WM_MOUSEMOVE: m_pView->OnMouseMove(x, y, flags); break;
    case WM_MOUSEWHEEL:
      // The wheel's turn is signed as well: 0xFF88 is -120.
      m_pView->OnMouseWheel(x, y, static_cast<int16_t>(HIWORD(static_cast<DWORD_PTR>(wParam))),
                            flags);
      break;
    default:
      return false;
  }
  return true;
}

bool CViewHost::ForwardTimer(UINT_PTR id) {
  if (m_pView == nullptr) return false;
  m_pView->OnTimer(static_cast<unsigned>(id));
  return true;
}

bool CViewHost::ForwardPaint(HDC dc) {
  if (m_pView == nullptr) return false;
  m_pView->OnPaint(dc);
  return true;
}

/*
 * Turns window messages into hover, press and release calls on the children of m_Child, whose
 * m_pHover and m_pPressed hold the state. Hover changes go through SetHover, and a press lasts
 * from OnLButtonDown to OnLButtonUp, with the mouse captured in between.
 */
#include "engines/vantor/cv_wnd.h"

#include "engines/vantor/v_graph.h"

BEGIN_MESSAGE_MAP(CVWnd, CWnd)
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CVWnd::~CVWnd() {
  if (GetCapture() == this) ::ReleaseCapture();
}

void CVWnd::OnSize(UINT, int cx, int cy) {
  // A minimised window reports 0 x 0; the children and the screen then keep their last size.
  if (cx <= 0 || cy <= 0) return;
  m_Child.MoveWindow(0, 0, cx, cy);
  if (m_pVGraph && m_pVGraph->GetWindow() == m_hWnd) m_pVGraph->Resize(cx, cy);
}

void CVWnd::SetHover(VantorWnd* child) {
  if (child && !child->IsEnabled()) child = nullptr;
  // Without this test each mouse move within a child would send it leave and enter again.
  if (child == m_Child.m_pHover) return;
  if (m_Child.m_pHover) m_Child.m_pHover->OnMouseLeave();
  m_Child.m_pHover = child;
  if (child) child->OnMouseEnter();
}

void CVWnd::OnMouseMove(UINT, CPoint point) {
  VantorWnd* under = m_Child.ChildAt(point);
  if (VantorWnd* pressed = m_Child.m_pPressed) {
    // While a child is held down only it can be hovered (pressed look inside, normal outside).
    SetHover(under == pressed ? pressed : nullptr);
    return;
  }
  SetHover(under);
}

void CVWnd::OnLButtonDown(UINT, CPoint point) {
  VantorWnd* under = m_Child.ChildAt(point);
  if (!under || !under->IsEnabled()) return;
  SetHover(under);
  m_Child.m_pPressed = under;
  SetCapture();
  under->OnLButtonDown(point);
}

void CVWnd::OnLButtonUp(UINT, CPoint point) {
  VantorWnd* pressed = m_Child.m_pPressed;
  // Cleared before the closing OnMouseMove, which can then hover whichever child is now under the
  // pointer.
  m_Child.m_pPressed = nullptr;
  if (GetCapture() == this) ::ReleaseCapture();
  if (!pressed) return;
  const RECT r = pressed->GetRect();
  const bool inside = point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
  pressed->OnLButtonUp(point, inside);
  OnMouseMove(0, point);
}

void CVWnd::OnRButtonDown(UINT, CPoint) {}

LRESULT CVWnd::OnMouseLeave(WPARAM, LPARAM) {
  if (!m_Child.m_pPressed) SetHover(nullptr);
  return 0;
}

// Windows keeps sending WM_PAINT until the update region is validated.
void CVWnd::OnPaint() { ::ValidateRect(m_hWnd, nullptr); }

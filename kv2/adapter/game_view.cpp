/*
 * Turns a form view into a pane that hands its window messages to the game client's view through
 * m_Host. Host::InitView starts that view once the window exists, and OnDestroy releases it. In
 * between, paints, timers and mouse buttons go through the host, while sizes, commands and the
 * wheel go straight to GetView(). That pointer is tested at each use here, since messages can
 * arrive while no view is set.
 */
#include "kv2/adapter/game_view.h"

#include "kv2/adapter/frame_sizing.h"
#include "kv2/adapter/game_window.h"
#include "platform/ui/gdi_classes.h"

IMPLEMENT_DYNCREATE(CGameView, CFormView)

#define KV2_VIEW_MOUSE_ENTRY(msg) \
  DRAVO_MSG_ENTRY(msg, 0, 0, 0, res = self->OnMouse(msg, w, l); return true;)

BEGIN_MESSAGE_MAP(CGameView, CFormView)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_MOUSEWHEEL()
ON_WM_SETCURSOR()
KV2_VIEW_MOUSE_ENTRY(WM_LBUTTONDOWN)
KV2_VIEW_MOUSE_ENTRY(WM_LBUTTONUP)
KV2_VIEW_MOUSE_ENTRY(WM_LBUTTONDBLCLK)
KV2_VIEW_MOUSE_ENTRY(WM_RBUTTONDOWN)
KV2_VIEW_MOUSE_ENTRY(WM_RBUTTONUP)
KV2_VIEW_MOUSE_ENTRY(WM_RBUTTONDBLCLK)
KV2_VIEW_MOUSE_ENTRY(WM_MOUSEMOVE)
END_MESSAGE_MAP()

CGameView::CGameView() : CFormView(IDD) {}

void CGameView::Init(CMyDlgGame* frame, CClientSkin* skin, CMyPlayer* player) {
  m_pFrame = frame;
  m_pSkin = skin;
  m_pPlayer = player;
}

void CGameView::Host::InitView() {
  if (m_pView != nullptr) m_pView->OnCreate();
  // Tested again because OnCreate may have let the view go; a view still there gets the current
  // client size as its first size.
  if (m_pView == nullptr) return;
  RECT client{};
  m_Window.GetClientRect(&client);
  m_pView->OnSize(client.right - client.left, client.bottom - client.top);
}

int CGameView::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
  return 0;
}

// TRUE says the background is done, so Windows does not clear the pane before the view paints it.
BOOL CGameView::OnEraseBkgnd(CDC*) { return TRUE; }

void CGameView::OnPaint() {
  CPaintDC dc(this);
  m_Host.ForwardPaint(dc.m_hDC);
}

void CGameView::OnDraw(CDC* dc) { m_Host.ForwardPaint(dc != nullptr ? dc->m_hDC : nullptr); }

void CGameView::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  ShowScrollBar(SB_BOTH, FALSE);
  if (type != SIZE_RESTORED && type != SIZE_MAXIMIZED && type != SIZE_MAXSHOW) return;
  IClientView* view = m_Host.GetView();
  // Measured afresh rather than taken from cx and cy, because hiding the scroll bars can enlarge
  // the client area.
  RECT client{};
  GetClientRect(&client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (view == nullptr || width <= 0 || height <= 0 || width > GetSystemMetrics(SM_CXSCREEN) ||
      height > GetSystemMetrics(SM_CYSCREEN))
    return;
  view->OnSize(width, height);
}

void CGameView::OnDestroy() {
  m_Host.ReleaseView();
  CWnd::OnDestroy();
}

void CGameView::OnTimer(UINT_PTR id) {
  // The frame's close-retry timer ends here and does not reach the client's view.
  if (m_pFrame != nullptr && m_pFrame->OnOwnTimer(id)) return;
  m_Host.ForwardTimer(id);
  Default();
}

LRESULT CGameView::OnMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  m_Host.ForwardMouse(message, wParam, lParam);
  return Default();
}

BOOL CGameView::OnMouseWheel(UINT flags, short delta, CPoint point) {
  if (IClientView* view = m_Host.GetView()) view->OnMouseWheel(point.x, point.y, delta, flags);
  return CWnd::OnMouseWheel(flags, delta, point);
}

BOOL CGameView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  // Returning TRUE keeps the default handling from putting the class cursor back on the next mouse
  // move.
  if (m_Host.GetCursor() != nullptr) {
    ::SetCursor(m_Host.GetCursor());
    return TRUE;
  }
  return CWnd::OnSetCursor(wnd, hitTest, message);
}

BOOL CGameView::OnCommand(WPARAM wParam, LPARAM lParam) {
  IClientView* view = m_Host.GetView();
  // A zero high word and no control handle mean a menu-style command. An accelerator has 1 in the
  // high word, so it goes to the form view.
  if (view != nullptr && wParam < 65536 && lParam == 0 && view->OnCommand(static_cast<int>(wParam)))
    return TRUE;
  return CFormView::OnCommand(wParam, lParam);
}

BOOL CGameView::PreTranslateMessage(MSG* msg) {
  if (IClientView* view = m_Host.GetView()) return view->OnViewMessage(msg) ? TRUE : FALSE;
  return CFormView::PreTranslateMessage(msg);
}

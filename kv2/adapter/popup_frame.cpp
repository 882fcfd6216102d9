/*
 * Runs the borderless frame as a thin shell around the client's view. CreateGameWindow makes the
 * popup, and OnCreate registers the embedded host with the window; the handlers then ask that host
 * for its view on each call, so they work before a view exists and after it is gone. InitView
 * remembers the window size, which OnSizing later passes on to hold a drag to it. The destroy
 * handler releases the view before the base class tears the rest down.
 */
#include "kv2/adapter/popup_frame.h"

#include "kv2/adapter/frame_sizing.h"
#include "kv2/adapter/window_messages.h"
#include "platform/ui/gdi_classes.h"

IMPLEMENT_DYNAMIC(CMyDlgGamePopup, CMyDlgGame)

#define KV2_MOUSE_ENTRY(msg) \
  DRAVO_MSG_ENTRY(msg, 0, 0, 0, res = self->OnMouse(msg, w, l); return true;)

BEGIN_MESSAGE_MAP(CMyDlgGamePopup, CMyDlgGame)
ON_WM_TIMER()
ON_WM_SIZING()
ON_WM_NCHITTEST()
ON_WM_PAINT()
ON_WM_DESTROY()
KV2_MOUSE_ENTRY(WM_LBUTTONDOWN)
KV2_MOUSE_ENTRY(WM_LBUTTONUP)
KV2_MOUSE_ENTRY(WM_LBUTTONDBLCLK)
KV2_MOUSE_ENTRY(WM_RBUTTONDOWN)
KV2_MOUSE_ENTRY(WM_RBUTTONUP)
KV2_MOUSE_ENTRY(WM_RBUTTONDBLCLK)
KV2_MOUSE_ENTRY(WM_MOUSEMOVE)
KV2_MOUSE_ENTRY(WM_MOUSEWHEEL)
ON_MESSAGE(WM_GAME_SKIN_SHOW, OnSkinShow)
END_MESSAGE_MAP()

CMyDlgGamePopup::CMyDlgGamePopup(CRoomManager* manager, CClientSkin* skin)
    : CMyDlgGame(manager, skin) {}

bool CMyDlgGamePopup::CreateGameWindow() {
  if (!Create(nullptr, "", WS_POPUP, rectDefault, nullptr)) return false;
  if (CMenu* menu = GetSystemMenu(FALSE)) {
    // The position advances only when an item is kept: removing by position moves the following
    // items down one place, so stepping on would skip the next one.
    for (int position = 0; position < menu->GetMenuItemCount();) {
      const UINT id = menu->GetMenuItemID(position);
      if (id == SC_MINIMIZE || id == SC_MAXIMIZE || id == SC_RESTORE)
        menu->RemoveMenu(static_cast<UINT>(position), MF_BYPOSITION);
      else
        ++position;
    }
  }
  return true;
}

int CMyDlgGamePopup::OnCreate(LPCREATESTRUCT cs) {
  if (CDlgGame::OnCreate(cs) == -1) return -1;
  // The host is a member of this frame, so the registered pointer stays valid as long as the frame
  // object does.
  SetWindowHost(&m_Host);
  return 0;
}

void CMyDlgGamePopup::Host::InitView() {
  if (m_pView != nullptr) m_pView->OnCreate();
  // On a first run both sizes are still 0, so the view gets no OnSize here; a later run passes it
  // the size remembered below. The pointer is tested again because OnCreate has run in between.
  if (m_pView != nullptr && m_Width > 0 && m_Height > 0) m_pView->OnSize(m_Width, m_Height);
  RECT rect{};
  m_Window.GetWindowRect(&rect);
  m_Width = rect.right - rect.left;
  m_Height = rect.bottom - rect.top;
  m_Window.CenterWindow();
  m_Window.UpdateWindow();
}

void CMyDlgGamePopup::OnSize(UINT type, int cx, int cy) {
  CDlgGame::OnSize(type, cx, cy);
  // A minimised window is left out, so the view keeps its last real size.
  if (type != SIZE_RESTORED && type != SIZE_MAXIMIZED && type != SIZE_MAXSHOW) return;
  IClientView* view = m_Host.GetView();
  if (view == nullptr) return;
  RECT client{};
  GetClientRect(&client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  // Empty sizes and sizes beyond the screen are dropped, not clamped; the view hears nothing of
  // them.
  if (width <= 0 || height <= 0 || width > GetSystemMetrics(SM_CXSCREEN) ||
      height > GetSystemMetrics(SM_CYSCREEN))
    return;
  view->OnSize(width, height);
}

void CMyDlgGamePopup::OnSizing(UINT edge, LPRECT rect) {
  CWnd::OnSizing(edge, rect);
  if (rect != nullptr) KeepDraggedSize(edge, *rect, m_Host.m_Width, m_Host.m_Height);
}

LRESULT CMyDlgGamePopup::OnNcHitTest(CPoint point) {
  POINT client{point.x, point.y};
  ScreenToClient(&client);
  // The default answer is taken first, because the view receives it as the starting value and may
  // change it even when it returns false.
  LRESULT result = Default();
  if (IClientView* view = m_Host.GetView()) {
    if (view->OnNcHitTest(client.x, client.y, &result)) return result;
  }
  // With a caption height of 19, rows up to and including 19 answer HTCAPTION and so drag the
  // window; row 20 onward keeps the result.
  return client.y > GetSystemMetrics(SM_CYCAPTION) ? result : HTCAPTION;
}

void CMyDlgGamePopup::OnPaint() {
  CPaintDC dc(this);
  m_Host.ForwardPaint(dc.m_hDC);
}

void CMyDlgGamePopup::OnTimer(UINT_PTR id) {
  // Timers claimed by OnOwnTimer stop here; others go to the view first and then to the base
  // class.
  if (OnOwnTimer(id)) return;
  m_Host.ForwardTimer(id);
  CDlgGame::OnTimer(id);
}

LRESULT CMyDlgGamePopup::OnMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  m_Host.ForwardMouse(message, wParam, lParam);
  return Default();
}

BOOL CMyDlgGamePopup::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Menu and accelerator commands only: a control's notification carries its window in lParam.
  IClientView* view = m_Host.GetView();
  if (view != nullptr && wParam < 65536 && lParam == 0 && view->OnCommand(static_cast<int>(wParam)))
    return TRUE;
  return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CMyDlgGamePopup::PreTranslateMessage(MSG* msg) {
  // While a view exists its answer is final, and CFrameWnd's own translation runs only without
  // one.
  if (IClientView* view = m_Host.GetView()) return view->OnViewMessage(msg) ? TRUE : FALSE;
  return CFrameWnd::PreTranslateMessage(msg);
}

void CMyDlgGamePopup::OnDestroy() {
  m_Host.ReleaseView();
  CMyDlgGame::OnDestroy();
}

LRESULT CMyDlgGamePopup::OnSkinShow(WPARAM, LPARAM) {
  CDlgGame::OnSkinInitGameView();
  ModifyStyle(WS_CAPTION | WS_THICKFRAME, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  ModifyStyleEx(WS_EX_CLIENTEDGE, WS_EX_APPWINDOW);
  // Hiding and showing again makes the taskbar take up the changed WS_EX_APPWINDOW style, which it
  // does not notice on a visible window.
  ShowWindow(SW_HIDE);
  ShowWindow(SW_SHOW);
  SetActiveWindow();
  return 0;
}

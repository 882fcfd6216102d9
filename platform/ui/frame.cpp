/*
 * Runs a top-level frame window around one view that fills its client area. Create passes the
 * creation context through CreateEx to OnCreate, which makes the view and lays it out; later size
 * messages lay it out again. The active view is kept as a window handle and looked up again at
 * each use.
 */
#include "platform/ui/frame.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                       CWnd* parent, LPCSTR, DWORD exStyle, CCreateContext* context) {
  int x = CW_USEDEFAULT, y = CW_USEDEFAULT, cx = CW_USEDEFAULT, cy = CW_USEDEFAULT;
  // Only the left edge decides. For rectDefault the four values stay CW_USEDEFAULT, since 0 -
  // CW_USEDEFAULT would overflow. Otherwise edges become sizes: left 10, right 110 gives a width
  // of 100.
  if (rect.left != CW_USEDEFAULT) {
    x = rect.left;
    y = rect.top;
    cx = rect.right - rect.left;
    cy = rect.bottom - rect.top;
  }
  return CreateEx(exStyle, className, windowName, style, x, y, cx, cy,
                  parent ? parent->m_hWnd : nullptr, nullptr, context);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
  // An answer of -1 to WM_CREATE makes the creation of the window fail.
  if (CWnd::OnCreate(cs) == -1) return -1;
  auto* context = cs ? static_cast<CCreateContext*>(cs->lpCreateParams) : nullptr;
  if (!OnCreateClient(cs, context)) return -1;
  RecalcLayout();
  return 0;
}

// No context or no view class still counts as success, so a frame can start empty and be filled
// later, for instance with a splitter.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
  if (context && context->m_pNewViewClass) {
    if (!CreateView(context, AFX_IDW_PANE_FIRST)) return FALSE;
  }
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
  if (!context || !context->m_pNewViewClass) return nullptr;
  CObject* obj = context->m_pNewViewClass->CreateObject();
  // The cast gives null both when nothing was created and when the class is not a window; deleting
  // a null obj does nothing.
  auto* view = dynamic_cast<CWnd*>(obj);
  if (!view) {
    delete obj;
    return nullptr;
  }
  CRect client;
  GetClientRect(&client);
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, id, context)) {
    return nullptr;  // a view that failed to be made has deleted itself
  }
  // The first CView made becomes the active one; later views and panes of other classes leave the
  // choice alone.
  if (view->IsKindOf(RUNTIME_CLASS(CView)) && !GetActiveView()) m_hViewActive = view->m_hWnd;
  return view;
}

void CFrameWnd::SetActiveView(CView* view, BOOL) { m_hViewActive = view ? view->m_hWnd : nullptr; }

CView* CFrameWnd::GetActiveView() const {
  CWnd* w = FromHandlePermanent(m_hViewActive);
  // The IsKindOf test is what makes the static_cast valid.
  return w && w->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(w) : nullptr;
}

void CFrameWnd::RecalcLayout(BOOL) {
  HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST));
  if (!pane) return;
  CRect client;
  GetClientRect(&client);
  ::MoveWindow(pane, 0, 0, client.Width(), client.Height(), TRUE);
}

void CFrameWnd::InitialUpdateFrame(void*, BOOL makeVisible) {
  // Sent before the frame is shown, so views can set themselves up first.
  SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
  if (makeVisible) ShowWindow(SW_SHOW);
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, WPARAM wParam, LPARAM lParam) {
  if (CView* view = GetActiveView(); view && view->OnCmdMsg(id, code, wParam, lParam)) return TRUE;
  return CWnd::OnCmdMsg(id, code, wParam, lParam);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) { return CWnd::OnCommand(wParam, lParam); }

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) { return CWnd::PreTranslateMessage(msg); }

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // A minimized frame has no useful client area, and a layout would squeeze the view to it.
  if (type != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnDestroy() {
  // Cleared now because PostNcDestroy deletes this object, which would leave the main window
  // pointer dangling.
  if (AfxGetMainWnd() == this) AfxSetMainWnd(nullptr);
  m_hViewActive = nullptr;
  CWnd::OnDestroy();
}

// The frame must have been made with new, and nothing may touch it after this call.
void CFrameWnd::PostNcDestroy() { delete this; }

/*
 * Runs the life of a view: WM_PAINT is turned into OnDraw, WM_INITIALUPDATE into OnInitialUpdate,
 * and the object deletes itself once its window is gone. A view must therefore be made with new
 * and not be used after its window ends. A form view gets its window from the dialog template
 * named by its id, and fills its controls only at the initial update.
 */
#include "platform/ui/view.h"

#include "platform/diag/diag.h"
#include "platform/ui/dialog_manager.h"
#include "platform/ui/frame.h"
#include "platform/ui/paint_bridge.h"

IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_INITIALUPDATE, HandleInitialUpdate)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CScrollView, CView)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
END_MESSAGE_MAP()

BOOL CView::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                   UINT id, void* context) {
  return CWnd::CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

void CView::OnInitialUpdate() { Invalidate(TRUE); }
void CView::OnDraw(CDC*) {}
void CView::PostNcDestroy() { delete this; }

// Starts at the direct parent and climbs, so panes and other windows in between are passed over.
// Windows without a permanent object are skipped.
CFrameWnd* CView::GetParentFrame() const {
  for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h)) {
    CWnd* w = FromHandlePermanent(h);
    if (w && w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(w);
  }
  return nullptr;
}

void CView::OnPaint() {
  // Must outlive the OnDraw call, which draws on its dc.
  platform::ui::ControlPaint paint(m_hWnd);
  OnDraw(platform::ui::DcObject(paint.dc));
}

LRESULT CView::HandleInitialUpdate(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}

// Keeps only the total size. This setter and SetScaleToFitSize undo each other's flag, so the last
// call decides.
void CScrollView::SetScrollSizes(int, SIZE total, const SIZE&, const SIZE&) {
  m_TotalSize = total;
  m_ScaleToFit = false;
}

void CScrollView::SetScaleToFitSize(SIZE logical) {
  m_TotalSize = logical;
  m_ScaleToFit = true;
}

BOOL CFormView::Create(LPCSTR, LPCSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                       void*) {
  // The template is chosen by the id given to the constructor; the class and window names passed
  // in are not used.
  const platform::ui::DialogTemplate* t =
      platform::ui::FindDialogTemplate(AfxGetResourceHandle(), m_nIDHelp);
  if (!t) {
    DRAVO_ERROR("ui", "form view template %u is not declared", m_nIDHelp);
    // Deletes this view, so no member may be read after it and the caller's pointer is dead.
    PostNcDestroy();
    return FALSE;
  }
  if (!parent || m_hWnd) return FALSE;
  HWND h =
      platform::ui::CreateDialogWindow(*t, parent->m_hWnd, true, 0, AfxGetResourceHandle(), this);
  if (!h) return FALSE;
  ::SetWindowLongPtrA(h, GWLP_ID, static_cast<LONG_PTR>(id));
  // A border asked for by the creator is the view's, whatever the template says.
  if (style & WS_BORDER) {
    ::SetWindowLongPtrA(h, GWL_STYLE, ::GetWindowLongPtrA(h, GWL_STYLE) | WS_BORDER);
  }
  ::MoveWindow(h, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
  // The total starts as the size the creator asked for, not the template's.
  m_TotalSize = CSize(rect.right - rect.left, rect.bottom - rect.top);
  if (style & WS_VISIBLE) ::ShowWindow(h, SW_SHOW);
  return TRUE;
}

void CFormView::OnInitialUpdate() {
  // Loads the controls first, so the repaint asked for by the base shows their values.
  UpdateData(FALSE);
  CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* msg) {
  if (!m_hWnd || !msg) return FALSE;
  // Keys of the form's own controls get dialog navigation; other windows are not touched.
  if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
  // Only these two messages go to dialog navigation; mouse input and the rest take the normal
  // path.
  if (msg->message != WM_KEYDOWN && msg->message != WM_CHAR) return FALSE;
  return ::IsDialogMessageA(m_hWnd, msg);
}

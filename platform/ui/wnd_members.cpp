// The thin members of CWnd over the window service: family, text, styles, geometry, state,
// painting, timers, fonts, and the default handlers.
#include <algorithm>
#include <string>

#include "platform/diag/diag.h"
#include "platform/ui/dialog_manager.h"
#include "platform/ui/paint_bridge.h"
#include "platform/ui/wnd.h"
#include "platform/win/input.h"

// Forwards CWnd operations to the global window functions for m_hWnd, and turns the handles they
// give back into objects with FromHandle, so a returned CWnd may be a temporary one owned by the
// handle map. Apart from the handle, the object state used here is m_Font, which SetFont stores
// and GetFont prefers over asking the window. The message handlers at the end fall back on
// Default(), which works on the message being handled on this thread, so they belong inside
// message handling. Colour and owner-draw messages are offered to the control first.
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

// Climbs while the window has WS_CHILD. The style is tested before each step because GetParent
// answers the owner for a popup: a popup is its own top level here, and its owner is not reached.
CWnd* CWnd::GetTopLevelParent() const {
  HWND h = m_hWnd;
  while (h && (::GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD)) h = ::GetParent(h);
  return FromHandle(h);
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }

int CWnd::SetDlgCtrlID(int id) {
  return static_cast<int>(::SetWindowLongPtrA(m_hWnd, GWLP_ID, id));
}

BOOL CWnd::IsChild(const CWnd* wnd) const { return wnd ? ::IsChild(m_hWnd, wnd->m_hWnd) : FALSE; }

CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const {
  return FromHandle(::GetNextDlgGroupItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
  return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

CWnd* CWnd::SetParent(CWnd* newParent) {
  return FromHandle(::SetParent(m_hWnd, newParent ? newParent->m_hWnd : nullptr));
}

void CWnd::SetWindowText(LPCSTR text) { ::SetWindowTextA(m_hWnd, text ? text : ""); }

int CWnd::GetWindowText(LPSTR buffer, int size) const {
  return ::GetWindowTextA(m_hWnd, buffer, size);
}

// The length excludes the terminator, so the buffer gets one byte more and is then cut to the
// count really copied. For "raw", n is 3, the buffer 4 and got 3. The length may be an
// overestimate, which is why got and not n sets the final size.
void CWnd::GetWindowText(CString& text) const {
  int n = ::GetWindowTextLengthA(m_hWnd);
  std::string buf(static_cast<size_t>(std::max(n, 0)) + 1, '\0');
  int got = ::GetWindowTextA(m_hWnd, buf.data(), static_cast<int>(buf.size()));
  buf.resize(static_cast<size_t>(std::max(got, 0)));
  text = CString(buf);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }

void CWnd::SetDlgItemText(int id, LPCSTR text) { ::SetDlgItemTextA(m_hWnd, id, text); }

// The text is emptied first, so a missing control gives an empty string and 0 instead of the
// caller's old text.
int CWnd::GetDlgItemText(int id, CString& text) const {
  text.Empty();
  if (CWnd* item = GetDlgItem(id)) item->GetWindowText(text);
  return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  ::SetDlgItemInt(m_hWnd, id, value, isSigned);
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  return ::GetDlgItemInt(m_hWnd, id, translated, isSigned);
}

void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
  ::CheckRadioButton(m_hWnd, firstId, lastId, checkId);
}
// Answers the first id in the inclusive range whose state is not zero, or 0 when none is checked
// or firstId is above lastId.
int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
  for (int id = firstId; id <= lastId; ++id) {
    if (IsDlgButtonChecked(id)) return id;
  }
  return 0;
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const {
  return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE));
}

// Bits are removed before others are added, so a bit in both masks ends up set: old 5, remove 4,
// add 6 gives 7. FALSE means that nothing had to change.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
  DWORD old = GetStyle();
  DWORD now = (old & ~remove) | add;
  if (now == old) return FALSE;
  ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(now));
  // Without swpFlags just the style bits are stored. A change to the frame needs SWP_FRAMECHANGED
  // here to be recalculated; the flags added below make the zero position and size ignored.
  if (swpFlags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
  return TRUE;
}

// Same rules as ModifyStyle, applied to the extended style.
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags) {
  DWORD old = GetExStyle();
  DWORD now = (old & ~remove) | add;
  if (now == old) return FALSE;
  ::SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(now));
  if (swpFlags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, swpFlags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
  return TRUE;
}

void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }

// A RECT is laid out as two points, left/top and right/bottom, so each corner is converted in
// place as a POINT.
void CWnd::ScreenToClient(LPRECT rect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::ClientToScreen(LPRECT rect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->left));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&rect->right));
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

// Turns edges into a size: (10, 20, 110, 70) becomes position 10, 20 and size 100 by 50. A null
// rect leaves the window alone.
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  if (rect)
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

// A null insertAfter is the same value as HWND_TOP, so callers who want to keep the stacking order
// must pass SWP_NOZORDER.
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  // Centred on the owner (the parent for a child), or on the screen without one.
  CRect outer;
  bool child = (GetStyle() & WS_CHILD) != 0;
  HWND around = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
  // A child is positioned in its parent's client coordinates, so the client rectangle is used;
  // other windows are positioned on the screen, so they need the window rectangle.
  if (child) {
    ::GetClientRect(around, &outer);
  } else if (around) {
    ::GetWindowRect(around, &outer);
  } else {
    outer = CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  }
  CRect me;
  GetWindowRect(&me);
  // Half of the spare room goes before the window: 800 outside and 200 inside gives an offset of
  // 300. A window larger than the outer area gets a negative offset and sticks out evenly on both
  // sides.
  int x = outer.left + (outer.Width() - me.Width()) / 2;
  int y = outer.top + (outer.Height() - me.Height()) / 2;
  // With an alternate owner, x and y are in that window's client coordinates, while a child is
  // placed in those of its real parent, so the point is mapped across. Without one, both are the
  // same window.
  if (child && around && alternateOwner) {
    POINT p{x, y};
    ::MapWindowPoints(around, ::GetParent(m_hWnd), &p, 1);
    x = p.x;
    y = p.y;
  }
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
// The object answered is the one that had the focus before, not this one; SetCapture and
// SetActiveWindow work alike.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
BOOL CWnd::FlashWindow(BOOL invert) { return ::FlashWindow(m_hWnd, invert); }

// A null rectangle marks the whole client area. Painting comes later, or at once through
// UpdateWindow.
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

// The defaults apply just when flags is 0. Any other value replaces them whole, so RDW_ERASE alone
// does not invalidate.
BOOL CWnd::RedrawWindow(LPCRECT rect, void* region, UINT flags) {
  if (flags == 0) flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE;
  return ::RedrawWindow(m_hWnd, rect, region, flags);
}

// With a null proc the timer arrives as WM_TIMER, and so at OnTimer through the message map.
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) {
  return ::SetTimer(m_hWnd, id, elapse, proc);
}
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

// The pointer is kept so that GetFont can answer the same object. It is handed back unchecked, so
// the font must stay valid while it is set here.
void CWnd::SetFont(CFont* font, BOOL redraw) {
  m_Font = font;
  ::SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(platform::ui::FontHandle(font)),
                 redraw);
}

// The window is asked while no font object is stored, which covers a font it received by other
// means.
CFont* CWnd::GetFont() const {
  if (m_Font) return m_Font;
  return platform::ui::FontFromHandle(
      reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
}

// The answer is the icon that was set before, so the caller can put it back or release it.
HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
  return reinterpret_cast<HICON>(
      ::SendMessageA(m_hWnd, WM_SETICON, bigIcon ? 1 : 0, reinterpret_cast<LPARAM>(icon)));
}

BOOL CWnd::ShowScrollBar(UINT bar, BOOL show) {
  // Windows here have no scroll bars: hiding one is already true.
  if (show) DRAVO_FIXME("ui", bar, "CWnd::ShowScrollBar: scroll bar %u is not built", bar);
  return TRUE;
}

// Nothing to exchange at this level; a class with control data overrides it.
void CWnd::DoDataExchange(CDataExchange*) {}

// Default handlers: the window's default processing of the message being handled.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
// Default processing validates the update region. An override that neither paints nor calls this
// leaves the region invalid, and WM_PAINT keeps coming.
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
// Default processing of WM_CLOSE destroys the window, so an override that does not call this keeps
// it open.
void CWnd::OnClose() { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
// The arguments are not passed on: changing ch before calling this does not change what default
// processing sees.
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }

// The control's own map gets the first chance to choose the brush. If it takes the message, its
// result is returned even when that is null; otherwise the default brush is used.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* wnd, UINT) {
  LRESULT r = 0;
  if (wnd && ReflectLastMsg(wnd->m_hWnd, &r)) return reinterpret_cast<HBRUSH>(r);
  return reinterpret_cast<HBRUSH>(Default());
}

// A control that draws itself ends the handling here; default processing runs when it declines or
// dis is null.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT dis) {
  if (dis && ReflectLastMsg(dis->hwndItem)) return;
  Default();
}

// CWnd: a C++ object bound to a window. Messages reach the object's message map through one
// window procedure (a handle-to-object map finds the object); what the map does not handle
// goes to the window's previous procedure (for a subclassed control) or the default one.
//
// Lifetime: WM_NCDESTROY unbinds the object, and PostNcDestroy runs once the outermost
// message of that object has returned, so a window destroyed from inside one of its own
// handlers is released after that handler (a class that deletes itself there is safe).
#pragma once

#include <string>

#include "platform/ui/cstring.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_map.h"
#include "platform/ui/ui_types.h"
#include "platform/win/timer.h"
#include "platform/win/window.h"

class CDataExchange;
class CFont;
class CMenu;
class CScrollBar;

class CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)

 public:
  CWnd() = default;
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  operator HWND() const { return m_hWnd; }  // NOLINT
  HWND GetSafeHwnd() const { return m_hWnd; }

  // Handle map.
  static CWnd* FromHandle(HWND hwnd);           // a temporary object for an unbound window
  static CWnd* FromHandlePermanent(HWND hwnd);  // the bound object or null
  BOOL Attach(HWND hwnd);
  HWND Detach();
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  // Creation. A null class name means the class layer's own window class.
  virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                      CWnd* parent, UINT id, void* context = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                int width, int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

  // Message handling.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Gives `msg` to PreTranslateMessage of its window and of each parent up to `stop`.
  static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
  LRESULT Default();
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                BOOL deep = TRUE);

  // Data exchange.
  virtual void DoDataExchange(CDataExchange* dx);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  // Modal loop of dialogs and the like: runs until EndModalLoop; answers its result.
  // BeginModalState first (so EndModalLoop during set-up counts); the loop returns at once
  // when it was already ended.
  void BeginModalState();
  void AbandonModalState();
  int RunModalLoop();
  virtual void EndModalLoop(int result);
  bool ContinueModal() const { return m_InModalLoop && !m_ModalEnded; }

  // Family and ids.
  CWnd* GetParent() const;
  CWnd* GetOwner() const { return GetParent(); }
  CWnd* GetTopLevelParent() const;
  CWnd* GetDlgItem(int id) const;
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  int SetDlgCtrlID(int id);
  BOOL IsChild(const CWnd* wnd) const;
  CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const;
  CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
  CWnd* SetParent(CWnd* newParent);

  // Text.
  void SetWindowText(LPCSTR text);
  int GetWindowText(LPSTR buffer, int size) const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int id, LPCSTR text);
  int GetDlgItemText(int id, CString& text) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int firstId, int lastId, int checkId);
  int GetCheckedRadioButton(int firstId, int lastId) const;

  // Styles.
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);

  // Geometry.
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const;
  void ScreenToClient(LPRECT rect) const;
  void ClientToScreen(LPPOINT point) const;
  void ClientToScreen(LPRECT rect) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void CenterWindow(CWnd* alternateOwner = nullptr);

  // State.
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  CWnd* SetActiveWindow();
  static CWnd* GetActiveWindow();
  CWnd* GetLastActivePopup() const;
  void BringWindowToTop();
  BOOL FlashWindow(BOOL invert);

  // Painting. GetDC answers a device context of the client area (ReleaseDC gives it back).
  CDC* GetDC();
  CDC* GetWindowDC() { return GetDC(); }
  int ReleaseDC(CDC* dc);
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void ValidateRect(LPCRECT rect);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT rect = nullptr, void* region = nullptr, UINT flags = 0);

  // Timers.
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
  BOOL KillTimer(UINT_PTR id);

  // Fonts, icons, menus.
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  HICON SetIcon(HICON icon, BOOL bigIcon);
  CMenu* GetSystemMenu(BOOL revert) const;
  BOOL ShowScrollBar(UINT bar, BOOL show = TRUE);

  // Handlers whose default is the window's default processing.
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnNcDestroy();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnSize(UINT type, int cx, int cy);
  void OnSizing(UINT side, LPRECT rect);
  void OnMove(int x, int y);
  void OnTimer(UINT_PTR id);
  void OnClose();
  void OnShowWindow(BOOL show, UINT status);
  void OnEnable(BOOL enable);
  void OnSysColorChange();
  void OnSysCommand(UINT id, LPARAM lParam);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnRButtonDblClk(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  void OnKeyUp(UINT ch, UINT repeat, UINT flags);
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnSetFocus(CWnd* oldWnd);
  void OnKillFocus(CWnd* newWnd);
  void OnCaptureChanged(CWnd* wnd);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  LRESULT OnNcHitTest(CPoint point);
  UINT OnGetDlgCode();
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  void OnDrawItem(int id, LPDRAWITEMSTRUCT dis);

  // Called after the window's last message (WM_NCDESTROY) has returned; the object is
  // unbound by then. Self-deleting classes delete themselves here.
  virtual void PostNcDestroy();

 protected:
  // The window is being bound by subclassing (before the procedure is replaced).
  virtual void PreSubclassWindow();
  // Gives a notification (WM_COMMAND from a control, owner draw, colours) to the control's
  // own map (reflection). Answers whether the control took it.
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  static BOOL ReflectLastMsg(HWND child, LRESULT* result = nullptr);

  WNDPROC m_pfnSuper = nullptr;  // the procedure that was replaced when subclassing

 private:
  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend struct WndAccess;
  bool m_InModalLoop = false;
  bool m_ModalEnded = false;
  int m_ModalResult = -1;
  int m_MessageDepth = 0;  // messages of this object being handled right now
  bool m_PendingPostNcDestroy = false;
  bool m_Temporary = false;  // made by FromHandle, owned by the handle map
  CFont* m_Font = nullptr;

  DECLARE_MESSAGE_MAP()
};

// The one window procedure of bound windows.
LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The main window of the program (hosts set it; null until they do).
CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* wnd);
// The module whose dialog templates and resources are used (null: any).
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
HINSTANCE AfxGetInstanceHandle();

namespace platform::ui {
// Name of the class layer's own window class (registered on first use).
const char* DefaultWndClassName();
// The message being handled on this thread (for Default()).
const MSG* CurrentMessage();
// The object the next window made on this thread binds to (answers the previous one).
CWnd* ExchangeCreatingWnd(CWnd* wnd);
}  // namespace platform::ui

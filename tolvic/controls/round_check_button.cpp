// The mouse and keyboard of a round radio button inside its dialog group.
#include "tolvic/controls/round_button.h"

#include "platform/win/dialog_walk.h"

namespace tolvic {

namespace {

// A group never holds more members than this; the walks stop here even if a group's order
// changed under them.
constexpr int kMaxWalk = 64;

// Null for a null handle, for a window with no permanent CWnd object and for other kinds of
// control, so callers test the result.
CRoundCheckButton* AsRoundCheck(HWND hwnd) {
  return dynamic_cast<CRoundCheckButton*>(CWnd::FromHandlePermanent(hwnd));
}

// While the mouse is captured the point may be negative or beyond the far edges. Right and bottom
// are outside.
bool InClient(HWND hwnd, CPoint point) {
  RECT r{};
  ::GetClientRect(hwnd, &r);
  return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
}

}  // namespace

// `button` may be a neighbour, whose id and handle are then reported. SendMessage returns only
// after the parent's handler has run.
void CRoundCheckButton::NotifyParent(HWND button) {
  HWND parent = ::GetParent(m_hWnd);
  if (parent == nullptr) return;
  ::SendMessageA(parent, WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(button)), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

// The walk goes round the group until it is back at this button, whose own check is left to the
// caller.
void CRoundCheckButton::UncheckGroup() {
  HWND parent = ::GetParent(m_hWnd);
  if (parent == nullptr) return;
  HWND current = m_hWnd;
  for (int i = 0; i < kMaxWalk; ++i) {
    current = ::GetNextDlgGroupItem(parent, current, FALSE);
    if (current == nullptr || current == m_hWnd) break;
    if (CRoundCheckButton* member = AsRoundCheck(current)) member->SetCheck(0);
  }
}

BOOL CRoundCheckButton::PreTranslateMessage(MSG* msg) {
  if (msg != nullptr && msg->hwnd == m_hWnd && msg->message == WM_KEYDOWN &&
      (msg->wParam == VK_LEFT || msg->wParam == VK_UP || msg->wParam == VK_RIGHT ||
       msg->wParam == VK_DOWN)) {
    UncheckGroup();
    const BOOL back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
    HWND next = ::GetNextDlgGroupItem(::GetParent(m_hWnd), m_hWnd, back);
    // The neighbour is checked before the dialog moves the focus to it, so its OnSetFocus keeps
    // the focus.
    if (CRoundCheckButton* neighbour = AsRoundCheck(next)) {
      neighbour->SetCheck(1);
      NotifyParent(next);
    }
    // UncheckGroup skipped this button, so its own check is cleared here.
    SetCheck(0);
    // Not handled: the dialog's own keys still move the focus to the neighbour.
    return FALSE;
  }
  return CRoundButton::PreTranslateMessage(msg);
}

void CRoundCheckButton::OnLButtonDown(UINT, CPoint) {
  // Pressed before the focus arrives, so the focus is not handed on to the checked member.
  m_Pressed = 1;
  SetFocus();
  // With the capture, moves and the release still arrive when the mouse has left the button.
  SetCapture();
  RedrawMark();
}

void CRoundCheckButton::OnMouseMove(UINT flags, CPoint point) {
  if (GetCapture() != this) return;
  const int pressed = InClient(m_hWnd, point) ? 1 : 0;
  if (pressed != m_Pressed) {
    m_Pressed = pressed;
    RedrawMark();
  }
  CRoundButton::OnMouseMove(flags, point);
}

void CRoundCheckButton::OnLButtonUp(UINT, CPoint point) {
  ::ReleaseCapture();
  if (InClient(m_hWnd, point)) {
    // Set directly, without SetCheck: the redraw at the end shows the check and the release
    // together.
    m_Checked = 1;
    UncheckGroup();
    NotifyParent(m_hWnd);
  }
  m_Pressed = 0;
  RedrawMark();
}

void CRoundCheckButton::OnKeyDown(UINT ch, UINT, UINT) {
  // A held key repeats WM_KEYDOWN; the repeats change nothing.
  if (ch == VK_SPACE && !m_Pressed) {
    m_Pressed = 1;
    RedrawMark();
  }
}

void CRoundCheckButton::OnKeyUp(UINT ch, UINT, UINT) {
  // Space coming up checks the button even when its key-down went elsewhere.
  if (ch != VK_SPACE) return;
  m_Checked = 1;
  NotifyParent(m_hWnd);
  UncheckGroup();
  m_Pressed = 0;
  RedrawMark();
}

void CRoundCheckButton::OnSetFocus(CWnd* oldWnd) {
  CRoundButton::OnSetFocus(oldWnd);
  // This also ends the hand-over: the checked member receives the focus, comes here and keeps it.
  // With nothing checked, the walk below goes full circle and the focus stays.
  if (m_Checked || m_Pressed) return;
  HWND parent = ::GetParent(m_hWnd);
  if (parent == nullptr) return;
  HWND current = m_hWnd;
  for (int i = 0; i < kMaxWalk; ++i) {
    current = ::GetNextDlgGroupItem(parent, current, FALSE);
    if (current == nullptr || current == m_hWnd) return;
    CRoundCheckButton* member = AsRoundCheck(current);
    if (member == nullptr) return;
    if (member->GetCheck()) {
      member->SetFocus();
      return;
    }
  }
}

BEGIN_MESSAGE_MAP(CRoundCheckButton, CRoundButton)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

}  // namespace tolvic

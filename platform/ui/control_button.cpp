// The "BUTTON" window class: push buttons, check boxes, radio buttons, group boxes and
// owner-drawn buttons.
#include <optional>
#include <string>

#include "platform/ui/control_proc.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_manager.h"
#include "platform/ui/paint_bridge.h"

namespace {

// Per-window state that lives between messages. `check` holds a BST_* check value; `pushed` is the
// pressed look, driven by mouse, space bar or BM_SETSTATE; `spaceDown` records that a space press
// began here and its release should click.
struct ButtonState {
  int check = BST_UNCHECKED;
  bool pushed = false;
  bool focused = false;
  bool spaceDown = false;
  HFONT font = nullptr;
};

// Read from the window style on each call, so a type changed by BM_SETSTYLE takes effect with the
// next message.
DWORD TypeOf(HWND hwnd) { return platform::ui::ControlStyle(hwnd) & BS_TYPEMASK; }

bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool IsCheck(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
         type == BS_AUTO3STATE;
}

// Right and bottom edges are exclusive: in a client area 75 wide, x = 74 is inside and x = 75 is
// not.
bool Inside(HWND hwnd, LPARAM lParam) {
  RECT r;
  ::GetClientRect(hwnd, &r);
  CPoint p = CPoint::FromLParam(lParam);
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void Redraw(HWND hwnd) { ::InvalidateRect(hwnd, nullptr, FALSE); }

// Redraws only on a real change, so the stream of mouse moves during a drag does not repaint each
// time.
void SetPushed(HWND hwnd, ButtonState* s, bool pushed) {
  if (s->pushed == pushed) return;
  s->pushed = pushed;
  Redraw(hwnd);
}

// The auto radio buttons of the same group, other than `self`.
void UncheckGroupOf(HWND self) {
  HWND parent = ::GetParent(self);
  if (!parent) return;
  // Every member counts, hidden and disabled ones too.
  HWND first = self;
  // Walks back to the sibling that carries WS_GROUP, or to the first sibling if none does. The
  // style is tested before stepping, so a button that starts a group itself stays put.
  while (HWND prev = ::GetWindow(first, GW_HWNDPREV)) {
    if (::GetWindowLongPtrA(first, GWL_STYLE) & WS_GROUP) break;
    first = prev;
  }
  for (HWND c = first; c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    // The starting window usually carries WS_GROUP itself, so only a later one ends the group.
    // With A (WS_GROUP), B, C, D (WS_GROUP), a click on C covers A to C and stops at D.
    if (c != first && (::GetWindowLongPtrA(c, GWL_STYLE) & WS_GROUP)) break;
    // Plain BS_RADIOBUTTON members are left to their owner. BM_SETCHECK changes the mark without a
    // BN_CLICKED from the sibling.
    if (c != self && TypeOf(c) == BS_AUTORADIOBUTTON)
      ::SendMessageA(c, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// Updates the auto types first and notifies the parent last, so a WM_COMMAND handler that asks for
// the check already gets the new value. An auto three-state button cycles 0, 1, 2, 0; the non-auto
// types only notify.
void Click(HWND hwnd, ButtonState* s) {
  DWORD type = TypeOf(hwnd);
  if (type == BS_AUTOCHECKBOX) {
    ::SendMessageA(hwnd, BM_SETCHECK, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
  } else if (type == BS_AUTO3STATE) {
    ::SendMessageA(hwnd, BM_SETCHECK, (s->check + 1) % 3, 0);
  } else if (type == BS_AUTORADIOBUTTON) {
    ::SendMessageA(hwnd, BM_SETCHECK, BST_CHECKED, 0);
    UncheckGroupOf(hwnd);
  }
  HWND parent = ::GetParent(hwnd);
  if (parent) {
    ::SendMessageA(parent, WM_COMMAND,
                   MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(hwnd)), BN_CLICKED),
                   reinterpret_cast<LPARAM>(hwnd));
  }
}

// Button types the class draws and drives: every one but the user button and push box.
bool BuiltType(DWORD type) {
  return type <= BS_GROUPBOX || type == BS_AUTORADIOBUTTON || type == BS_OWNERDRAW;
}

struct ButtonClass {
  using State = ButtonState;
  static constexpr const char* kName = "BUTTON";
  static constexpr UINT kFirstMessage = 0x00F0;  // BM_*
  static constexpr UINT kLastMessage = 0x00FF;
  static constexpr DWORD kBuiltStyles = BS_TYPEMASK;
  static State* Make(HWND hwnd) {
    DWORD type = TypeOf(hwnd);
    // An unbuilt type is reported but still gets its state, so the window is created all the same.
    if (!BuiltType(type)) DRAVO_FIXME("ui", type, "BUTTON: type %u is not built", type);
    return new State;
  }
  static void Paint(const platform::ui::ControlPaint& paint, HWND hwnd, State* s);
  static std::optional<LRESULT> Handle(HWND hwnd, State* s, UINT message, WPARAM wParam,
                                       LPARAM lParam);
};

void ButtonClass::Paint(const platform::ui::ControlPaint& paint, HWND hwnd, ButtonState* s) {
  DWORD style = platform::ui::ControlStyle(hwnd);
  bool enabled = ::IsWindowEnabled(hwnd) != FALSE;
  // An owner-drawn button paints nothing itself: the parent receives WM_DRAWITEM with the state
  // flags and the paint DC. The structure is on the stack and valid only during that send.
  if ((style & BS_TYPEMASK) == BS_OWNERDRAW) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(::GetDlgCtrlID(hwnd));
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = (s->pushed ? ODS_SELECTED : 0) | (enabled ? 0 : ODS_DISABLED) |
                    (s->focused ? ODS_FOCUS : 0) | (s->check == BST_CHECKED ? ODS_CHECKED : 0);
    dis.hwndItem = hwnd;
    dis.hDC = paint.dc;
    dis.rcItem = paint.client;
    if (HWND parent = ::GetParent(hwnd)) {
      ::SendMessageA(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    }
    return;
  }
  platform::ui::ButtonLook look{style, s->check, s->pushed, s->focused, enabled, s->font};
  platform::ui::DrawButton(paint, look, platform::ui::ControlText(hwnd));
}

// Answers a message with a value, or with nullopt when the class has no handling of its own for
// it. A click is a press that takes the capture followed by a release inside, or a space press and
// release.
std::optional<LRESULT> ButtonClass::Handle(HWND hwnd, ButtonState* s, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  DWORD type = TypeOf(hwnd);
  switch (message) {
    case WM_GETDLGCODE:
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
    case WM_LBUTTONDOWN:
    // A double click counts as another press, so the second of two quick clicks is not lost.
    case WM_LBUTTONDBLCLK:
      if (type == BS_GROUPBOX) return 0;
      if (::GetFocus() != hwnd) ::SetFocus(hwnd);
      ::SetCapture(hwnd);
      SetPushed(hwnd, s, true);
      return 0;
    case WM_MOUSEMOVE:
      // While captured, the button pops up when the pointer leaves and sinks again when it
      // returns.
      if (::GetCapture() == hwnd) SetPushed(hwnd, s, Inside(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP:
      if (::GetCapture() == hwnd) {
        // Judged before the capture is released. Releasing and redrawing can run other handlers,
        // hence the IsWindow test before the click.
        bool inside = Inside(hwnd, lParam);
        ::ReleaseCapture();
        SetPushed(hwnd, s, false);
        if (inside && ::IsWindow(hwnd)) Click(hwnd, s);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Losing the capture to another window cancels the press without a click.
      SetPushed(hwnd, s, false);
      return 0;
    case WM_KEYDOWN:
      // Key repeat sends further WM_KEYDOWN messages; spaceDown lets only the first one through.
      if (wParam == VK_SPACE && type != BS_GROUPBOX && !s->spaceDown) {
        s->spaceDown = true;
        SetPushed(hwnd, s, true);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && s->spaceDown) {
        s->spaceDown = false;
        SetPushed(hwnd, s, false);
        Click(hwnd, s);
      }
      return 0;
    case WM_SETFOCUS:
      s->focused = true;
      Redraw(hwnd);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      // Forgetting the space press means that a release arriving after focus has moved does not
      // click.
      s->spaceDown = false;
      s->pushed = false;
      Redraw(hwnd);
      return 0;
    case BM_GETCHECK:
      // Push buttons and group boxes answer unchecked whatever was stored.
      return IsCheck(type) || IsRadio(type) || type == BS_OWNERDRAW ? s->check : BST_UNCHECKED;
    case BM_SETCHECK:
      if (static_cast<int>(wParam) != s->check) {
        s->check = static_cast<int>(wParam) & 3;
        Redraw(hwnd);
      }
      return 0;
    case BM_GETSTATE:
      // The check value sits in the low two bits with the flags above it: checked and focused
      // gives 1 | 8 = 9.
      return s->check | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      SetPushed(hwnd, s, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      DWORD style = platform::ui::ControlStyle(hwnd);
      // Only the type nibble is replaced; other style bits in wParam, such as BS_LEFTTEXT, are
      // ignored.
      style = (style & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK);
      ::SetWindowLongPtrA(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
      if (lParam) Redraw(hwnd);
      return 0;
    }
    case BM_CLICK:
      // A disabled button ignores the request. Otherwise it replays a mouse click at client point
      // (0, 0), so focus, capture and notification follow the normal path.
      if (!::IsWindowEnabled(hwnd)) return 0;
      ::SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      ::SendMessageA(hwnd, WM_LBUTTONUP, 0, 0);
      return 0;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wParam);
      if (lParam) Redraw(hwnd);
      return 0;
    case WM_SETTEXT:
    case WM_ENABLE: {
      // Default handling goes first so that the repaint shows the new text or enabled state; its
      // answer is passed on.
      LRESULT r = ::DefWindowProcA(hwnd, message, wParam, lParam);
      Redraw(hwnd);
      return r;
    }
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

namespace platform::ui {

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlProc<ButtonClass>(hwnd, message, wParam, lParam);
}

}  // namespace platform::ui

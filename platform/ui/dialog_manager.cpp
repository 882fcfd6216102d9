/*
 * Builds dialog windows from templates and gives them their default behaviour. CreateDialogWindow
 * makes the window, its font and its controls, records the default button and then sends
 * WM_INITDIALOG. In a running loop, IsDialogMessageA turns navigation keys into focus moves or
 * WM_COMMAND messages and dispatches the rest, while DefDlgProcA supplies the dialog's default
 * answers. Both rely on the default button id and the saved focus in g_States, which is keyed by
 * window, guarded by g_StateLock and cleared at WM_NCDESTROY.
 */
#include "platform/ui/dialog_manager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/diag/diag.h"
#include "platform/text/gbk.h"
#include "platform/text/name_case.h"
#include "platform/ui/controls.h"
#include "platform/ui/ddx_rules.h"
#include "platform/ui/paint_bridge.h"
#include "platform/ui/wnd.h"
#include "platform/win/window.h"

namespace {

// A window without an entry reads as these defaults. A defId of 0 means that no default button is
// reported.
struct DialogState {
  int defId = IDOK;
  HWND savedFocus = nullptr;
};

std::mutex g_StateLock;
std::unordered_map<HWND, DialogState> g_States;

// Answers a copy, so the lock is released before the caller sends messages or moves the focus,
// which can come back into this code.
DialogState StateOf(HWND dialog) {
  std::lock_guard<std::mutex> guard(g_StateLock);
  auto it = g_States.find(dialog);
  return it == g_States.end() ? DialogState{} : it->second;
}

// Makes the entry when there is none. The change runs under a lock that is not recursive, so it
// may only touch the state and must not send messages. As a plain function pointer it takes only
// lambdas without captures, which is why the new value travels as an LPARAM.
void UpdateState(HWND dialog, void (*change)(DialogState&, LPARAM), LPARAM value) {
  std::lock_guard<std::mutex> guard(g_StateLock);
  change(g_States[dialog], value);
}

bool IsDialogClass(HWND hwnd) {
  char name[32] = {};
  ::GetClassNameA(hwnd, name, sizeof name);
  return std::string(name) == kDialogClassName;
}

DWORD StyleOf(HWND h) { return static_cast<DWORD>(::GetWindowLongPtrA(h, GWL_STYLE)); }

bool Usable(HWND h) { return ::IsWindowVisible(h) && ::IsWindowEnabled(h); }

// With a null message the control reports its general traits; with a real one it can also say
// whether it wants that particular key.
UINT DlgCode(HWND control, MSG* msg) {
  return static_cast<UINT>(
      ::SendMessageA(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)));
}

// The direct child of `dialog` that holds `hwnd` (itself when it is one), or null.
HWND ChildOf(HWND dialog, HWND hwnd) {
  // For the edit inside a combo box, the first turn climbs to the combo box, whose parent is the
  // dialog, and that is the answer. GetParent also reports the owner of a popup, so the climb
  // gives up at a window without WS_CHILD.
  while (hwnd && ::GetParent(hwnd) != dialog) {
    if (!(StyleOf(hwnd) & WS_CHILD)) return nullptr;
    hwnd = ::GetParent(hwnd);
  }
  return hwnd;
}

// The checked member of a group of radio buttons, for focus that enters the group.
HWND CheckedInGroup(HWND dialog, HWND member) {
  HWND h = member;
  // The group walk wraps round, so returning to the starting member ends it. When nothing is
  // checked, that member takes the focus itself.
  do {
    if ((DlgCode(h, nullptr) & DLGC_RADIOBUTTON) &&
        ::SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED)
      return h;
    h = GetNextDlgGroupItem(dialog, h, FALSE);
  } while (h && h != member);
  return member;
}

void FocusControl(HWND control) {
  ::SetFocus(control);
  // Selecting from 0 to -1 takes in the whole text, so typing replaces the old content of an edit.
  if (DlgCode(control, nullptr) & DLGC_HASSETSEL) ::SendMessageA(control, EM_SETSEL, 0, -1);
}

void PressButton(HWND dialog, int id) {
  HWND button = ::GetDlgItem(dialog, id);
  // A disabled button blocks its command, but an id without a control is still sent. Esc therefore
  // works in a dialog that has no Cancel button.
  if (button && !::IsWindowEnabled(button)) return;
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

}  // namespace

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // Closing takes the same route as Esc, so the dialog's cancel handler decides what happens
      // and the window is not destroyed here.
      PressButton(dialog, IDCANCEL);
      return 0;
    case DM_GETDEFID: {
      int id = StateOf(dialog).defId;
      // The id goes in the low word and the DC_HASDEFID mark in the high word, where the Enter
      // handling looks for it.
      return id ? static_cast<LRESULT>(MAKELPARAM(static_cast<WORD>(id), DC_HASDEFID)) : 0;
    }
    case DM_SETDEFID:
      UpdateState(
          dialog, [](DialogState& s, LPARAM v) { s.defId = static_cast<int>(v); },
          static_cast<LPARAM>(wParam));
      return TRUE;
    case WM_SETFOCUS: {
      // The dialog passes the focus on to a control. A saved control may have been destroyed,
      // hidden or disabled since, in which case the first tab stop is used.
      HWND target = StateOf(dialog).savedFocus;
      if (!target || !::IsWindow(target) || !Usable(target))
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
      if (target) ::SetFocus(target);
      return 0;
    }
    case WM_KILLFOCUS: {
      HWND focus = ::GetFocus();
      // Only a focus window inside this dialog is worth saving for the next WM_SETFOCUS.
      if (focus && ::IsChild(dialog, focus)) {
        UpdateState(
            dialog, [](DialogState& s, LPARAM v) { s.savedFocus = reinterpret_cast<HWND>(v); },
            reinterpret_cast<LPARAM>(focus));
      }
      return 0;
    }
    case WM_PAINT: {
      platform::ui::ControlPaint paint(dialog);  // erases with the dialog background
      return 0;
    }
    case WM_ERASEBKGND:
      return platform::ui::EraseDialogBackground(dialog, reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(platform::ui::DialogFontOf(dialog));
    case WM_SETFONT:
      platform::ui::SetDialogFont(dialog, reinterpret_cast<HFONT>(wParam));
      return 0;
    case WM_COMMAND:
    case WM_INITDIALOG:
      return 0;
    // Window handles can be reused, so the entry has to go, or a later dialog could inherit this
    // one's default button and focus. The break lets DefWindowProcA finish its own part of the
    // destruction.
    case WM_NCDESTROY: {
      std::lock_guard<std::mutex> guard(g_StateLock);
      g_States.erase(dialog);
      platform::ui::SetDialogFont(dialog, nullptr);
      break;
    }
    default:
      // The colour messages are numbered consecutively, so the distance from the first is the
      // control type: WM_CTLCOLOREDIT gives 1 and WM_CTLCOLORSTATIC gives 6.
      if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        return reinterpret_cast<LRESULT>(platform::ui::DefaultControlColor(
            reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX));
      }
      break;
  }
  return ::DefWindowProcA(dialog, message, wParam, lParam);
}

// TRUE means that the message was consumed or already dispatched, so the caller must not dispatch
// it again. FALSE means that it does not belong to this dialog and is still the caller's to
// handle.
BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
  if (!dialog || !msg || !msg->hwnd) return FALSE;
  if (msg->hwnd != dialog && !::IsChild(dialog, msg->hwnd)) return FALSE;
  HWND focus = msg->hwnd;
  if (msg->message == WM_KEYDOWN) {
    // When the dialog itself has the focus there is no control to ask, and the zero code lets no
    // key be claimed.
    UINT code = focus != dialog ? DlgCode(focus, msg) : 0;
    bool wantsAll = (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0;
    switch (msg->wParam) {
      case VK_TAB:
        // Leaving the switch sends the key on to the translation and dispatch at the end, so a
        // control that wants Tab receives it.
        if (code & DLGC_WANTTAB || wantsAll) break;
        if (HWND next =
                GetNextDlgTabItem(dialog, focus == dialog ? nullptr : ChildOf(dialog, focus),
                                  (::GetKeyState(VK_SHIFT) & 0x8000) ? TRUE : FALSE)) {
          // Tabbing into a radio group should land on the current choice, not on whichever button
          // the tab walk found.
          if (DlgCode(next, nullptr) & DLGC_RADIOBUTTON) next = CheckedInGroup(dialog, next);
          FocusControl(next);
        }
        return TRUE;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN: {
        if (code & DLGC_WANTARROWS || wantsAll || focus == dialog) break;
        bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
        HWND next = GetNextDlgGroupItem(dialog, ChildOf(dialog, focus), back ? TRUE : FALSE);
        // In a group of one the walk comes back to the same control, and there is nothing to move
        // or click.
        if (next && next != ChildOf(dialog, focus)) {
          FocusControl(next);
          UINT nextCode = DlgCode(next, nullptr);
          // Arrows also select an automatic radio button, through a click so that its usual
          // notification is sent. Other controls just get the focus.
          if ((nextCode & DLGC_RADIOBUTTON) &&
              (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
            ::SendMessageA(next, BM_CLICK, 0, 0);
          }
        }
        return TRUE;
      }
      case VK_RETURN: {
        if (wantsAll) break;
        int id = IDOK;
        // A focused push button answers Enter itself, default or not. Elsewhere the dialog's
        // default button is used, or IDOK when it reports none.
        if (code & DLGC_DEFPUSHBUTTON || code & DLGC_UNDEFPUSHBUTTON) {
          id = ::GetDlgCtrlID(focus);
        } else {
          LRESULT def = ::SendMessageA(dialog, DM_GETDEFID, 0, 0);
          if (HIWORD(static_cast<DWORD_PTR>(def)) == DC_HASDEFID)
            id = LOWORD(static_cast<DWORD_PTR>(def));
        }
        PressButton(dialog, id);
        return TRUE;
      }
      case VK_ESCAPE:
        if (wantsAll) break;
        PressButton(dialog, IDCANCEL);
        return TRUE;
      default:
        break;
    }
  } else if (msg->message == WM_CHAR) {
    // The characters of the keys handled above are not typed into the control.
    UINT code = focus != dialog ? DlgCode(focus, msg) : 0;
    if (!(code & (DLGC_WANTALLKEYS | DLGC_WANTCHARS)) &&
        (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 27)) {
      return TRUE;
    }
  }
  ::TranslateMessage(msg);
  ::DispatchMessageA(msg);
  return TRUE;
}

// Nothing is destroyed here. For a modal dialog only the loop is told to stop, and DoModal hides
// and destroys the window after RunModalLoop returns, so a handler can call this while its window
// is still in use.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  if (!::IsWindow(dialog)) return FALSE;
  CWnd* wnd = CWnd::FromHandlePermanent(dialog);
  if (wnd && wnd->ContinueModal()) {
    wnd->EndModalLoop(static_cast<int>(result));
  } else {
    ::ShowWindow(dialog, SW_HIDE);  // a modeless dialog is only hidden
  }
  return TRUE;
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND item = ::GetDlgItem(dialog, id);
  return item ? ::SetWindowTextA(item, text ? text : "") : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
  HWND item = ::GetDlgItem(dialog, id);
  if (!item) {
    // A missing control reads as an empty string, so the buffer is terminated on this path too.
    if (buffer && size > 0) buffer[0] = 0;
    return 0;
  }
  return static_cast<UINT>(::GetWindowTextA(item, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // The longest result, "-2147483648", needs 11 characters and the terminator.
  char buf[16];
  if (isSigned)
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
  else
    std::snprintf(buf, sizeof buf, "%u", value);
  return SetDlgItemTextA(dialog, id, buf);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  char buf[64] = {};
  GetDlgItemTextA(dialog, id, buf, sizeof buf);
  int v = 0;
  // With isSigned FALSE, "-5" parses but is refused. A refusal answers 0, which is also a valid
  // number, so a caller that must tell them apart has to pass translated.
  bool ok = platform::ui::ParseDialogInt(buf, v) && (isSigned || v >= 0);
  if (translated) *translated = ok ? TRUE : FALSE;
  return ok ? static_cast<UINT>(v) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = ::GetDlgItem(dialog, id);
  if (!item) return FALSE;
  ::SendMessageA(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND item = ::GetDlgItem(dialog, id);
  return item ? static_cast<UINT>(::SendMessageA(item, BM_GETCHECK, 0, 0)) : 0;
}

// Clears every existing button of the range except checkId and skips ids without a control. A
// checkId outside the range leaves them all unchecked.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id) {
    if (HWND item = ::GetDlgItem(dialog, id)) {
      ::SendMessageA(item, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
  return TRUE;
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = ::GetDlgItem(dialog, id);
  return item ? ::SendMessageA(item, message, wParam, lParam) : 0;
}

namespace platform::ui {

WNDPROC DefaultProcOfClass(HWND hwnd) {
  return IsDialogClass(hwnd) ? &DefDlgProcA : &::DefWindowProcA;
}

namespace {
const char* DialogClass() {
  // The static initializer registers the class once, on first use, even when several threads
  // arrive together.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = AfxWndProc;
    wc.lpszClassName = kDialogClassName;
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
  return kDialogClassName;
}
}  // namespace

HWND CreateDialogWindow(const DialogTemplate& tmpl, HWND parent, bool asChild, LPARAM initParam,
                        HINSTANCE module, CWnd* object) {
  RegisterStandardControls();
  RECT r = MapDialogUnits(tmpl, tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
  // The window stays hidden while its controls are made and WM_INITDIALOG runs; showing it is left
  // to the caller.
  DWORD style = tmpl.style & ~WS_VISIBLE;
  if (asChild) {
    style = (style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU)) | WS_CHILD;
  } else if (!(style & WS_CHILD)) {
    style |= WS_POPUP;
    // A popup dialog's position is relative to its owner's client area.
    if (parent) {
      // Both edges move by the same amount, so the size is kept: with the owner's client area at
      // 100, a left edge of 30 becomes 130.
      POINT origin{0, 0};
      ::ClientToScreen(parent, &origin);
      r.left += origin.x;
      r.right += origin.x;
      r.top += origin.y;
      r.bottom += origin.y;
    }
  }
  // The object is announced only for this one CreateWindowExA call. The earlier value is put back
  // before the controls are made, so that none of them is bound to the dialog's object.
  CWnd* outer = ExchangeCreatingWnd(object);
  HWND dialog =
      ::CreateWindowExA(tmpl.exStyle, DialogClass(), tmpl.caption.c_str(), style, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, parent, nullptr, module, nullptr);
  ExchangeCreatingWnd(outer);
  if (!dialog) return nullptr;
  HFONT font = CreateTemplateFont(tmpl.fontFace, tmpl.fontPoints);
  SetDialogFont(dialog, font);
  int defId = 0;
  for (const DialogControlTemplate& c : tmpl.controls) {
    RECT cr = MapDialogUnits(tmpl, c.x, c.y, c.cx, c.cy);
    DWORD cs = c.style | WS_CHILD | (c.hidden ? 0 : WS_VISIBLE);
    HWND item =
        ::CreateWindowExA(c.exStyle, c.className.c_str(), c.text.c_str(), cs, cr.left, cr.top,
                          cr.right - cr.left, cr.bottom - cr.top, dialog,
                          reinterpret_cast<HMENU>(static_cast<intptr_t>(c.id)), module, nullptr);
    // One failed control fails the whole dialog. Destroying the dialog takes the controls made so
    // far with it.
    if (!item) {
      DRAVO_ERROR("ui", "dialog %u: control %d of class \"%s\" could not be made", tmpl.id, c.id,
                  c.className.c_str());
      ::DestroyWindow(dialog);
      return nullptr;
    }
    ::SendMessageA(item, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The message that adds a row depends on the class; 0 marks a class without rows, whose items
    // are skipped.
    UINT add = platform::text::SameNameIgnoringCase(c.className, "COMBOBOX")  ? CB_ADDSTRING
               : platform::text::SameNameIgnoringCase(c.className, "LISTBOX") ? LB_ADDSTRING
                                                                              : 0;
    for (const std::string& row : c.items) {
      if (add) ::SendMessageA(item, add, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
    // The button kind is a number in the low style bits, not a flag, so it is compared after
    // masking. The first default push button wins.
    if (platform::text::SameNameIgnoringCase(c.className, "BUTTON") &&
        (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && !defId)
      defId = c.id;
  }
  // Recorded before WM_INITDIALOG, so that a default set by the handler is not overwritten.
  UpdateState(
      dialog, [](DialogState& s, LPARAM v) { s.defId = static_cast<int>(v); },
      defId ? defId : IDOK);
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  // The handler's answer decides the focus: nonzero puts it on the first tab stop, zero leaves it
  // where the handler set it.
  if (::SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam) && first) {
    FocusControl(first);
  }
  return dialog;
}

void DispatchUiMessage(MSG& msg) {
  // A message taken by the walk is finished; dispatching it as well would handle it twice.
  if (CWnd::WalkPreTranslateTree(nullptr, &msg)) return;
  ::TranslateMessage(&msg);
  ::DispatchMessageA(&msg);
}

int RunMessageLoop() {
  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchUiMessage(msg);
  return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0;
}

}  // namespace platform::ui

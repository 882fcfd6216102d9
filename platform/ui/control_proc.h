// The frame every standard control's window procedure shares. A control class describes
// itself in a small struct and its procedure is ControlProc<ThatStruct>:
//
//   struct ButtonClass {
//     using State = ButtonState;                    // what one control keeps
//     static constexpr const char* kName = "BUTTON";
//     static constexpr UINT kFirstMessage = 0x00F0;  // the class's own messages (BM_*)
//     static constexpr UINT kLastMessage = 0x00FF;
//     static constexpr DWORD kBuiltStyles = ...;     // control style bits (low word) it honours
//     static State* Make(HWND hwnd);                 // on WM_NCCREATE, before the text is set
//     static void Created(HWND hwnd, State* s);      // (if any) after DefWindowProc set the text
//     static void Paint(const ControlPaint& paint, HWND hwnd, State* s);
//     static std::optional<LRESULT> Handle(HWND, State*, UINT, WPARAM, LPARAM);
//   };
//
// The frame keeps the state in the window's first extra slot from WM_NCCREATE to
// WM_NCDESTROY, answers WM_ERASEBKGND (the paint fills the whole client area), paints
// WM_PAINT through a ControlPaint and answers WM_GETFONT from the state's `font`. Every other
// message goes to Handle; what it leaves (nullopt) goes to DefWindowProc, and a message of the
// class's own range left that way, like a style bit the class does not honour, is reported
// once as a fixme on the "ui" channel.
#pragma once

#include <optional>
#include <string>

#include "platform/diag/diag.h"
#include "platform/ui/paint_bridge.h"
#include "platform/ui/wnd.h"

namespace platform::ui {

// What every control's code asks of its window: its style, its text (GBK) and a notification
// to its parent (WM_COMMAND with the control's id and `code`).
inline DWORD ControlStyle(HWND hwnd) {
  return static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_STYLE));
}
inline std::string ControlText(HWND hwnd) {
  int n = ::GetWindowTextLengthA(hwnd);
  std::string t(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
  t.resize(static_cast<size_t>(::GetWindowTextA(hwnd, t.data(), static_cast<int>(t.size()))));
  return t;
}
inline void NotifyParent(HWND hwnd, UINT code) {
  if (HWND parent = ::GetParent(hwnd)) {
    ::SendMessageA(parent, WM_COMMAND,
                   MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(hwnd)), static_cast<WORD>(code)),
                   reinterpret_cast<LPARAM>(hwnd));
  }
}

template <typename Class>
LRESULT ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  using State = typename Class::State;
  auto* s = reinterpret_cast<State*>(::GetWindowLongPtrA(hwnd, 0));
  if (message == WM_NCCREATE) {
    DRAVO_FIXME_BITS("ui", ControlStyle(hwnd) & 0xFFFF & ~Class::kBuiltStyles,
                     "style 0x%X of %s is not built", Class::kName);
    State* made = Class::Make(hwnd);
    ::SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(made));
    LRESULT r = ::DefWindowProcA(hwnd, message, wParam, lParam);
    if constexpr (requires { Class::Created(hwnd, made); }) Class::Created(hwnd, made);
    return r;
  }
  if (!s) return ::DefWindowProcA(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      ::SetWindowLongPtrA(hwnd, 0, 0);
      delete s;
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(s->font);
    case WM_PAINT: {
      ControlPaint paint(hwnd);
      Class::Paint(paint, hwnd, s);
      return 0;
    }
    default:
      break;
  }
  if (std::optional<LRESULT> handled = Class::Handle(hwnd, s, message, wParam, lParam)) {
    return *handled;
  }
  if (message >= Class::kFirstMessage && message <= Class::kLastMessage) {
    DRAVO_FIXME("ui", message, "%s: message 0x%04X is not built", Class::kName, message);
  }
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace platform::ui

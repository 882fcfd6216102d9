// The dialog manager: dialog windows made from templates, their default procedure, keyboard
// navigation (IsDialogMessage: Tab, arrows within a WS_GROUP group, Enter and Esc as the
// default button and IDCANCEL) and the dialog-item helpers, under their Windows names.
#pragma once

#include <string>

#include "platform/ui/dialog_template.h"
#include "platform/ui/ui_types.h"
#include "platform/win/dialog_walk.h"
#include "platform/win/message_queue.h"

// Window class of dialogs.
constexpr const char* kDialogClassName = "#32770";

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessageA(HWND dialog, LPMSG msg);
inline BOOL IsDialogMessage(HWND dialog, LPMSG msg) { return IsDialogMessageA(dialog, msg); }
BOOL EndDialog(HWND dialog, INT_PTR result);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
inline BOOL SetDlgItemText(HWND d, int id, LPCSTR t) { return SetDlgItemTextA(d, id, t); }
inline LRESULT SendDlgItemMessage(HWND d, int id, UINT m, WPARAM w, LPARAM l) {
  return SendDlgItemMessageA(d, id, m, w, l);
}

class CWnd;

namespace platform::ui {

// The default procedure of windows of the class layer's own classes.
WNDPROC DefaultProcOfClass(HWND hwnd);

// Makes the dialog window of `tmpl` (hidden) and its controls. A child dialog (a form view)
// takes WS_CHILD and no caption. The window procedure is the class layer's, so the object
// that is being created (CWnd::CreateEx's) is bound to it. Null on failure.
HWND CreateDialogWindow(const DialogTemplate& tmpl, HWND parent, bool asChild, LPARAM initParam,
                        HINSTANCE module, CWnd* object);

// A message taken from the queue in a loop of the class layer: the pre-translate walk, then
// translation and dispatch.
void DispatchUiMessage(MSG& msg);
// A host's main loop: GetMessage and DispatchUiMessage until WM_QUIT; answers its code.
int RunMessageLoop();

}  // namespace platform::ui

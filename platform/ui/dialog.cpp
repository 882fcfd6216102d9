/*
 * Runs a template dialog as a modal or a modeless window. Both ways find the template by m_nIDHelp
 * and pass it with this object to CreateDialogWindow, whose WM_INITDIALOG comes through the
 * message map to OnInitDialog, so the fields are loaded before the dialog is shown. The OK and
 * Cancel commands lead to EndDialog, which stops the modal loop or hides a modeless window.
 */
#include "platform/ui/dialog.h"

#include "platform/diag/diag.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_manager.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

const platform::ui::DialogTemplate* CDialog::FindTemplate() const {
  const platform::ui::DialogTemplate* t =
      platform::ui::FindDialogTemplate(AfxGetResourceHandle(), m_nIDHelp);
  if (!t) DRAVO_ERROR("ui", "dialog template %u is not declared", m_nIDHelp);
  return t;
}

namespace {
// A child window cannot own a dialog, so the climb goes on to the nearest ancestor without
// WS_CHILD.
HWND TopLevelOf(HWND h) {
  while (h && (::GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD)) h = ::GetParent(h);
  return h;
}
}  // namespace

INT_PTR CDialog::DoModal() {
  const platform::ui::DialogTemplate* t = FindTemplate();
  if (!t || m_hWnd) return -1;
  HWND owner = TopLevelOf(m_pParentWnd ? m_pParentWnd->m_hWnd
                                       : (AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr));
  // Only an owner that was enabled is disabled and later enabled again; one already disabled, for
  // example by another modal dialog, stays that way.
  bool reenable = owner && ::IsWindowEnabled(owner);
  if (reenable) ::EnableWindow(owner, FALSE);
  // The modal state must begin before the window exists: OnInitDialog runs during creation and may
  // already call EndDialog, which asks ContinueModal whether there is a loop to end. In that case
  // the dialog is not shown below.
  BeginModalState();
  HWND h = platform::ui::CreateDialogWindow(*t, owner, false, 0, AfxGetResourceHandle(), this);
  int result = -1;
  if (h) {
    if (ContinueModal()) ::ShowWindow(h, SW_SHOWNORMAL);
    result = RunModalLoop();
    // The owner gets the activation back before the dialog goes, as on the original platform.
    if (reenable) ::EnableWindow(owner, TRUE);
    reenable = false;
    if (owner && ::IsWindow(owner)) ::SetActiveWindow(owner);
    if (::IsWindow(h)) {
      ::ShowWindow(h, SW_HIDE);
      ::DestroyWindow(h);
    }
  } else {
    AbandonModalState();
  }
  if (reenable) ::EnableWindow(owner, TRUE);
  return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_nIDHelp = templateId;
  m_pParentWnd = parent;
  const platform::ui::DialogTemplate* t = FindTemplate();
  if (!t || m_hWnd) return FALSE;
  HWND h = platform::ui::CreateDialogWindow(*t, parent ? parent->m_hWnd : nullptr, false, 0,
                                            AfxGetResourceHandle(), this);
  if (!h) return FALSE;
  if (t->style & WS_VISIBLE) ::ShowWindow(h, SW_SHOWNORMAL);
  return TRUE;
}

void CDialog::EndDialog(int result) {
  if (m_hWnd) ::EndDialog(m_hWnd, result);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

// Answering TRUE lets CreateDialogWindow focus the first tab stop; an override that sets the focus
// itself must answer FALSE to keep it.
BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (!m_hWnd || !msg) return FALSE;
  return ::IsDialogMessageA(m_hWnd, msg);
}

void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }

void CDialog::NextDlgCtrl() const {
  if (HWND h = ::GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE)) ::SetFocus(h);
}
void CDialog::PrevDlgCtrl() const {
  if (HWND h = ::GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE)) ::SetFocus(h);
}
void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control && control->m_hWnd) ::SetFocus(control->m_hWnd);
}

// CDialog: a dialog on a template declared in code (platform/ui/dialog_template.h).
// DoModal disables the owner, makes the dialog and its controls, runs OnInitDialog (which
// loads the data exchange), shows it and runs a modal loop until EndDialog; the loop keeps
// timers, paints and other threads' SendMessage calls going. Create makes a modeless one.
// Enter presses the default button (IDOK), Esc IDCANCEL; OnOK saves the data exchange and
// ends with IDOK only when it succeeds; OnCancel ends with IDCANCEL.
#pragma once

#include "platform/ui/ddx.h"
#include "platform/ui/dialog_manager.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/wnd.h"

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  using CWnd::Create;
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr)
      : m_nIDHelp(templateId), m_pParentWnd(parent) {}

  virtual INT_PTR DoModal();
  // Modeless: made now, shown when the template says WS_VISIBLE.
  BOOL Create(UINT templateId, CWnd* parent = nullptr);
  void EndDialog(int result);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  BOOL PreTranslateMessage(MSG* msg) override;

  void SetDefID(UINT id);
  DWORD GetDefID() const;
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* control);

  UINT GetTemplateId() const { return m_nIDHelp; }

 protected:
  LRESULT HandleInitDialog(WPARAM, LPARAM);
  const platform::ui::DialogTemplate* FindTemplate() const;

  UINT m_nIDHelp = 0;  // the template id
  CWnd* m_pParentWnd = nullptr;

  DECLARE_MESSAGE_MAP()
};

/*
 * Gives dialogs a countdown in the caption and a tiled background. The timer runs only after
 * StartCountdown, so a dialog that does not call it waits without limit; from then on OnTimer
 * drives the count and closes the dialog.
 */
#include "tolvic/dialogs/countdown_dialog.h"

#include "hosts/tolvic/library/image.h"
#include "platform/ui/gdi_classes.h"
#include "tolvic/controls/resource_module.h"
#include "tolvic/dialogs/dialog_templates.h"

namespace tolvic {

void PaintDialogTile(HDC dc, const RECT& area) {
  CImage tile;
  if (tile.LoadBitmapA(CCountdownDialog::kBackgroundTile, ResourceModule())) {
    tile.TitleDrawImage(dc, area.left, area.top, area.right - area.left, area.bottom - area.top);
  }
}

CCountdownDialog::CCountdownDialog(UINT templateId, CWnd* parent, std::string captionFormat)
    : CDialog(templateId, parent), m_CaptionFormat(std::move(captionFormat)) {
  RegisterDialogTemplates();
}

void CCountdownDialog::MoveTo(int x, int y) {
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CCountdownDialog::StartCountdown() {
  m_Counter = kStart;
  SetTimer(kTimer, kTickMs);
}

void CCountdownDialog::OnTimer(UINT_PTR id) {
  if (id != kTimer) return;
  // Lowered before it is shown, so the first tick shows 14 and the last one 0.
  --m_Counter;
  CString caption;
  caption.Format(m_CaptionFormat.c_str(), m_Counter);
  SetWindowText(caption);
  if (m_Counter <= 0) {
    KillTimer(kTimer);
    EndDialog(0);
  }
}

// TRUE reports the background as erased, so no default fill flashes before OnPaint lays the tile.
BOOL CCountdownDialog::OnEraseBkgnd(CDC*) { return TRUE; }

void CCountdownDialog::OnPaint() {
  CPaintDC dc(this);
  RECT client{};
  GetClientRect(&client);
  PaintDialogTile(dc.GetSafeHdc(), client);
}

BEGIN_MESSAGE_MAP(CCountdownDialog, CDialog)
ON_WM_TIMER()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

}  // namespace tolvic

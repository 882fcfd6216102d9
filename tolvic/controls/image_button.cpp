/*
 * Keeps one current look per button and redraws the matching bitmap whenever mouse, capture,
 * enable or paint messages change it. Most changes go through SetLook, which stores the look and
 * draws at once through a window DC, outside the paint cycle. Capture and look are tied together:
 * losing the capture puts any look but disabled back to normal.
 */
#include "tolvic/controls/image_button.h"

#include "hosts/tolvic/library/image.h"
#include "platform/ui/gdi_classes.h"
#include "tolvic/controls/resource_module.h"

namespace tolvic {

CImageButton::CImageButton() : m_hResource(ResourceModule()) {}

void CImageButton::LoadImages(int normal, int hover, int pressed, int disabled, int cursor) {
  if (normal < 0 || hover < 0) return;
  // Asks again in case the constructor got a null handle.
  if (m_hResource == nullptr) m_hResource = ResourceModule();
  {
    CImage image;
    if (image.LoadBitmapA(static_cast<UINT>(normal), m_hResource) && m_hWnd != nullptr) {
      RECT r{};
      GetWindowRect(&r);
      // GetWindowRect gives screen coordinates, while SetWindowPos places a child in its parent's,
      // so the corner would move without this conversion.
      if (CWnd* parent = GetParent()) parent->ScreenToClient(&r);
      SetWindowPos(nullptr, r.left, r.top, image.GetWidth(), image.GetHeight(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  m_Normal = normal;
  m_Hover = hover;
  m_Pressed = pressed;
  m_Disabled = disabled;
  m_Look = kNormal;
  m_hCursor = LoadModuleCursor(m_hResource, cursor);
}

int CImageButton::CurrentImageId() const {
  int id = m_Normal;
  switch (m_Look) {
    case kDisabled:
      id = m_Disabled;
      break;
    case kPressed:
      id = m_Pressed;
      break;
    case kHover:
      id = m_Hover;
      break;
    case kNormal:
      break;
  }
  return id < 0 ? m_Normal : id;
}

void CImageButton::Draw() {
  if (m_hWnd == nullptr) return;
  // Loaded for this drawing: a missing bitmap draws nothing.
  CImage image;
  const int id = CurrentImageId();
  if (id < 0 || !image.LoadBitmapA(static_cast<UINT>(id), m_hResource)) return;
  CDC* dc = GetDC();
  if (dc == nullptr) return;
  image.DrawImage(dc->GetSafeHdc(), 0, 0, 0, 0, 0, 0);
  ReleaseDC(dc);
}

void CImageButton::SetLook(Look look) {
  m_Look = look;
  Draw();
}

void CImageButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (dis != nullptr && dis->CtlType == ODT_BUTTON) Draw();
}

LRESULT CImageButton::OnNcHitTest(CPoint point) {
  // Capturing at the hit test means the button also hears of the pointer's first move outside it,
  // which ends the hover look.
  if (m_Look != kDisabled) SetCapture();
  return CButton::OnNcHitTest(point);
}

void CImageButton::OnMouseMove(UINT flags, CPoint point) {
  CButton::OnMouseMove(flags, point);
  if (m_Look == kDisabled) return;
  ::SetCursor(m_hCursor);
  RECT client{};
  GetClientRect(&client);
  const bool inside = point.x >= client.left && point.x < client.right && point.y >= client.top &&
                      point.y < client.bottom;
  if (inside) {
    if (m_Look == kNormal) SetLook(kHover);
    if (GetCapture() != this) SetCapture();
  } else {
    // Releasing sends WM_CAPTURECHANGED, whose handler already sets the normal look; the next line
    // covers a button that did not hold the capture. Coming back with the mouse still down gives
    // hover, not pressed.
    if (GetCapture() == this) ::ReleaseCapture();
    if (m_Look == kHover || m_Look == kPressed) SetLook(kNormal);
  }
}

void CImageButton::OnLButtonDown(UINT flags, CPoint point) {
  SetLook(kPressed);
  CButton::OnLButtonDown(flags, point);
}

void CImageButton::OnLButtonUp(UINT flags, CPoint point) {
  // Set before the base class runs: its release of the capture then ends the click in the normal
  // look, and hover returns with the next move inside.
  SetLook(kHover);
  CButton::OnLButtonUp(flags, point);
}

void CImageButton::OnCaptureChanged(CWnd* wnd) {
  // The message also comes when the button itself calls SetCapture; the check on GetCapture keeps
  // the look in that case.
  if (GetCapture() != this && m_Look != kDisabled) SetLook(kNormal);
  CButton::OnCaptureChanged(wnd);
}

// The empty CPaintDC validates the update region; without it WM_PAINT would keep coming, since
// Draw uses a DC of its own. A paint also ends hover or pressed.
void CImageButton::OnPaint() {
  { CPaintDC validate(this); }
  if (m_Look != kDisabled) m_Look = kNormal;
  Draw();
}

void CImageButton::OnEnable(BOOL enable) {
  CButton::OnEnable(enable);
  SetLook(enable ? kNormal : kDisabled);
}

BOOL CImageButton::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(m_hCursor);
  return TRUE;
}

BEGIN_MESSAGE_MAP(CImageButton, CButton)
ON_WM_NCHITTEST()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
ON_WM_PAINT()
ON_WM_ENABLE()
ON_WM_SETCURSOR()
ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

}  // namespace tolvic

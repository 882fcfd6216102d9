// Round radio buttons: a 12 x 12 rounded mark with a 3-D ring, drawn over the dialogs'
// background tile. CRoundButton holds the colours (after the system colours), the pens and
// the painting; CRoundCheckButton adds the mouse and keyboard of a radio button in a dialog
// group (click or Space selects and unchecks the rest of the group, the arrows move the
// selection through it, a focus landing on an unchecked member goes to the checked one).
// Attaching makes the window owner-drawn, so the owner reads and sets the state through
// GetCheck and SetCheck.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/gdi_classes.h"

namespace tolvic {

class CRoundButton : public CButton {
 public:
  CRoundButton();

  // The mark is redrawn when the value changes.
  void SetCheck(int check);
  int GetCheck() const { return m_Checked; }
  int IsPressed() const { return m_Pressed; }

  // Colours in the order highlight, light, face, face-shadow, shadow, dark, shadow-dark.
  enum Colour { kHighlight, kLight, kFace, kFaceShadow, kShadow, kDark, kShadowDark, kColours };
  COLORREF ColourOf(Colour c) const { return m_Colours[c]; }

  // The mark's rectangle for a client rectangle (its top-left is the mark's origin).
  static RECT MarkRect(const RECT& client);

 protected:
  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT dis) override;

  void OnSysColorChange();
  void OnLButtonDblClk(UINT flags, CPoint point);
  LRESULT OnGetCheck(WPARAM, LPARAM);
  LRESULT OnSetCheck(WPARAM check, LPARAM);
  DECLARE_MESSAGE_MAP()

  void RedrawMark();

  int m_Pressed = 0;
  int m_Checked = 0;

 private:
  // Pens in the order highlight, face, light, face-shadow, shadow, dark, shadow-dark.
  enum Pen {
    kPenHighlight,
    kPenFace,
    kPenLight,
    kPenFaceShadow,
    kPenShadow,
    kPenDark,
    kPenShadowDark,
    kPens
  };
  void ComputeColours();
  void RebuildPens();
  void DrawMark(HDC dc, int x, int y, bool disabled);

  CPen m_Pens[kPens];
  COLORREF m_Colours[kColours] = {};
};

class CRoundCheckButton : public CRoundButton {
 public:
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnKeyDown(UINT ch, UINT repeat, UINT flags);
  void OnKeyUp(UINT ch, UINT repeat, UINT flags);
  void OnSetFocus(CWnd* oldWnd);
  DECLARE_MESSAGE_MAP()

 private:
  void NotifyParent(HWND button);
  // Unchecks every other round radio button of this button's dialog group.
  void UncheckGroup();
};

}  // namespace tolvic

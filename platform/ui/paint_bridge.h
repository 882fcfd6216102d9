// What the controls and dialogs need from the drawing service, in one place: the template
// font, dialog fonts, backgrounds, control colours and each control's look. The look is the
// standard one of each control kind, drawn on the window's own surface.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/ui_types.h"

class CDC;
class CFont;

namespace platform::ui {

// A see-through window (WS_EX_TRANSPARENT) starts each paint with nothing drawn in the paint
// area, so what lies beneath shows wherever the paint draws nothing.
void ClearSeeThrough(HWND hwnd, HDC dc, const RECT& area);

HFONT CreateTemplateFont(const std::string& face, int points);
void SetDialogFont(HWND dialog, HFONT font);  // null forgets
HFONT DialogFontOf(HWND dialog);
// Fills the dialog's client area with the button face colour; false without a DC.
bool EraseDialogBackground(HWND dialog, HDC dc);
// The brush (and text colours set on `dc`) a control of kind CTLCOLOR_xxx paints with.
HBRUSH DefaultControlColor(HDC dc, UINT kind);

// A paint of a control: begins (validating the window), hands the DC, ends.
struct ControlPaint {
  explicit ControlPaint(HWND hwnd);
  ~ControlPaint();
  ControlPaint(const ControlPaint&) = delete;
  ControlPaint& operator=(const ControlPaint&) = delete;
  HWND hwnd;
  HDC dc;
  RECT client;
  void* impl;  // the drawing service's paint record
};

// Looks of the standard controls (nothing when there is no DC).
struct ButtonLook {
  DWORD style;
  int check;
  bool pushed;
  bool focused;
  bool enabled;
  HFONT font;
};
void DrawButton(const ControlPaint& paint, const ButtonLook& look, const std::string& text);
void DrawStatic(const ControlPaint& paint, DWORD style, bool enabled, HFONT font,
                const std::string& text);
void DrawEdit(const ControlPaint& paint, bool enabled, bool focused, HFONT font,
              const std::string& text, int selStart, int selEnd);
struct ListLook {
  HFONT font;
  int itemHeight;
  int topIndex;
  int curSel;
  bool focused;
};
void DrawListBox(const ControlPaint& paint, const ListLook& look,
                 const std::vector<std::string>& rows);
void DrawComboBox(const ControlPaint& paint, bool enabled, HFONT font, const std::string& text);

// Height in pixels of one text line in `font` (a default font when null).
int LineHeight(HFONT font);

// The device context object of a handle (a temporary one for an unwrapped handle).
CDC* DcObject(HDC dc);
HFONT FontHandle(CFont* font);
CFont* FontFromHandle(HFONT font);

}  // namespace platform::ui

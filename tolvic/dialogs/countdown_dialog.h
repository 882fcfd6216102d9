// The pattern the result, request, rule (answer mode) and save dialogs share: a count from 15
// shown in the caption at each tick of timer 1 (every 1000 ms), ending the dialog with 0 when
// it reaches 0, and the dialogs' background tile (bitmap 440) painted over the client area.
// The template's own caption stands until the first tick.
#pragma once

#include <string>

#include "platform/ui/dialog.h"

namespace tolvic {

class CCountdownDialog : public CDialog {
 public:
  static constexpr int kStart = 15;
  static constexpr UINT_PTR kTimer = 1;
  static constexpr UINT kTickMs = 1000;
  static constexpr int kBackgroundTile = 440;

  // `captionFormat`: GBK with one %d for the count.
  CCountdownDialog(UINT templateId, CWnd* parent, std::string captionFormat);

  int Counter() const { return m_Counter; }
  // Moves the dialog to a screen position keeping its size.
  void MoveTo(int x, int y);

 protected:
  void StartCountdown();
  void OnTimer(UINT_PTR id);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  std::string m_CaptionFormat;
  int m_Counter = kStart;
};

// The tile over a rectangle of a DC (also under the round radio buttons).
void PaintDialogTile(HDC dc, const RECT& area);

}  // namespace tolvic

// CTextButton: a group frame, an etched rectangle with its caption set into the top line.
#pragma once

#include "platform/ui/controls.h"

namespace tolvic {

class CTextButton : public CButton {
 protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()
};

}  // namespace tolvic

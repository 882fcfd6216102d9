// CResponseToSettime (dravo-hall): the small modeless box that tells the waiting side that the
// other side is deciding on the time rules (template 1002). The window makes one for each
// wait and destroys it when the answer comes.
#pragma once

#include "platform/ui/dialog.h"

class CResponseToSettime : public CDialog {
 public:
  enum : UINT { IDD = 1002 };
  CResponseToSettime() { RegisterTemplate(); }
  static void RegisterTemplate();
};

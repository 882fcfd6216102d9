// The abstract base of the client's own GUI controls: an engine GUI object with id 0, not
// static, visible and enabled, colour 0; only drawing is left to the control.
#pragma once

#include "engines/hge/hge_gui.h"

class GuiControl : public hgeGUIObject {
 public:
  GuiControl() {
    id = 0;
    bStatic = false;
    bVisible = true;
    bEnabled = true;
    color = 0;
  }
  void Render() override = 0;
};

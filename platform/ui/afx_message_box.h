// Message boxes of the class layer. MessageBoxA is the window service's (scripted in tests);
// AfxMessageBox shows one owned by the active window with the program's caption.
#pragma once

#include "platform/ui/ui_types.h"
#include "platform/win/message_box.h"

int AfxMessageBox(LPCSTR text, UINT type = 0, UINT helpId = 0);

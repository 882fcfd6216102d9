// The client's resource module: the module the host designates as the framework's resource
// handle. One store serves the controls, the dialogs and the board: the image buttons, which
// take "their own module" at construction, take this one too.
#pragma once

#include "platform/win/user_types.h"

namespace tolvic {

HINSTANCE ResourceModule();

// The module's cursor `id`, or the standard arrow for a negative id.
HCURSOR LoadModuleCursor(HINSTANCE module, int id);

}  // namespace tolvic

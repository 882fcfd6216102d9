// The client's dialog templates (result, settings, request, rule, referee, save), declared
// in code. Registered once, on the first call; every dialog's constructor calls it.
#pragma once

#include "platform/ui/dialog_template.h"

namespace tolvic {

void RegisterDialogTemplates();

}  // namespace tolvic

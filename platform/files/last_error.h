// The thread's last-error value and the error codes the file, registry and process services
// report through it (or return, for the registry calls). Both live with the kernel and
// window services, so every service shares one value and one set of codes.
#pragma once

#include "platform/win/last_error.h"
#include "platform/win/win_constants.h"

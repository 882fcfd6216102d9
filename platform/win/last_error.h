// The calling thread's last error code, as the kernel and window services leave it.
#pragma once

#include "platform/win/win_types.h"

DWORD GetLastError();
void SetLastError(DWORD error);

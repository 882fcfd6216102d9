// LoadCursorFromFileW / LoadCursorFromFileA: a cursor from a .cur (or .ico) file, a Windows
// name taken against the current directory; released with DestroyCursor. A missing or
// unreadable file gives null (ERROR_FILE_NOT_FOUND or ERROR_BAD_FORMAT, the latter with a
// line on the diagnostics channel).
#pragma once

#include "platform/win/user_types.h"

HCURSOR LoadCursorFromFileW(LPCWSTR fileName);
HCURSOR LoadCursorFromFileA(LPCSTR fileName);

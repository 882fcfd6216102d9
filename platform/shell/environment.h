// The process's environment variables as the Windows calls see them: GBK texts, names
// compared ignoring ASCII letter case, kept in this process only (the Linux environment is
// read once at first use and never written, so no other thread's getenv races a change).
// Launched programs receive the block (converted to UTF-8).
#pragma once

#include <string>
#include <vector>

#include "platform/files/last_error.h"
#include "platform/win/win_types.h"

// A null value deletes the variable; a name that is empty or holds '=' is refused.
BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value);
// The length copied, or the size needed (with the terminator) when the buffer is too small;
// 0 with ERROR_ENVVAR_NOT_FOUND for a missing variable.
DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size);

namespace platform::shell {

// "NAME=value" entries in UTF-8, for a launched program.
std::vector<std::string> EnvironmentBlock();
// Back to the Linux environment as it was at start (tests).
void ResetEnvironment();

}  // namespace platform::shell

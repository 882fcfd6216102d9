// The Windows file calls the clients make, over the name mapping of path_map.h. Relative names
// are taken against the process's current directory, as Windows does.
#pragma once

#include <cstdio>
#include <string_view>

#include "platform/files/last_error.h"
#include "platform/files/path_map.h"
#include "platform/win/win_types.h"

#ifndef INVALID_FILE_ATTRIBUTES
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#endif
#ifndef FILE_ATTRIBUTE_READONLY
#define FILE_ATTRIBUTE_READONLY 0x00000001u
#endif
#ifndef FILE_ATTRIBUTE_DIRECTORY
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#endif
#ifndef FILE_ATTRIBUTE_ARCHIVE
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#endif
#ifndef MOVEFILE_REPLACE_EXISTING
#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#endif

// The current directory as a Windows name without a trailing backslash ("C:\home\u\dravo").
// Returns the length written, or the size needed (with the terminator) when the buffer is
// too small, in which case nothing is written.
DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer);
// The name must be an existing directory.
BOOL SetCurrentDirectoryA(LPCSTR pathName);

// The host program (null module or the handle GetModuleHandleA(nullptr) gives): its path under
// the base directory. Other modules are unknown (0, ERROR_MOD_NOT_FOUND). A long path is cut
// to size − 1 characters and terminated; the result is then `size` with
// ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);
// Only the host program's handle (null name) is known.
HMODULE GetModuleHandleA(LPCSTR moduleName);

// Security attributes are not supported; pass null.
BOOL CreateDirectoryA(LPCSTR pathName, LPVOID securityAttributes);
// A file without write permission counts as read-only and is not deleted (ERROR_ACCESS_DENIED).
BOOL DeleteFileA(LPCSTR fileName);
BOOL MoveFileA(LPCSTR existingFileName, LPCSTR newFileName);
BOOL MoveFileExA(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags);
DWORD GetFileAttributesA(LPCSTR fileName);
BOOL PathFileExistsA(LPCSTR path);

// The temporary folder (a setting, /tmp or $TMPDIR by default) with a trailing backslash.
DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer);
// unique 0: creates a new empty file "<path>\<prefix, 3 chars><hex>.TMP" and answers its
// number; otherwise only forms the name. 0 on failure. `tempFileName` holds MAX_PATH bytes.
UINT GetTempFileNameA(LPCSTR pathName, LPCSTR prefixString, UINT unique, LPSTR tempFileName);

namespace platform::files {

// Opens a file by its Windows name with fopen's `mode`; a file that is created keeps the
// spelling given. nullptr (last error set) when the name is refused or the open fails.
std::FILE* OpenFile(std::string_view windowsName, const char* mode,
                    const ResolveOptions& options = {});

}  // namespace platform::files

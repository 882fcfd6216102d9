// The path text helpers the clients use on Windows names: pure string work on GBK text (a
// trail byte 0x5C of a double-byte character is not a separator) or UTF-16 text.
#pragma once

#include "platform/win/win_types.h"

// Removes the last component and its backslash ("C:\a\b.exe" → "C:\a", "C:\a" → "C:\",
// "b.exe" → ""). TRUE when something was removed.
BOOL PathRemoveFileSpecA(LPSTR path);
BOOL PathRemoveFileSpecW(LPWSTR path);
// Appends a backslash unless the text ends in one; answers the terminator's address, or null
// when the result would not fit in MAX_PATH.
LPSTR PathAddBackslashA(LPSTR path);

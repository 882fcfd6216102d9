// The Windows profile (ini file) calls, over ProfileText (profile_text.h) and the name mapping.
//
// A relative file name is taken against the base directory (it stands in for the Windows
// directory, where Windows looks for such names). Files are read and written as GBK bytes;
// a write replaces the file in one step (a new file renamed over the old one) and keeps the
// rest of it byte for byte. Section, key and value texts that would add lines or keys (CR or
// LF anywhere, '=' in a key or a key starting with '[' or ';', ']' in a section) are refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/win/win_types.h"

// Missing key or file: the default (trailing blanks removed; null counts as ""). The answer is
// the number of bytes copied; a longer value is cut to size − 1 bytes. A null section lists
// the section names, a null key the section's key names, each ending in a zero byte with one
// more zero at the end (cut lists answer size − 2).
DWORD GetPrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR defaultText,
                               LPSTR returnedString, DWORD size, LPCSTR fileName);
// Missing key or empty value: the default; otherwise ParseProfileInt of the value.
UINT GetPrivateProfileIntA(LPCSTR appName, LPCSTR keyName, INT defaultValue, LPCSTR fileName);
// A null value deletes the key, a null key the section. The file is created when missing (its
// folder must exist).
BOOL WritePrivateProfileStringA(LPCSTR appName, LPCSTR keyName, LPCSTR value, LPCSTR fileName);

namespace platform::files {

// The trimmed, unquoted value, or nullopt when the file, section or key is missing.
std::optional<std::string> ReadProfileValue(std::string_view fileName, std::string_view section,
                                            std::string_view key);

}  // namespace platform::files

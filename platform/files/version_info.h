// File version blocks. A program of this system carries its version block in a profile file
// beside it, named after it with ".version" added ("Hall.exe.version"):
//
//   [Version]
//   FileVersion=2.0.1.5         ; the four numbers of the fixed information
//   ProductVersion=2.0.1.5
//   Translation=080404B0        ; language and code page pairs, hexadecimal, comma-separated
//   [080404B0]
//   FileVersion=2.0.1.5         ; the string values of that translation
//   CompanyName=...
//
// GetFileVersionInfoA hands out a block of our own layout that VerQueryValueA reads: "\" gives
// the 52-byte fixed information, "\VarFileInfo\Translation" the list of 32-bit entries
// (language in the low 16 bits, code page in the high 16), "\StringFileInfo\LLLLCCCC\Name" a
// string (length in characters with the terminator). Names compare ignoring letter case.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/last_error.h"
#include "platform/win/win_types.h"

using LANGID = WORD;

struct VS_FIXEDFILEINFO {
  DWORD dwSignature;
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

// 0 when the file has no version block (ERROR_RESOURCE_TYPE_NOT_FOUND) or is refused.
DWORD GetFileVersionInfoSizeA(LPCSTR fileName, DWORD* handle);
// FALSE when there is no block or `length` is smaller than the size.
BOOL GetFileVersionInfoA(LPCSTR fileName, DWORD handle, DWORD length, LPVOID data);
BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length);

// The user's language (0x0804 unless set).
LANGID GetUserDefaultLangID();

namespace platform::files {
void SetUserDefaultLanguage(LANGID language);
// The block GetFileVersionInfoA hands out for a description file's bytes (any bytes: what is
// not a line of the description is ignored).
std::string VersionBlockFromDescription(std::string_view description);
}  // namespace platform::files

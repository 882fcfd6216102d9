// MultiByteToWideChar and WideCharToMultiByte for the code pages the clients use: 936 (GBK,
// also CP_ACP, the system's code page) and CP_UTF8. A length of -1 means the input is
// NUL-terminated and the terminator is converted too. With an output size of 0 the call
// answers the size needed; otherwise it answers the units written, or 0 with
// ERROR_INSUFFICIENT_BUFFER when the output is too small (nothing partial is promised) and
// ERROR_INVALID_PARAMETER for another code page or a null input. Characters the target
// cannot hold become '?' (U+003F), as the originals' default character does.
#pragma once

#include "platform/win/win_types.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR out,
                        int outSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR out,
                        int outSize, LPCSTR defaultChar, BOOL* usedDefault);

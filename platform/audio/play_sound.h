// The Windows PlaySound call as the clients use it: a wave file played once or looped,
// asynchronously, one PlaySound sound at a time, on the process's sound device.
#pragma once

#include "platform/win/win_types.h"

constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_MEMORY = 0x0004;
constexpr DWORD SND_LOOP = 0x0008;
constexpr DWORD SND_NOSTOP = 0x0010;
constexpr DWORD SND_PURGE = 0x0040;
constexpr DWORD SND_NOWAIT = 0x2000;
constexpr DWORD SND_ALIAS = 0x10000;
constexpr DWORD SND_FILENAME = 0x20000;
constexpr DWORD SND_RESOURCE = 0x40004;

// pszSound is a GBK file name (relative to the current directory, mapped as every file
// call maps names). A null name, or
// SND_PURGE, stops the sound PlaySound started. With SND_NOSTOP nothing happens (FALSE)
// while that sound still plays; otherwise it is replaced. SND_SYNC waits for the end
// (a looped sound is never waited for). Aliases, resources and memory images are not
// provided (FALSE); a missing or unreadable file gives FALSE and no sound.
BOOL PlaySoundA(LPCSTR pszSound, HMODULE hmod, DWORD fdwSound);
// The same with a UTF-16 name.
BOOL PlaySoundW(LPCWSTR pszSound, HMODULE hmod, DWORD fdwSound);

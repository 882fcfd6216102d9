// ShellExecuteA and CreateProcessA over the launcher (launcher.h), and the calls on the
// process handles they give.
//
// ShellExecuteA with the verb "open" (or none): an http:// or https:// address goes to the URL
// opener as one argument; any other address scheme is refused (SE_ERR_NOASSOC, logged); a
// file name must name an executable file, which is started with the parameters split into
// arguments by the Windows rules (command_line.h). Documents are not opened (SE_ERR_NOASSOC).
// CreateProcessA: the application name, or else the first word of the command line (".exe"
// tried when it has no extension), resolved against the current directory; the rest of the
// command line becomes the arguments. Both pass the process's environment (or the block
// given) and start in the given directory or the current one.
#pragma once

#include "platform/win/kernel.h"
#include "platform/win/win_constants.h"
#include "platform/files/last_error.h"
#include "platform/shell/environment.h"
#include "platform/win/win_types.h"

#ifndef SE_ERR_NOASSOC
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC 31
#endif

struct STARTUPINFOA {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  BYTE* lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
};
using LPSTARTUPINFOA = STARTUPINFOA*;

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// Above 32 on success; otherwise the error number as a handle value.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        INT showCommand);
// Security attributes, handle inheritance, creation flags and the start-up record are
// accepted and not used. `environment` is an ANSI block ("A=1\0B=2\0\0") or null.
BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, LPVOID processAttributes,
                    LPVOID threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFOA startupInfo,
                    LPPROCESS_INFORMATION processInformation);
// FALSE for a process that has already ended.
BOOL TerminateProcess(HANDLE process, UINT exitCode);
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);

// Process handles are closed and waited for with CloseHandle / WaitForSingleObject.

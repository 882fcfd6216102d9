// The one launcher behind ShellExecuteA and CreateProcessA. It starts a program with an
// argument list (posix_spawn; never through a shell, so no outside text can change what runs)
// or, in record mode (tests), only records the request and answers a scripted result.
// Started programs are kept as process objects behind HANDLEs.
#pragma once

#include <string>
#include <vector>

#include "platform/win/win_types.h"

namespace platform::shell {

struct LaunchRequest {
  std::string api;                // "ShellExecuteA" or "CreateProcessA"
  std::string target;             // the file, program or address as the caller gave it (GBK)
  std::string program;            // Linux path of the program started
  std::vector<std::string> argv;  // UTF-8; argv[0] names the program
  std::vector<std::string> env;   // UTF-8 "NAME=value"
  std::string directory;          // Linux working directory
  int show = 0;                   // the show command passed (recorded only)
};

// Record mode is the default, so that tests and headless runs never start outside programs
// (a browser, the record viewer); the live program switches to real mode at start.
enum class LaunchMode { kReal, kRecord };
void SetLaunchMode(LaunchMode mode);
LaunchMode GetLaunchMode();

// Record mode: the requests so far, and whether the next launches succeed (default true).
std::vector<LaunchRequest> RecordedLaunches();
void ClearRecordedLaunches();
void SetScriptedLaunchResult(bool succeed);
// Record mode: makes a recorded process end with `exitCode` (it runs until then).
bool EndRecordedProcess(HANDLE process, DWORD exitCode);

// The program that opens web addresses (default /usr/bin/xdg-open).
void SetUrlOpener(const std::string& linuxProgram);
std::string UrlOpener();

struct Launched {
  HANDLE process = nullptr;  // owned by the caller
  HANDLE thread = nullptr;   // owned by the caller (a second handle on the same process)
  DWORD processId = 0;
};

// Starts (or records) the request. False with the last error set when it cannot start.
bool Launch(const LaunchRequest& request, bool wantHandles, Launched& out);

// Process handles are kernel objects (CloseHandle, WaitForSingleObject). These answer false
// when `handle` is not a process handle.
bool TerminateProcessHandle(HANDLE handle, DWORD exitCode, BOOL& ok);
bool ProcessExitCode(HANDLE handle, DWORD& exitCode);

}  // namespace platform::shell

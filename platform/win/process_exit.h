// ExitProcess: the program ends with an exit code. Every call is told to the outside-event
// recorder (channel "ExitProcess", the code as its value), so tests read it through
// platform::testing::Capture. A handler may take the call instead of ending the process: a
// test installs one, and ExitProcess then returns to its caller, which goes on as it would
// after a refused exit (callers must not rely on ExitProcess never returning).
#pragma once

#include "platform/win/win_types.h"

void ExitProcess(UINT exitCode);

namespace platform::win {

using ProcessExitHandler = void (*)(UINT exitCode);
// Null: ExitProcess really ends the process (std::exit, so the modules' static objects are
// destroyed as a Windows process's libraries are told). Returns the handler before.
ProcessExitHandler SetProcessExitHandler(ProcessExitHandler handler);

// A handler that only lets the call return, for the life of the object.
class ScopedProcessExitTaken {
 public:
  ScopedProcessExitTaken();
  ~ScopedProcessExitTaken();
  ScopedProcessExitTaken(const ScopedProcessExitTaken&) = delete;
  ScopedProcessExitTaken& operator=(const ScopedProcessExitTaken&) = delete;

 private:
  ProcessExitHandler m_Previous;
};

}  // namespace platform::win

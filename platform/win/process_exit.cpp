/*
 * Reports each exit, then gives it to the installed handler or ends the process. The handler sits
 * in one process-wide slot, which the scoped object swaps and later restores.
 */
#include "platform/win/process_exit.h"

#include <atomic>
#include <cstdlib>

#include "platform/win/outside_events.h"

namespace platform::win {
namespace {
std::atomic<ProcessExitHandler> g_Handler{nullptr};
void TakeCall(UINT) {}
}  // namespace

ProcessExitHandler SetProcessExitHandler(ProcessExitHandler handler) {
  return g_Handler.exchange(handler);
}

ScopedProcessExitTaken::ScopedProcessExitTaken() : m_Previous(SetProcessExitHandler(TakeCall)) {}
// Puts back whatever was installed before, so nested scopes must end in reverse order.
ScopedProcessExitTaken::~ScopedProcessExitTaken() { SetProcessExitHandler(m_Previous); }

}  // namespace platform::win

void ExitProcess(UINT exitCode) {
  // Recorded first, because std::exit does not return.
  platform::win::RecordOutsideEvent("ExitProcess", {}, exitCode);
  if (platform::win::ProcessExitHandler handler = platform::win::g_Handler.load()) {
    handler(exitCode);
    return;
  }
  std::exit(static_cast<int>(exitCode));
}

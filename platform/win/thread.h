// Threads over std::thread, with handles that can be waited for.
//
// TerminateThread cannot end a thread safely on this platform, so it is a cooperative stop
// request: it returns TRUE at once, the thread's blocking waits (WaitForSingleObject,
// GetQueuedCompletionStatus, GetMessage, modal loops, a SendMessage not yet taken by its
// owner) return failure from then on, the thread's routine is
// expected to return, and its exit code becomes the one passed to TerminateThread. The thread
// handle is signalled only when the routine has really returned.
#pragma once

#include "platform/win/user_types.h"
#include "platform/win/win_constants.h"

HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize,
                    LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags, LPDWORD threadId);
DWORD ResumeThread(HANDLE thread);
BOOL TerminateThread(HANDLE thread, DWORD exitCode);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
DWORD GetThreadId(HANDLE thread);
DWORD GetCurrentThreadId();

namespace platform::win {
// True once TerminateThread was called for the calling thread: a loop that can stop early
// should test it.
bool StopRequestedForThisThread();
}  // namespace platform::win

// Fibers over ucontext: each fiber made by CreateFiber has its own mmap'ed stack with a guard
// page below it (size 0 means 1 MiB, the usual default reserve). Switches tell AddressSanitizer
// and ThreadSanitizer about the stack change, so fiber code runs clean under both.
//
// A fiber routine must not return (on the original platform that ends the thread); if one
// does, it is logged and control goes back to the thread's own fiber, and the fiber is never
// resumed again. DeleteFiber of the running fiber is refused (logged), since it would pull the
// stack from under the caller.
#pragma once

#include "platform/win/user_types.h"
#include "platform/win/win_constants.h"

LPVOID ConvertThreadToFiber(LPVOID parameter);
BOOL ConvertFiberToThread();
LPVOID CreateFiber(SIZE_T stackSize, LPFIBER_START_ROUTINE start, LPVOID parameter);
void SwitchToFiber(LPVOID fiber);
void DeleteFiber(LPVOID fiber);
LPVOID GetCurrentFiber();
LPVOID GetFiberData();

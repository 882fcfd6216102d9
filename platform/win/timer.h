// Window and thread timers on the platform clock (platform/clock/clock.h).
//
// A timer does not post anything: WM_TIMER is made by GetMessage/PeekMessage when the queue
// holds nothing else and the timer is due; taking it re-arms the timer one period after that
// moment, so a late thread gets one WM_TIMER, not a burst. Periods below 10 ms count as 10.
// SetTimer again with the same window and id restarts the timer with the new period. With a
// callback, DispatchMessage of the WM_TIMER calls it instead of the window procedure.
// A window's timers belong to the window's thread and end with the window.
#pragma once

#include "platform/win/user_types.h"
#include "platform/win/win_constants.h"

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT milliseconds, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// The I/O completion queue, used here as a strict FIFO between threads: a port is made on no
// file (CreateIoCompletionPort(INVALID_HANDLE_VALUE, NULL, 0, n)); associating real files is
// not supported and fails with ERROR_INVALID_PARAMETER. Closing the port makes its waiting
// threads return FALSE with ERROR_ABANDONED_WAIT_0. Timeouts are real milliseconds.
#pragma once

#include "platform/win/user_types.h"
#include "platform/win/win_constants.h"

HANDLE CreateIoCompletionPort(HANDLE file, HANDLE existingPort, ULONG_PTR key,
                              DWORD concurrentThreads);
BOOL PostQueuedCompletionStatus(HANDLE port, DWORD bytes, ULONG_PTR key, LPOVERLAPPED overlapped);
// FALSE with *overlapped = NULL and GetLastError() == WAIT_TIMEOUT when nothing came in time.
BOOL GetQueuedCompletionStatus(HANDLE port, LPDWORD bytes, PULONG_PTR key, LPOVERLAPPED* overlapped,
                               DWORD milliseconds);

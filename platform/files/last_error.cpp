/*
 * Keeps one error value per thread behind weak, replaceable accessor functions.
 */
#include "platform/files/last_error.h"

namespace {
thread_local DWORD tlsLastError = 0;
}

__attribute__((weak)) DWORD GetLastError() { return tlsLastError; }
__attribute__((weak)) void SetLastError(DWORD error) { tlsLastError = error; }

// Message queues, one per thread, and the calls that move messages.
//
// SendMessage to a window of the calling thread calls its procedure directly; to a window of
// another thread it queues the call and blocks until that thread handles it. A thread handles
// the sends waiting for it whenever it is inside GetMessage, PeekMessage, WaitMessage or a
// SendMessage of its own (so a modal loop, which calls these, serves them too). A send to a
// thread that has ended returns 0.
//
// Retrieval order, as on the original platform: waiting sends are served first, then posted
// messages in order, then WM_QUIT, then WM_PAINT for a visible window of the thread with an
// invalid area, then WM_TIMER for a due timer. GetMessage blocks until one of these exists.
// A and W forms behave the same.
#pragma once

#include <functional>

#include "platform/win/user_types.h"
#include "platform/win/win_constants.h"

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Waits at most `timeout` real ms for the owner thread to take the message. A message the
// owner has not taken by then is withdrawn (result 0, ERROR_TIMEOUT), so pointers in it
// are never read after the caller has moved on; one the owner is already handling is waited
// for to the end. Flags (SMTO_*) are accepted and otherwise ignored.
constexpr UINT SMTO_NORMAL = 0x0000;
constexpr UINT SMTO_BLOCK = 0x0001;
constexpr UINT SMTO_ABORTIFHUNG = 0x0002;
LRESULT SendMessageTimeoutA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                            UINT timeout, DWORD_PTR* result);
LRESULT SendMessageTimeoutW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                            UINT timeout, DWORD_PTR* result);
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL WaitMessage();
LRESULT DispatchMessageA(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);
// Posts WM_CHAR for WM_KEYDOWN of a key that types a character (letters, digits, space,
// Return, Back, Tab, Escape), shifted by the key state.
BOOL TranslateMessage(const MSG* msg);
BOOL InSendMessage();

// The undecorated names are the A forms.
inline LRESULT SendMessage(HWND h, UINT m, WPARAM w, LPARAM l) { return SendMessageA(h, m, w, l); }
inline BOOL PostMessage(HWND h, UINT m, WPARAM w, LPARAM l) { return PostMessageA(h, m, w, l); }
inline BOOL PostThreadMessage(DWORD t, UINT m, WPARAM w, LPARAM l) {
  return PostThreadMessageA(t, m, w, l);
}
inline BOOL GetMessage(LPMSG msg, HWND h, UINT lo, UINT hi) { return GetMessageA(msg, h, lo, hi); }
inline BOOL PeekMessage(LPMSG msg, HWND h, UINT lo, UINT hi, UINT remove) {
  return PeekMessageA(msg, h, lo, hi, remove);
}
inline LRESULT DispatchMessage(const MSG* msg) { return DispatchMessageA(msg); }

namespace platform::win {
// Serves waiting sends, then waits up to `ms` real milliseconds for anything new for the
// calling thread (a post, a send, time moving, a window to paint). For modal loops.
void WaitForThreadWork(DWORD ms);
// Dispatches everything the calling thread's queue holds now; false when WM_QUIT was seen
// (it is posted again so the enclosing loop sees it).
bool PumpPending();
// A modal loop: dispatches the calling thread's messages (sends from other threads, posts,
// paints, timers) until `finished()` returns true, asking it again at least every `pollMs`
// real milliseconds. Returns false when it ended on WM_QUIT (posted again) or a stop request.
// Message boxes run on it; modal dialogs of the class layer can too.
bool RunModalLoop(const std::function<bool()>& finished, DWORD pollMs = 5);
// Drops the calling thread's posted messages, timers and quit flag (test isolation).
void ClearThisThreadQueue();
}  // namespace platform::win

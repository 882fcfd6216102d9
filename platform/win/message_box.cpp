/*
 * Brings the message box calls down to one path: the arguments become a GBK record, RunBox finds
 * an answer, and the finished record joins a shared list. With a responder installed, the calling
 * thread pumps messages in RunModalLoop until an answer, a deadline, a quit or a stop request ends
 * the box. The responder and the list share one mutex, which is not held while the box is open, so
 * a responder or a message handler can open another box.
 */
#include "platform/win/message_box.h"

#include <atomic>
#include <mutex>

#include "platform/clock/clock.h"
#include "platform/diag/diag.h"
#include "platform/text/gbk.h"
#include "platform/win/message_queue.h"
#include "platform/win/outside_events.h"
#include "platform/win/thread.h"
#include "platform/win/window.h"

namespace platform::win {
namespace {

struct BoxState {
  std::mutex m;
  MessageBoxResponder responder;
  std::vector<MessageBoxInfo> shown;
};

// The state is never deleted, so it can still be used while other static objects are being
// destroyed at exit.
BoxState& S() {
  static BoxState* state = new BoxState;
  return *state;
}

// How long the loop sleeps between looks at the responder when nothing arrives.
constexpr DWORD kPollMs = 5;

// Under virtual time a timed box lets this much time pass at each look that finds no answer.
constexpr DWORD kTimedStepMs = 100;

int RunBox(MessageBoxInfo info, DWORD timeoutMs = INFINITE) {
  platform::win::RecordOutsideEvent("MessageBox", info.caption + "|" + info.text,
                                     reinterpret_cast<uintptr_t>(info.owner));
  // The responder is copied out and called without the lock. Replacing it while this box is open
  // therefore affects only boxes opened later.
  MessageBoxResponder responder;
  {
    std::lock_guard lock(S().m);
    responder = S().responder;
  }
  int answer = MessageBoxDefaultAnswer(info.type);
  if (!responder) {
    DRAVO_WARN("win", "message box \"%s\": \"%s\" answered %d (no script)",
               platform::text::GbkToUtf8(info.caption).c_str(),
               platform::text::GbkToUtf8(info.text).c_str(), answer);
  } else {
    // The owner's top-level window is disabled while the box is open, as a modal box does.
    HWND root = info.owner != nullptr ? GetAncestor(info.owner, GA_ROOT) : nullptr;
    // EnableWindow returns FALSE when the window was enabled before, so `disabled` is true only if
    // this call did the disabling. A nested box on the same owner finds it disabled already and
    // leaves enabling it to the outer box.
    const bool disabled =
        root != nullptr && IsWindowEnabled(root) && EnableWindow(root, FALSE) == FALSE;
    // WM_QUIT or a stop request ends the box with its default answer.
    const uint64_t deadline = platform::clock::NowMs() + timeoutMs;
    // The loop's result is not needed: if it ends by quit or stop, `answer` still holds the
    // default button set above.
    RunModalLoop(
        [&] {
          if (auto chosen = responder(info)) {
            answer = *chosen;
            return true;
          }
          if (timeoutMs == INFINITE) return false;
          // The responder was asked first, so an answer given exactly at the deadline wins over
          // MB_TIMEDOUT.
          if (platform::clock::NowMs() >= deadline) {
            answer = MB_TIMEDOUT;
            return true;
          }
          // Waiting does not move a virtual clock, so the box moves it itself: a 10000 ms box
          // takes 100 steps and times out on the next look.
          if (platform::clock::IsVirtual()) platform::clock::Advance(kTimedStepMs);
          return false;
        },
        kPollMs);
    // A handler may have destroyed the owner while the box was open.
    if (disabled && IsWindow(root)) EnableWindow(root, TRUE);
  }
  info.answer = answer;
  platform::win::RecordOutsideEvent("MessageBoxAnswer", std::to_string(answer),
                                     reinterpret_cast<uintptr_t>(info.owner));
  std::lock_guard lock(S().m);
  // Listing happens at closing time, so an inner box comes before the outer one that opened it.
  S().shown.push_back(std::move(info));
  return answer;
}

MessageBoxInfo MakeInfo(HWND owner, std::string text, std::string caption, bool nullCaption,
                        UINT type) {
  MessageBoxInfo info;
  info.owner = owner;
  info.text = std::move(text);
  info.caption = nullCaption ? GBK_TEXT("错误") : std::move(caption);
  info.type = type;
  info.threadId = GetCurrentThreadId();
  // Boxes can be opened on several threads at once, hence the atomic counter; the first serial is
  // 1.
  static std::atomic<uint64_t> serial{0};
  info.serial = ++serial;
  return info;
}

}  // namespace

MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder) {
  std::lock_guard lock(S().m);
  std::swap(S().responder, responder);
  return responder;
}

// The order matters: MessageBoxDefaultAnswer uses the default-button bits as an index into this
// list, which is never empty.
std::vector<int> MessageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE:
      return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    case MB_OK:
      return {IDOK};
    default:
      DRAVO_FIXME("win", type & MB_TYPEMASK, "MessageBox: button set %u is not built (OK only)",
                  type & MB_TYPEMASK);
      return {IDOK};
  }
}

int MessageBoxDefaultAnswer(UINT type) {
  const auto buttons = MessageBoxButtons(type);
  // MB_DEFBUTTON3 is 0x200, so the index is 2; with the two buttons of MB_OKCANCEL that is out of
  // range and IDOK is chosen.
  const size_t index = (type & MB_DEFMASK) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

std::vector<MessageBoxInfo> ShownMessageBoxes() {
  std::lock_guard lock(S().m);
  return S().shown;
}

void ClearShownMessageBoxes() {
  std::lock_guard lock(S().m);
  S().shown.clear();
}

}  // namespace platform::win

using namespace platform::win;

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // A std::string cannot be built from a null pointer, so null becomes "" and a separate flag
  // keeps a null caption distinct from an empty one.
  return RunBox(MakeInfo(owner, text != nullptr ? text : "", caption != nullptr ? caption : "",
                         caption == nullptr, type));
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  return RunBox(MakeInfo(owner, text != nullptr ? platform::text::Utf16ToGbk(text) : "",
                         caption != nullptr ? platform::text::Utf16ToGbk(caption) : "",
                         caption == nullptr, type));
}

int MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD) {
  return MessageBoxA(owner, text, caption, type);
}

int MessageBoxExW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type, WORD) {
  return MessageBoxW(owner, text, caption, type);
}

int MessageBoxTimeoutA(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD, DWORD timeoutMs) {
  return RunBox(MakeInfo(owner, text != nullptr ? text : "", caption != nullptr ? caption : "",
                         caption == nullptr, type),
                timeoutMs);
}

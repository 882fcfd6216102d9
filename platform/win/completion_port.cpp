/*
 * Hands packets from posting threads to waiting ones through a deque guarded by the port's mutex.
 * A post appends and wakes one waiter; a get sleeps until there is a packet or the port is closed,
 * then takes the oldest. Closing sets a flag that outranks packets still in the queue.
 */
#include "platform/win/completion_port.h"

#include <deque>

#include "platform/win/kernel_object.h"
#include "platform/win/last_error.h"

namespace {

struct Packet {
  DWORD bytes;
  ULONG_PTR key;
  LPOVERLAPPED overlapped;
};

class CompletionPort : public platform::win::KernelObject {
 public:
  // The flag changes under the mutex, so a waiter cannot check it and then fall asleep past the
  // notification. Every waiter has to leave, hence notify_all.
  void OnClose() override {
    std::lock_guard lock(m);
    closed = true;
    cv.notify_all();
  }
  std::mutex m;
  std::condition_variable cv;
  std::deque<Packet> packets;
  bool closed = false;
};

}  // namespace

using namespace platform::win;

HANDLE CreateIoCompletionPort(HANDLE file, HANDLE existingPort, ULONG_PTR, DWORD) {
  if (file != INVALID_HANDLE_VALUE || existingPort != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return AddHandle(std::make_shared<CompletionPort>());
}

BOOL PostQueuedCompletionStatus(HANDLE port, DWORD bytes, ULONG_PTR key, LPOVERLAPPED overlapped) {
  auto object = LookupAs<CompletionPort>(port);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard lock(object->m);
  object->packets.push_back({bytes, key, overlapped});
  object->cv.notify_one();
  return TRUE;
}

BOOL GetQueuedCompletionStatus(HANDLE port, LPDWORD bytes, PULONG_PTR key, LPOVERLAPPED* overlapped,
                               DWORD milliseconds) {
  // Cleared before the first possible failure, so callers see null on each FALSE return.
  if (overlapped != nullptr) *overlapped = nullptr;
  auto object = LookupAs<CompletionPort>(port);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::unique_lock lock(object->m);
  const bool ready = WaitUntil(lock, object->cv, milliseconds,
                               [&] { return !object->packets.empty() || object->closed; });
  // Must come before the front() call below: closing also satisfies the wait, possibly with an
  // empty deque.
  if (object->closed) {
    SetLastError(ERROR_ABANDONED_WAIT_0);
    return FALSE;
  }
  if (!ready) {
    // Neither a packet nor a close ended the wait, so it was a stop request for this thread or the
    // timeout.
    SetLastError(StopRequestedForThisThread() ? ERROR_ABANDONED_WAIT_0 : WAIT_TIMEOUT);
    return FALSE;
  }
  const Packet packet = object->packets.front();
  object->packets.pop_front();
  if (bytes != nullptr) *bytes = packet.bytes;
  if (key != nullptr) *key = packet.key;
  if (overlapped != nullptr) *overlapped = packet.overlapped;
  return TRUE;
}

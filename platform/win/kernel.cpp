/*
 * Implements handles, waits, events and critical sections over the standard library. A locked
 * table maps handle values to shared objects; calls look an object up, release the table and then
 * work under the object's own mutex. A wait tests and consumes the signal under that mutex, which
 * setting an event also takes. Critical sections stay outside the table and keep a recursive mutex
 * behind their Impl pointer.
 */
#include "platform/win/kernel.h"

#include <unordered_map>

#include "platform/diag/diag.h"
#include "platform/win/kernel_object.h"
#include "platform/win/last_error.h"

namespace platform::win {
namespace {

// Values count upwards, 0x1000, 0x1004 and so on, and a closed one is not handed out again, so a
// stale handle finds nothing.
struct HandleTable {
  std::mutex m;
  std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
  uintptr_t next = 0x1000;
};

HandleTable& Table() {
  static HandleTable* table = new HandleTable;  // outlives threads still running at exit
  return *table;
}

class Event : public Waitable {
 public:
  Event(bool manual, bool initial) : m_Manual(manual), m_Signalled(initial) {}
  bool SignalledLocked() const override { return m_Signalled; }
  // An auto-reset event is cleared by the wait it satisfies, so one Set lets one waiter through; a
  // manual one stays set.
  void ConsumeLocked() override {
    if (!m_Manual) m_Signalled = false;
  }
  void Set(bool value) {
    std::lock_guard lock(m);
    m_Signalled = value;
    if (value) {
      if (m_Manual)
        cv.notify_all();
      else
        cv.notify_one();
    }
  }

 private:
  bool m_Manual;
  bool m_Signalled;
};

}  // namespace

HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
  HandleTable& t = Table();
  std::lock_guard lock(t.m);
  const uintptr_t value = t.next;
  t.next += 4;
  t.objects.emplace(value, std::move(object));
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> LookupHandle(HANDLE handle) {
  HandleTable& t = Table();
  std::lock_guard lock(t.m);
  auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
  return it == t.objects.end() ? nullptr : it->second;
}

}  // namespace platform::win

using namespace platform::win;

BOOL CloseHandle(HANDLE handle) {
  std::shared_ptr<KernelObject> object;
  {
    HandleTable& t = Table();
    std::lock_guard lock(t.m);
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.objects.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    // Taking the object out of the table lets OnClose run after the table lock is released.
    object = std::move(it->second);
    t.objects.erase(it);
  }
  object->OnClose();
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  auto object = LookupAs<Waitable>(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  std::unique_lock lock(object->m);
  const bool ready =
      WaitUntil(lock, object->cv, milliseconds, [&] { return object->SignalledLocked(); });
  if (ready) {
    // Still under the lock that saw the signal, so two waiters cannot both take one auto-reset
    // signal.
    object->ConsumeLocked();
    return WAIT_OBJECT_0;
  }
  // WaitUntil returns false for a stop and for a timeout alike; this tells them apart.
  if (StopRequestedForThisThread()) {
    SetLastError(ERROR_ABANDONED_WAIT_0);
    return WAIT_FAILED;
  }
  return WAIT_TIMEOUT;
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR) {
  return AddHandle(std::make_shared<Event>(manualReset != FALSE, initialState != FALSE));
}

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR) {
  return AddHandle(std::make_shared<Event>(manualReset != FALSE, initialState != FALSE));
}

static BOOL SetEventState(HANDLE event, bool value) {
  // The cast yields null for objects of another kind, so they are refused like unknown handles.
  auto object = LookupAs<Event>(event);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  object->Set(value);
  return TRUE;
}

BOOL SetEvent(HANDLE event) { return SetEventState(event, true); }
BOOL ResetEvent(HANDLE event) { return SetEventState(event, false); }

// Critical sections.
void InitializeCriticalSection(LPCRITICAL_SECTION section) {
  if (section != nullptr) section->Impl = new std::recursive_mutex;
}

// Frees the mutex that InitializeCriticalSection allocated; the null Impl makes later calls treat
// the section as uninitialised. No thread may hold or be waiting for it here.
void DeleteCriticalSection(LPCRITICAL_SECTION section) {
  if (section == nullptr) return;
  delete static_cast<std::recursive_mutex*>(section->Impl);
  section->Impl = nullptr;
}

void EnterCriticalSection(LPCRITICAL_SECTION section) {
  if (section == nullptr || section->Impl == nullptr) {
    DRAVO_ERROR("win", "EnterCriticalSection on an uninitialised section");
    return;
  }
  static_cast<std::recursive_mutex*>(section->Impl)->lock();
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) {
  if (section == nullptr || section->Impl == nullptr) return FALSE;
  // Succeeds for a thread that already owns the section; each success needs its own
  // LeaveCriticalSection.
  return static_cast<std::recursive_mutex*>(section->Impl)->try_lock() ? TRUE : FALSE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION section) {
  if (section == nullptr || section->Impl == nullptr) return;
  static_cast<std::recursive_mutex*>(section->Impl)->unlock();
}

#include "kv2/client/message_thread.h"

#include "platform/win/completion_port.h"
#include "platform/win/kernel.h"
#include "platform/win/thread.h"

// The answer block of a message, shared by the worker and a waiting sender: a sender whose
// wait ran out just drops its share, and the worker still has a live event to set.
struct CMessageThread::Reply {
  ~Reply() {
    if (event != nullptr) CloseHandle(event);
  }
  HANDLE event = nullptr;  // only for a waiting send
  intptr_t second = 0;
  bool answered = false;  // the worker took it (false: dropped unhandled)
};

struct CMessageThread::Record {
  int reserved;
  int id;
  int first;
  std::shared_ptr<Reply> reply;
};

namespace {
const MessageMapEntry kNoEntries[] = {{0, nullptr}};
const MessageMap kTargetMap = {nullptr, kNoEntries};
}  // namespace

const MessageMap* CMessageTarget::GetMessageMap() const { return &kTargetMap; }

bool CMessageTarget::HandleMessage(int id, int first, intptr_t second) {
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
    for (const MessageMapEntry* e = map->entries; e != nullptr && e->handler != nullptr; ++e) {
      if (e->id == id) {
        (this->*(e->handler))(first, second);
        return true;
      }
    }
  }
  return false;
}

CMessageThread::~CMessageThread() {
  if (m_Thread != nullptr) Stop(true, 1000);
  if (m_Ready != nullptr) CloseHandle(m_Ready);
  if (m_Port != nullptr) {
    DropQueued();
    CloseHandle(m_Port);
  }
}

HANDLE CMessageThread::CreatePort() {
  return CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
}

bool CMessageThread::Start() {
  if (m_Thread != nullptr) {
    if (m_Alive.load()) return true;
    JoinAndClose();  // the worker left on its own
  }
  if (m_Ready == nullptr) {
    m_Ready = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (m_Ready == nullptr) return false;
  }
  if (m_Port != nullptr) {
    // A queue of an earlier worker: nothing reads it any more.
    DropQueued();
    CloseHandle(m_Port);
    m_Port = nullptr;
  }
  m_PortMade = false;
  DWORD id = 0;
  m_Thread = CreateThread(nullptr, 0, &CMessageThread::ThreadStart, this, 0, &id);
  if (m_Thread == nullptr) return false;
  m_ThreadId = id;
  const bool ready = WaitForSingleObject(m_Ready, INFINITE) == WAIT_OBJECT_0;
  if (!ready || !m_PortMade) {
    if (!ready) TerminateThread(m_Thread, 0);
    JoinAndClose();
    return false;
  }
  return true;
}

bool CMessageThread::Stop(bool force, DWORD timeout) {
  if (m_Thread == nullptr) return false;
  if (m_Port != nullptr) PostQueuedCompletionStatus(m_Port, 0, 0, nullptr);
  const bool left = m_Ready != nullptr && WaitForSingleObject(m_Ready, timeout) == WAIT_OBJECT_0;
  if (!left && !force) return false;
  // A stop request makes the worker's waits fail, so it leaves its loop; then it is joined.
  if (!left) TerminateThread(m_Thread, 0);
  JoinAndClose();
  return left;
}

void CMessageThread::JoinAndClose() {
  WaitForSingleObject(m_Thread, INFINITE);
  CloseHandle(m_Thread);
  m_Thread = nullptr;
  m_ThreadId = 0;
  if (m_Ready != nullptr) CloseHandle(m_Ready);
  m_Ready = nullptr;
  m_Alive.store(false);
  // A worker stopped by request may have left messages behind.
  if (m_Port != nullptr) DropQueued();
}

int CMessageThread::PostMsg(int id, int first, intptr_t second, DWORD timeout) {
  bool queued = false;
  return Send(id, first, second, timeout, &queued);
}

int CMessageThread::Send(int id, int first, intptr_t second, DWORD timeout, bool* queued) {
  *queued = false;
  if (!m_Alive.load()) return 0;
  if (timeout > 0 && GetCurrentThreadId() == m_ThreadId) {
    return HandleMessage(id, first, second) ? 1 : 0;
  }
  auto reply = std::make_shared<Reply>();
  reply->second = second;
  const bool wait = timeout > 0;
  if (wait) {
    reply->event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (reply->event == nullptr) return 0;
  }
  auto* record = new Record{0, id, first, reply};
  {
    std::lock_guard lock(m_PostLock);
    if (!m_Alive.load() ||
        !PostQueuedCompletionStatus(m_Port, 0, reinterpret_cast<ULONG_PTR>(record), nullptr)) {
      delete record;
      return 0;
    }
    *queued = true;
  }
  if (!wait) return 1;
  if (WaitForSingleObject(reply->event, timeout) != WAIT_OBJECT_0) return 0;
  return reply->answered ? 1 : 0;
}

DWORD WINAPI CMessageThread::ThreadStart(LPVOID self) {
  static_cast<CMessageThread*>(self)->Run();
  return 0;
}

void CMessageThread::Run() {
  OnThreadStart();
  HANDLE port = CreatePort();
  m_Port = port;
  m_PortMade = port != nullptr;
  if (port == nullptr) {
    OnThreadEnd();
    SetEvent(m_Ready);
    return;
  }
  m_Alive.store(true);
  SetEvent(m_Ready);
  for (;;) {
    DWORD bytes = 0;
    ULONG_PTR key = 0;
    LPOVERLAPPED overlapped = nullptr;
    if (!GetQueuedCompletionStatus(port, &bytes, &key, &overlapped, INFINITE) || key == 0) break;
    auto* record = reinterpret_cast<Record*>(key);
    Dispatch(record);
    delete record;
  }
  {
    std::lock_guard lock(m_PostLock);
    m_Alive.store(false);
  }
  // Nothing can be queued any more: answer what was, so no sender waits for ever.
  DropQueued();
  OnThreadEnd();
  SetEvent(m_Ready);
}

void CMessageThread::Dispatch(Record* record) {
  HandleMessage(record->id, record->first, record->reply->second);
  record->reply->answered = true;
  if (record->reply->event != nullptr) SetEvent(record->reply->event);
}

void CMessageThread::DropQueued() {
  for (;;) {
    DWORD bytes = 0;
    ULONG_PTR key = 0;
    LPOVERLAPPED overlapped = nullptr;
    if (!GetQueuedCompletionStatus(m_Port, &bytes, &key, &overlapped, 0)) return;
    if (key == 0) continue;
    auto* record = reinterpret_cast<Record*>(key);
    OnDroppedMessage(record->id, record->first, record->reply->second);
    record->reply->answered = false;
    if (record->reply->event != nullptr) SetEvent(record->reply->event);
    delete record;
  }
}

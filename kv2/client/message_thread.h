// A worker thread with a message queue: messages go through an I/O completion port, a class
// answers them through a static message map, and a sender may wait for the answer.
//
// The worker's life is kept in one flag: it is set once the queue exists and cleared (under
// the post lock) when the worker leaves its loop, so a message never waits on a worker that
// is gone: posts to it fail at once, and what was still queued is answered as not handled.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/win/user_types.h"

class CMessageTarget;

// A handler takes the message's two arguments; the second is pointer-wide (it carries a task
// or a name).
using MessageHandler = void (CMessageTarget::*)(int first, intptr_t second);

struct MessageMapEntry {
  int id;
  MessageHandler handler;  // null ends the entries
};

struct MessageMap {
  const MessageMap* base;
  const MessageMapEntry* entries;
};

class CMessageTarget {
 public:
  virtual ~CMessageTarget() = default;
  virtual const MessageMap* GetMessageMap() const;

  // Calls the first handler for `id`, this class's map first, then the base maps; true when
  // one was called.
  bool HandleMessage(int id, int first, intptr_t second);
};

class CMessageThread : public CMessageTarget {
 public:
  CMessageThread() = default;
  ~CMessageThread() override;
  CMessageThread(const CMessageThread&) = delete;
  CMessageThread& operator=(const CMessageThread&) = delete;

  // True when the worker runs (already or now); false when it could not be started or could
  // not make its queue.
  bool Start();
  // Asks the worker to leave and waits up to `timeout` ms; with `force` a worker that did not
  // leave in time is asked to stop at once and then joined. Whether it left in time; false
  // at once when no worker was started.
  bool Stop(bool force, DWORD timeout);
  // timeout 0: queues and returns at once (nonzero). Above 0 from another thread: queues and
  // waits up to `timeout` ms (INFINITE without limit) for the answer; nonzero when handled.
  // Above 0 on the worker itself: handled at once, the result is HandleMessage's. 0 when
  // there is no worker, when queueing failed or when the wait ran out.
  int PostMsg(int id, int first, intptr_t second, DWORD timeout);

  bool IsRunning() const { return m_Alive.load(); }
  DWORD GetThreadId() const { return m_ThreadId; }
  HANDLE GetThreadHandle() const { return m_Thread; }

 protected:
  virtual void OnThreadStart() {}
  virtual void OnThreadEnd() {}
  // A queued message the worker will never handle (it left first); lets a class free what
  // the message carries.
  virtual void OnDroppedMessage(int /*id*/, int /*first*/, intptr_t /*second*/) {}
  // The worker's queue; null makes Start fail.
  virtual HANDLE CreatePort();
  // PostMsg that also tells whether the message went into the queue (from then on the worker,
  // or OnDroppedMessage, owns what it carries).
  int Send(int id, int first, intptr_t second, DWORD timeout, bool* queued);

 private:
  struct Reply;
  struct Record;
  static DWORD WINAPI ThreadStart(LPVOID self);
  void Run();
  void Dispatch(Record* record);
  void DropQueued();
  void JoinAndClose();

  DWORD m_ThreadId = 0;
  HANDLE m_Thread = nullptr;
  HANDLE m_Ready = nullptr;
  HANDLE m_Port = nullptr;
  std::atomic<bool> m_Alive{false};
  bool m_PortMade = false;  // written by the worker before it signals the ready event
  std::mutex m_PostLock;
};

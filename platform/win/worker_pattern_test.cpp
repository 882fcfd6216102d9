// The game client's worker thread as it uses these services: a completion port as its queue,
// a ready event, waiting sends with an event per reply, task fibers, and a stop that falls
// back to TerminateThread when the worker does not leave in time.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "platform/win/completion_port.h"
#include "platform/win/fiber.h"
#include "platform/win/kernel.h"
#include "platform/win/thread.h"

namespace {

// Shared by the sender and the worker, so a sender that gave up leaks nothing.
struct Reply {
  explicit Reply(int v) : event(CreateEventA(nullptr, FALSE, FALSE, nullptr)), value(v) {}
  ~Reply() { CloseHandle(event); }
  HANDLE event;
  int value;
};

struct Record {
  int id;
  std::shared_ptr<Reply> reply;
};

class Worker {
 public:
  ~Worker() {
    if (m_Ready) CloseHandle(m_Ready);
    if (m_Port) CloseHandle(m_Port);
    if (m_Thread) CloseHandle(m_Thread);
  }
  bool Start() {
    m_Ready = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    m_Thread = CreateThread(nullptr, 0, &Worker::ThreadStart, this, 0, &m_ThreadId);
    return m_Thread != nullptr && WaitForSingleObject(m_Ready, INFINITE) == WAIT_OBJECT_0;
  }
  // Queues a message and waits up to `timeout` for the worker to handle it.
  int Send(int id, int value, DWORD timeout) {
    auto reply = std::make_shared<Reply>(value);
    PostQueuedCompletionStatus(m_Port, 0, reinterpret_cast<ULONG_PTR>(new Record{id, reply}),
                               nullptr);
    if (WaitForSingleObject(reply->event, timeout) != WAIT_OBJECT_0)
      return 0;  // left to the worker
    return reply->value;
  }
  bool Stop(DWORD timeout) {
    PostQueuedCompletionStatus(m_Port, 0, 0, nullptr);
    const bool left = WaitForSingleObject(m_Ready, timeout) == WAIT_OBJECT_0;
    if (!left) TerminateThread(m_Thread, 0);
    return left;
  }
  HANDLE Thread() const { return m_Thread; }

  std::vector<int> log;   // touched only on the worker, read after it has ended
  HANDLE hang = nullptr;  // message 9 waits on it forever
  std::atomic<bool> ended{false};

 private:
  static DWORD WINAPI ThreadStart(LPVOID self) {
    static_cast<Worker*>(self)->Run();
    return 0;
  }
  static void WINAPI TaskStart(LPVOID self) {
    auto* w = static_cast<Worker*>(self);
    for (int step = 0;; ++step) {
      w->log.push_back(100 + step);
      SwitchToFiber(w->m_Scheduler);
    }
  }
  void Run() {
    m_Scheduler = ConvertThreadToFiber(nullptr);
    m_Task = CreateFiber(0, &Worker::TaskStart, this);
    m_Port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
    SetEvent(m_Ready);
    DWORD bytes;
    ULONG_PTR key;
    LPOVERLAPPED ov;
    while (GetQueuedCompletionStatus(m_Port, &bytes, &key, &ov, INFINITE) && key != 0) {
      auto* record = reinterpret_cast<Record*>(key);
      log.push_back(record->id);
      if (record->id == 2) SwitchToFiber(m_Task);  // run the task once
      if (record->id == 9) WaitForSingleObject(hang, INFINITE);
      record->reply->value *= 2;
      SetEvent(record->reply->event);
      delete record;
    }
    DeleteFiber(m_Task);
    ConvertFiberToThread();
    ended = true;
    SetEvent(m_Ready);
  }

  HANDLE m_Ready = nullptr;
  HANDLE m_Port = nullptr;
  HANDLE m_Thread = nullptr;
  DWORD m_ThreadId = 0;
  LPVOID m_Scheduler = nullptr;
  LPVOID m_Task = nullptr;
};

TEST(WorkerPatternTest, SendsRunTasksInOrderAndStopLeavesTheLoop) {
  Worker worker;
  ASSERT_TRUE(worker.Start());
  EXPECT_EQ(worker.Send(1, 5, INFINITE), 10);
  EXPECT_EQ(worker.Send(2, 6, INFINITE), 12);
  EXPECT_EQ(worker.Send(2, 7, 5000), 14);
  EXPECT_TRUE(worker.Stop(5000));
  EXPECT_EQ(WaitForSingleObject(worker.Thread(), 5000), WAIT_OBJECT_0);
  EXPECT_TRUE(worker.ended);
  EXPECT_EQ(worker.log, (std::vector<int>{1, 2, 100, 2, 101}));
}

TEST(WorkerPatternTest, AHungWorkerIsStoppedByForce) {
  Worker worker;
  worker.hang = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(worker.Start());
  EXPECT_EQ(worker.Send(9, 1, 50), 0) << "the send times out";
  EXPECT_FALSE(worker.Stop(100)) << "the worker did not leave in time";
  // The stop request ends the worker's blocking waits, so its loop ends by itself.
  EXPECT_EQ(WaitForSingleObject(worker.Thread(), 5000), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeThread(worker.Thread(), &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(worker.hang);
}

}  // namespace

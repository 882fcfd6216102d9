// A cooperative task scheduler on a worker thread: each task body runs on a fiber of its own
// and may wait in scheduler seconds. The scheduler advances only inside Update, which sends
// the run message and waits for it, so task bodies never run while the caller's thread runs.
//
// Messages of the worker: 1 lists a new task, 2 runs every running task once, 3 removes a
// task (first 1: by name, else by id), 4 removes every task. A removed task is only marked
// finished; it is freed at the end of the next run, never while a body or the run uses it.
#pragma once

#include <cstdint>
#include <list>

#include "kv2/client/message_thread.h"

class CFiberTask;

// The body of a task: a member operation bound to its object. The body is called as
// body(task, task id, task name, task value); its result is ignored.
struct CallbackPair {
  using Thunk = int (*)(void* object, CFiberTask* task, int id, const char* name, int value);
  void* object = nullptr;
  Thunk operation = nullptr;

  // CallbackPair::Of<&CBoardScene::CaptureSoundTask>(scene)
  template <auto Member, class T>
  static CallbackPair Of(T* object) {
    return {object, [](void* o, CFiberTask* task, int id, const char* name, int value) {
              return static_cast<int>((static_cast<T*>(o)->*Member)(task, id, name, value));
            }};
  }
};

class CFiberTask {
 public:
  static constexpr int kNameSize = 64;

  CFiberTask(int id, const char* name, CallbackPair body, int value, DWORD stackSize);
  virtual ~CFiberTask() = default;
  CFiberTask(const CFiberTask&) = delete;
  CFiberTask& operator=(const CFiberTask&) = delete;

  // Inside a body only: returns once the scheduler time has advanced by at least `seconds`
  // since the call (at once for 0 or less), in steps of one run.
  virtual void Wait(float seconds);
  // Marks the task finished and yields; the body never comes back.
  virtual void Stop();
  // Back to the scheduler; the body continues at the next run.
  virtual void Yield();
  virtual bool IsRunning();

  int Id() const { return m_Id; }
  const char* Name() const { return m_Name; }

 private:
  friend class CTaskScheduler;
  static void WINAPI FiberTaskStart(LPVOID task);

  int m_Id;
  char m_Name[kNameSize + 1] = {};  // always terminated
  CallbackPair m_Body;
  bool m_Running = true;
  int m_Value;
  LPVOID m_Fiber = nullptr;
  LPVOID m_ReturnFiber = nullptr;
  DWORD m_StackSize;
  float m_ResumeTime = 0;  // the scheduler time when the task was last resumed
};

class CTaskScheduler : public CMessageThread {
 public:
  CTaskScheduler() = default;
  ~CTaskScheduler() override;

  const MessageMap* GetMessageMap() const override;

  // The new task's id, or 0 when it could not be queued (it is then freed). With `wait` a
  // caller other than the worker waits until the task is listed.
  int CreateTask(CallbackPair body, const char* name, int value, bool wait, DWORD stackSize);
  // Advances the scheduler time by dt and runs every running task once; whether the run
  // message was answered (false at once without a worker).
  bool Update(float dt);
  float Time() const { return m_Time; }

 protected:
  void OnThreadStart() override;
  void OnThreadEnd() override;
  void OnDroppedMessage(int id, int first, intptr_t second) override;

 private:
  void OnCreateTaskFiber(int first, intptr_t second);
  void OnRunTasks(int first, intptr_t second);
  void OnRemoveTask(int first, intptr_t second);
  void OnRemoveAllTasks(int first, intptr_t second);
  void FreeTask(CFiberTask* task);

  std::list<CFiberTask*> m_Tasks;  // worker thread only
  int m_LastId = 0;                // caller's thread only
  LPVOID m_SchedulerFiber = nullptr;
  float m_Time = 0;  // written before each run message, read by the worker during it
};

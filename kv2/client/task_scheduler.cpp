/*
 * Runs task bodies in turn on one worker thread, giving each task a fiber so that it can pause in
 * mid-function. CreateTask allocates the task on the caller's side and hands it to the worker by
 * message, where it gets its fiber and joins the list. Update moves the clock and posts a run; the
 * worker switches into the running tasks one after another, and control returns when a body waits,
 * yields or stops. Ending or removing a task only clears its running flag, which the sweep after
 * the walk acts on.
 */
#include "kv2/client/task_scheduler.h"

#include <strings.h>

#include <cstring>
#include <vector>

#include "platform/win/fiber.h"
#include "platform/win/thread.h"

namespace {

enum : int {
  kMsgCreateTaskFiber = 1,
  kMsgRunTasks = 2,
  kMsgRemoveTask = 3,
  kMsgRemoveAllTasks = 4,
};

constexpr int kRemoveByName = 1;

}  // namespace

CFiberTask::CFiberTask(int id, const char* name, CallbackPair body, int value, DWORD stackSize)
    : m_Id(id), m_Body(body), m_Value(value), m_StackSize(stackSize) {
  // Copies at most 64 characters into a zeroed array of 65, so the terminator survives a longer
  // name.
  if (name != nullptr) std::strncpy(m_Name, name, kNameSize);
}

void CFiberTask::Wait(float seconds) {
  // OnRunTasks rewrites m_ResumeTime before it switches back here, so the difference grows by one
  // dt per run. Waiting 0.6 with steps of 0.25 sees 0.25, 0.5 and 0.75, and returns in the third
  // run.
  const float start = m_ResumeTime;
  while (m_ResumeTime - start < seconds) Yield();
}

void CFiberTask::Stop() {
  m_Running = false;
  for (;;) Yield();  // never resumed again; freed by the scheduler
}

void CFiberTask::Yield() { SwitchToFiber(m_ReturnFiber); }

bool CFiberTask::IsRunning() { return m_Running; }

void WINAPI CFiberTask::FiberTaskStart(LPVOID parameter) {
  auto* task = static_cast<CFiberTask*>(parameter);
  if (task->m_Body.operation != nullptr) {
    try {
      task->m_Body.operation(task->m_Body.object, task, task->m_Id, task->m_Name, task->m_Value);
    } catch (...) {
      // A body that throws ends like one that returned.
    }
  }
  // A fiber function that returns ends its whole thread, here the worker, so every path has to
  // finish in Stop.
  task->Stop();
}

// Stops the worker while this class is still whole: OnThreadEnd and OnDroppedMessage are overrides
// that would no longer be reached from the base destructor.
CTaskScheduler::~CTaskScheduler() { Stop(true, 1000); }

const MessageMap* CTaskScheduler::GetMessageMap() const {
  static const MessageMapEntry entries[] = {
      {kMsgCreateTaskFiber, static_cast<MessageHandler>(&CTaskScheduler::OnCreateTaskFiber)},
      {kMsgRunTasks, static_cast<MessageHandler>(&CTaskScheduler::OnRunTasks)},
      {kMsgRemoveTask, static_cast<MessageHandler>(&CTaskScheduler::OnRemoveTask)},
      {kMsgRemoveAllTasks, static_cast<MessageHandler>(&CTaskScheduler::OnRemoveAllTasks)},
      {0, nullptr},
  };
  static const MessageMap map = {CMessageTarget::GetMessageMap(), entries};
  return &map;
}

int CTaskScheduler::CreateTask(CallbackPair body, const char* name, int value, bool wait,
                               DWORD stackSize) {
  const int id = ++m_LastId;
  auto* task = new CFiberTask(id, name, body, value, stackSize);
  // A body may create tasks too, but it runs on the worker, which cannot answer while it waits for
  // itself; the timeout is then 0 even with `wait`.
  const bool onWorker = GetCurrentThreadId() == GetThreadId();
  bool queued = false;
  const DWORD timeout = wait && !onWorker ? INFINITE : 0;
  if (Send(kMsgCreateTaskFiber, 0, reinterpret_cast<intptr_t>(task), timeout, &queued) == 0) {
    if (!queued) delete task;  // a queued one is freed by whoever drops it
    return 0;
  }
  return id;
}

bool CTaskScheduler::Update(float dt) {
  m_Time += dt;
  return PostMsg(kMsgRunTasks, 0, 0, INFINITE) != 0;
}

// Win32 lets a thread switch to fibers only after it has become one itself. This fiber is the one
// tasks return to.
void CTaskScheduler::OnThreadStart() { m_SchedulerFiber = ConvertThreadToFiber(nullptr); }

void CTaskScheduler::OnThreadEnd() {
  for (CFiberTask* task : m_Tasks) FreeTask(task);
  m_Tasks.clear();
  if (m_SchedulerFiber != nullptr) ConvertFiberToThread();
  m_SchedulerFiber = nullptr;
}

void CTaskScheduler::OnDroppedMessage(int id, int, intptr_t second) {
  if (id == kMsgCreateTaskFiber) delete reinterpret_cast<CFiberTask*>(second);
}

void CTaskScheduler::FreeTask(CFiberTask* task) {
  if (task->m_Fiber != nullptr) DeleteFiber(task->m_Fiber);
  delete task;
}

void CTaskScheduler::OnCreateTaskFiber(int, intptr_t second) {
  auto* task = reinterpret_cast<CFiberTask*>(second);
  // No body code runs yet; the fiber enters FiberTaskStart when a run first switches to it.
  task->m_Fiber = CreateFiber(task->m_StackSize, &CFiberTask::FiberTaskStart, task);
  if (task->m_Fiber == nullptr) {
    delete task;
    return;
  }
  task->m_ReturnFiber = m_SchedulerFiber;
  m_Tasks.push_back(task);
}

void CTaskScheduler::OnRunTasks(int, intptr_t) {
  // Removal during the walk only marks tasks; the sweep below frees them.
  for (CFiberTask* task : m_Tasks) {
    if (!task->m_Running) continue;
    task->m_ResumeTime = m_Time;
    // Returns when the body switches back. A body that never does so holds up the worker and the
    // caller of Update.
    SwitchToFiber(task->m_Fiber);
  }
  for (auto it = m_Tasks.begin(); it != m_Tasks.end();) {
    if ((*it)->m_Running) {
      ++it;
      continue;
    }
    FreeTask(*it);
    it = m_Tasks.erase(it);
  }
}

void CTaskScheduler::OnRemoveTask(int first, intptr_t second) {
  for (CFiberTask* task : m_Tasks) {
    if (!task->m_Running) continue;
    // Both sides are compared over 64 characters at most, so an 80-character name still finds the
    // task that stored its first 64. With equal names the earliest listed running task goes, one
    // per message.
    const bool match =
        first == kRemoveByName
            ? second != 0 && strncasecmp(task->m_Name, reinterpret_cast<const char*>(second),
                                         CFiberTask::kNameSize) == 0
            : task->m_Id == static_cast<int>(second);
    if (match) {
      task->m_Running = false;  // freed at the end of the next run
      return;
    }
  }
}

void CTaskScheduler::OnRemoveAllTasks(int, intptr_t) {
  std::vector<int> ids;
  for (CFiberTask* task : m_Tasks) ids.push_back(task->m_Id);
  for (int id : ids) OnRemoveTask(0, id);
}

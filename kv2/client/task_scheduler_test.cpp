// The task scheduler on its worker: bodies run only inside Update, waits advance in steps of
// one Update in float seconds, throwing bodies end quietly, and a worker that has gone never
// makes a caller wait.
#include "kv2/client/task_scheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win/kernel.h"
#include "platform/win/thread.h"

namespace {

// Bodies record what they saw; written on the worker, read after Update returned.
struct Recorder {
  std::vector<std::string> log;
  std::vector<float> wakeTimes;
  CTaskScheduler* scheduler = nullptr;
  float waitFor = 0;
  std::atomic<int> bodiesEnded{0};

  int Waiter(CFiberTask* task, int id, const char*, int) {
    log.push_back("start " + std::to_string(id));
    task->Wait(waitFor);
    wakeTimes.push_back(scheduler->Time());
    log.push_back("woke " + std::to_string(id));
    ++bodiesEnded;
    return 0;
  }
  int Counter(CFiberTask* task, int id, const char*, int value) {
    for (int i = 0; i < value; ++i) {
      log.push_back("count " + std::to_string(id) + ":" + std::to_string(i));
      task->Yield();
    }
    ++bodiesEnded;
    return 0;
  }
  int Thrower(CFiberTask*, int id, const char*, int) {
    log.push_back("throw " + std::to_string(id));
    throw std::runtime_error("body failed");
  }
  int NameReader(CFiberTask* task, int, const char* name, int) {
    log.push_back(std::to_string(std::string(name).size()));
    for (;;) task->Yield();
  }
};

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rec.scheduler = &scheduler;
    ASSERT_TRUE(scheduler.Start());
  }
  int Create(CallbackPair body, int value = 0, const char* name = nullptr) {
    return scheduler.CreateTask(body, name, value, false, 0);
  }
  Recorder rec;
  CTaskScheduler scheduler;
};

TEST_F(SchedulerTest, AWaitEndsAtTheFirstRunThatIsFarEnoughInFloatSeconds) {
  struct Case {
    std::vector<float> steps;  // dt of each Update after the task's first run at 10.0
    size_t wokeAtStep;         // 1-based
  };
  // 10.0f + 0.2f is 10.1999998f: one step of 0.2 is not enough, and neither are five of 0.04.
  const Case cases[] = {
      {{0.04f, 0.04f, 0.04f, 0.04f, 0.04f, 0.04f}, 6},
      {{0.1f, 0.1f}, 2},
      {{0.05f, 0.05f, 0.05f, 0.05f}, 4},
      {{0.2f, 0.04f}, 2},
      {{0.3f}, 1},
  };
  for (const Case& c : cases) {
    CTaskScheduler s;
    Recorder r;
    r.scheduler = &s;
    r.waitFor = 0.2f;
    ASSERT_TRUE(s.Start());
    s.CreateTask(CallbackPair::Of<&Recorder::Waiter>(&r), nullptr, 0, false, 0);
    ASSERT_TRUE(s.Update(10.0f));
    size_t woke = 0;
    for (size_t i = 0; i < c.steps.size() && woke == 0; ++i) {
      ASSERT_TRUE(s.Update(c.steps[i]));
      if (!r.wakeTimes.empty()) woke = i + 1;
    }
    EXPECT_EQ(woke, c.wokeAtStep) << "first step " << c.steps[0];
    EXPECT_TRUE(s.Stop(true, 1000));
  }
}

TEST_F(SchedulerTest, ATaskMadeBetweenUpdatesFirstRunsInTheNextOne) {
  ASSERT_TRUE(scheduler.Update(0.04f));
  const int id = Create(CallbackPair::Of<&Recorder::Counter>(&rec), 2);
  EXPECT_EQ(id, 1);
  EXPECT_TRUE(rec.log.empty());  // listed, not run: nothing runs outside Update
  ASSERT_TRUE(scheduler.Update(0.04f));
  EXPECT_EQ(rec.log, (std::vector<std::string>{"count 1:0"}));
  ASSERT_TRUE(scheduler.Update(0.04f));
  ASSERT_TRUE(scheduler.Update(0.04f));
  EXPECT_EQ(rec.log, (std::vector<std::string>{"count 1:0", "count 1:1"}));
  EXPECT_EQ(rec.bodiesEnded, 1);
  EXPECT_EQ(Create(CallbackPair::Of<&Recorder::Counter>(&rec), 1), 2);  // ids keep counting
}

TEST_F(SchedulerTest, AThrowingBodyEndsQuietlyAndTheOthersGoOn) {
  Create(CallbackPair::Of<&Recorder::Counter>(&rec), 3);
  Create(CallbackPair::Of<&Recorder::Thrower>(&rec));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(scheduler.Update(0.04f));
  EXPECT_EQ(rec.log, (std::vector<std::string>{"count 1:0", "throw 2", "count 1:1", "count 1:2"}));
  EXPECT_EQ(rec.bodiesEnded, 1);
}

TEST_F(SchedulerTest, AnEmptyBodyEndsAtOnceAndANameIsCutTo64Characters) {
  EXPECT_EQ(Create(CallbackPair{}), 1);
  const std::string longName(80, 'n');
  Create(CallbackPair::Of<&Recorder::NameReader>(&rec), 0, longName.c_str());
  ASSERT_TRUE(scheduler.Update(0.04f));
  EXPECT_EQ(rec.log, (std::vector<std::string>{"64"}));
}

TEST_F(SchedulerTest, AWorkerThatHasGoneMakesNobodyWait) {
  Create(CallbackPair::Of<&Recorder::Counter>(&rec), 100);
  ASSERT_TRUE(scheduler.Update(0.04f));
  // The worker is asked to stop behind the scheduler's back: it leaves its loop.
  TerminateThread(scheduler.GetThreadHandle(), 0);
  WaitForSingleObject(scheduler.GetThreadHandle(), 5000);
  EXPECT_FALSE(scheduler.IsRunning());
  EXPECT_FALSE(scheduler.Update(0.04f));
  EXPECT_EQ(Create(CallbackPair::Of<&Recorder::Counter>(&rec), 1), 0);
  EXPECT_EQ(scheduler.PostMsg(2, 0, 0, INFINITE), 0);
  EXPECT_EQ(rec.log.size(), 1u);
  // It can be started again; the listed task went with the old worker.
  ASSERT_TRUE(scheduler.Start());
  EXPECT_TRUE(scheduler.Update(0.04f));
  EXPECT_EQ(rec.log.size(), 1u);
}

TEST_F(SchedulerTest, StopIsQuietWithoutAWorkerAndFreesListedTasks) {
  CTaskScheduler never;
  EXPECT_FALSE(never.Stop(true, 1000));
  EXPECT_FALSE(never.Update(0.04f));
  EXPECT_EQ(never.CreateTask(CallbackPair::Of<&Recorder::Counter>(&rec), nullptr, 1, true, 0), 0);

  Create(CallbackPair::Of<&Recorder::Counter>(&rec), 100);
  Create(CallbackPair::Of<&Recorder::Counter>(&rec), 100);
  ASSERT_TRUE(scheduler.Update(0.04f));
  EXPECT_TRUE(scheduler.Stop(true, 1000));   // suspended tasks are freed (LeakSanitizer)
  EXPECT_FALSE(scheduler.Stop(true, 1000));  // once only
  EXPECT_FALSE(scheduler.IsRunning());
}

TEST_F(SchedulerTest, RemovedTasksStopAndAreFreedAtTheEndOfTheNextRun) {
  Create(CallbackPair::Of<&Recorder::Counter>(&rec), 100, "Capture");
  Create(CallbackPair::Of<&Recorder::Counter>(&rec), 100, "Win");
  Create(CallbackPair::Of<&Recorder::Counter>(&rec), 100);
  ASSERT_TRUE(scheduler.Update(0.04f));
  EXPECT_EQ(rec.log.size(), 3u);
  // By name, compared without regard to case; then by id.
  static const char kName[] = "cAPTURE";
  scheduler.PostMsg(3, 1, reinterpret_cast<intptr_t>(kName), INFINITE);
  scheduler.PostMsg(3, 0, 3, INFINITE);
  ASSERT_TRUE(scheduler.Update(0.04f));
  EXPECT_EQ(rec.log.back(), "count 2:1");
  EXPECT_EQ(rec.log.size(), 4u);
  scheduler.PostMsg(4, 0, 0, INFINITE);
  ASSERT_TRUE(scheduler.Update(0.04f));
  EXPECT_EQ(rec.log.size(), 4u);
}

TEST_F(SchedulerTest, AWaitingCreateListsTheTaskBeforeItReturns) {
  std::atomic<int> made{0};
  // From another thread, the waiting create returns once the worker has listed the task.
  struct Args {
    CTaskScheduler* s;
    Recorder* r;
    std::atomic<int>* made;
  } args{&scheduler, &rec, &made};
  HANDLE t = CreateThread(
      nullptr, 0,
      [](LPVOID p) -> DWORD {
        auto* a = static_cast<Args*>(p);
        *a->made = a->s->CreateTask(CallbackPair::Of<&Recorder::Counter>(a->r), nullptr, 1, true, 0);
        return 0;
      },
      &args, 0, nullptr);
  ASSERT_EQ(WaitForSingleObject(t, 5000), WAIT_OBJECT_0);
  CloseHandle(t);
  EXPECT_EQ(made, 1);
  ASSERT_TRUE(scheduler.Update(0.04f));
  EXPECT_EQ(rec.log, (std::vector<std::string>{"count 1:0"}));
}

}  // namespace

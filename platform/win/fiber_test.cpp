#include "platform/win/fiber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/kernel.h"
#include "platform/win/last_error.h"
#include "platform/win/thread.h"

namespace {

struct PingPong {
  LPVOID main = nullptr;
  std::vector<std::string> log;
};

void WINAPI Ponger(LPVOID param) {
  auto* game = static_cast<PingPong*>(param);
  EXPECT_EQ(GetFiberData(), param);
  for (int i = 0;; ++i) {
    // Locals on the fiber's own stack survive the switches.
    std::string line = "pong" + std::to_string(i);
    game->log.push_back(line);
    SwitchToFiber(game->main);
  }
}

TEST(FiberTest, PingPongKeepsEachSidesStack) {
  PingPong game;
  game.main = ConvertThreadToFiber(&game);
  ASSERT_NE(game.main, nullptr);
  EXPECT_EQ(GetCurrentFiber(), game.main);
  EXPECT_EQ(ConvertThreadToFiber(nullptr), nullptr) << "already a fiber";
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_FIBER);

  LPVOID pong = CreateFiber(0, &Ponger, &game);
  ASSERT_NE(pong, nullptr);
  for (int i = 0; i < 3; ++i) {
    const std::string mine = "ping" + std::to_string(i);
    game.log.push_back(mine);
    SwitchToFiber(pong);
    EXPECT_EQ(mine, "ping" + std::to_string(i));
  }
  EXPECT_EQ(game.log,
            (std::vector<std::string>{"ping0", "pong0", "ping1", "pong1", "ping2", "pong2"}));
  DeleteFiber(pong);  // suspended in the middle of its loop
  EXPECT_EQ(GetCurrentFiber(), game.main);
  EXPECT_TRUE(ConvertFiberToThread());
  EXPECT_EQ(GetCurrentFiber(), nullptr);
}

// The shape of the game client's task scheduler: a worker thread turns into a fiber and runs
// task fibers that yield back to it until their work is done.
struct Scheduler {
  LPVOID self = nullptr;
  int rounds[2] = {0, 0};
  bool done[2] = {false, false};
  int which = 0;
};

struct Task {
  Scheduler* scheduler;
  int index;
  int steps;
};

void WINAPI TaskBody(LPVOID param) {
  auto* task = static_cast<Task*>(param);
  char deep[8192];  // some use of the fiber's stack
  deep[0] = static_cast<char>(task->index);
  for (int i = 0; i < task->steps; ++i) {
    ++task->scheduler->rounds[task->index];
    SwitchToFiber(task->scheduler->self);
  }
  task->scheduler->done[task->index] = deep[0] == task->index;
  for (;;) SwitchToFiber(task->scheduler->self);
}

DWORD WINAPI Worker(LPVOID param) {
  auto* s = static_cast<Scheduler*>(param);
  s->self = ConvertThreadToFiber(nullptr);
  Task tasks[2] = {{s, 0, 2}, {s, 1, 4}};
  LPVOID fibers[2] = {CreateFiber(64 * 1024, &TaskBody, &tasks[0]),
                      CreateFiber(0, &TaskBody, &tasks[1])};
  for (int run = 0; run < 6; ++run) {
    for (int i = 0; i < 2; ++i) {
      if (!s->done[i]) SwitchToFiber(fibers[i]);
    }
  }
  for (LPVOID f : fibers) DeleteFiber(f);
  ConvertFiberToThread();
  return 0;
}

TEST(FiberTest, TaskFibersOnAWorkerThread) {
  Scheduler s;
  HANDLE t = CreateThread(nullptr, 0, &Worker, &s, 0, nullptr);
  ASSERT_EQ(WaitForSingleObject(t, 10000), WAIT_OBJECT_0);
  CloseHandle(t);
  EXPECT_EQ(s.rounds[0], 2);
  EXPECT_EQ(s.rounds[1], 4);
  EXPECT_TRUE(s.done[0]);
  EXPECT_TRUE(s.done[1]);
}

void WINAPI ReturnsAtOnce(LPVOID param) { *static_cast<int*>(param) += 1; }

TEST(FiberTest, MisuseIsRefusedWithoutHarm) {
  int calls = 0;
  LPVOID main = ConvertThreadToFiber(nullptr);
  LPVOID f = CreateFiber(0, &ReturnsAtOnce, &calls);
  SwitchToFiber(f);  // the routine returns: control comes back here
  EXPECT_EQ(calls, 1);
  SwitchToFiber(f);  // refused: the fiber has finished
  EXPECT_EQ(calls, 1);
  DeleteFiber(main);  // refused: it is running
  EXPECT_EQ(GetCurrentFiber(), main);
  DeleteFiber(f);
  EXPECT_EQ(CreateFiber(0, nullptr, nullptr), nullptr);
  ConvertFiberToThread();
  EXPECT_FALSE(ConvertFiberToThread());
}

}  // namespace

// The message thread: its map walk, queued and direct sends, sends that time out, a worker
// that cannot make its queue, and stops (cooperative, forced, repeated).
#include "kv2/client/message_thread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/kernel.h"
#include "platform/win/thread.h"

namespace {

class Echo : public CMessageThread {
 public:
  ~Echo() override {
    Stop(true, 1000);
    if (gate != nullptr) CloseHandle(gate);
  }
  const MessageMap* GetMessageMap() const override {
    static const MessageMapEntry entries[] = {
        {10, static_cast<MessageHandler>(&Echo::OnOuter)},
        {11, static_cast<MessageHandler>(&Echo::OnRecord)},
        {12, static_cast<MessageHandler>(&Echo::OnRecord)},
        {20, static_cast<MessageHandler>(&Echo::OnBlock)},
        {0, nullptr},
    };
    static const MessageMap map = {CMessageThread::GetMessageMap(), entries};
    return &map;
  }
  std::vector<std::string> log;  // worker only; read once it is idle or gone
  HANDLE gate = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  bool failPort = false;

 protected:
  HANDLE CreatePort() override { return failPort ? nullptr : CMessageThread::CreatePort(); }

 private:
  // On the worker: a queued post runs after this message, a waiting one at once.
  void OnOuter(int, intptr_t) {
    log.push_back("outer");
    PostMsg(11, 0, 0, 0);
    log.push_back("direct " + std::to_string(PostMsg(12, 0, 0, 1000)));
    log.push_back("outer end");
  }
  void OnRecord(int first, intptr_t second) {
    log.push_back("record " + std::to_string(first) + "," + std::to_string(second));
  }
  void OnBlock(int, intptr_t) {
    log.push_back("block");
    WaitForSingleObject(gate, INFINITE);
  }
};

TEST(MessageThreadTest, QueuedPostsRunAfterTheCurrentMessageWaitingOnesAtOnce) {
  Echo echo;
  ASSERT_TRUE(echo.Start());
  EXPECT_TRUE(echo.Start());  // already running
  EXPECT_NE(echo.PostMsg(10, 0, 0, INFINITE), 0);
  EXPECT_NE(echo.PostMsg(11, 7, 9, INFINITE), 0);  // waits behind the queued 11
  EXPECT_NE(echo.PostMsg(99, 0, 0, INFINITE), 0);  // no handler: answered all the same
  EXPECT_TRUE(echo.Stop(false, 1000));
  EXPECT_EQ(echo.log, (std::vector<std::string>{"outer", "record 0,0", "direct 1", "outer end",
                                                "record 0,0", "record 7,9"}));
}

TEST(MessageThreadTest, ASendThatTimesOutReturnsZeroAndTheWorkerStillHandlesIt) {
  Echo echo;
  ASSERT_TRUE(echo.Start());
  EXPECT_EQ(echo.PostMsg(20, 0, 0, 30), 0);       // the worker is blocked: timed out
  EXPECT_EQ(echo.PostMsg(11, 1, 2, 30), 0);       // queued behind it, also timed out
  SetEvent(echo.gate);                            // both records are freed by the worker
  EXPECT_NE(echo.PostMsg(11, 3, 4, INFINITE), 0);
  EXPECT_TRUE(echo.Stop(false, 1000));
  EXPECT_EQ(echo.log, (std::vector<std::string>{"block", "record 1,2", "record 3,4"}));
}

TEST(MessageThreadTest, AForcedStopEndsABlockedWorkerAndJoinsIt) {
  Echo echo;
  ASSERT_TRUE(echo.Start());
  EXPECT_NE(echo.PostMsg(20, 0, 0, 0), 0);
  EXPECT_EQ(echo.PostMsg(11, 5, 5, 0), 1);  // still queued when the stop comes
  EXPECT_FALSE(echo.Stop(false, 30));       // not in time, not forced: still there
  EXPECT_TRUE(echo.IsRunning());
  EXPECT_FALSE(echo.Stop(true, 30));        // forced: asked to stop, joined
  EXPECT_FALSE(echo.IsRunning());
  EXPECT_EQ(echo.GetThreadHandle(), nullptr);
  EXPECT_EQ(echo.PostMsg(11, 0, 0, INFINITE), 0);
  EXPECT_FALSE(echo.Stop(true, 30));  // nothing left to stop
}

TEST(MessageThreadTest, WithoutAQueueStartFailsAndNothingIsSent) {
  Echo echo;
  echo.failPort = true;
  EXPECT_FALSE(echo.Start());
  EXPECT_FALSE(echo.IsRunning());
  EXPECT_EQ(echo.PostMsg(11, 0, 0, 0), 0);
  EXPECT_FALSE(echo.Stop(true, 100));
  echo.failPort = false;
  ASSERT_TRUE(echo.Start());
  EXPECT_NE(echo.PostMsg(11, 1, 1, INFINITE), 0);
}

TEST(MessageThreadTest, ARestartedWorkerHasAFreshQueue) {
  Echo echo;
  ASSERT_TRUE(echo.Start());
  EXPECT_TRUE(echo.Stop(false, 1000));
  EXPECT_EQ(echo.PostMsg(11, 0, 0, 0), 0);  // stopped: refused, not queued for later
  ASSERT_TRUE(echo.Start());
  EXPECT_NE(echo.PostMsg(11, 8, 8, INFINITE), 0);
  EXPECT_TRUE(echo.Stop(false, 1000));
  EXPECT_EQ(echo.log, (std::vector<std::string>{"record 8,8"}));
}

}  // namespace

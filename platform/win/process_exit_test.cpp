/*
 * Checks both outcomes of ExitProcess: ending the process, which EXPECT_EXIT observes in a child
 * process, and returning to the caller while a handler takes the call.
 */
#include "platform/win/process_exit.h"

#include <gtest/gtest.h>

#include "platform/testing/capture.h"

namespace {

using platform::testing::Capture;

TEST(ProcessExit, EndsTheProcessWithItsCode) {
  EXPECT_EXIT(ExitProcess(7), ::testing::ExitedWithCode(7), "");
  EXPECT_EXIT(ExitProcess(0), ::testing::ExitedWithCode(0), "");
}

TEST(ProcessExit, ATakenCallIsRecordedAndReturns) {
  // Drops earlier events so that the count of two is this test's own.
  Capture::Clear();
  {
    platform::win::ScopedProcessExitTaken taken;
    ExitProcess(0);
    // Reached because the call before it returned.
    ExitProcess(3);
  }
  const auto events = Capture::Events("ExitProcess");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].value, 0u);
  EXPECT_EQ(events[1].value, 3u);
  // The handler before comes back with the scope's end.
  EXPECT_EQ(platform::win::SetProcessExitHandler(nullptr), nullptr);
}

}  // namespace

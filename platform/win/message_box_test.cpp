/*
 * Exercises message boxes from the default-button rule up to nested, timed and interrupted boxes.
 * Most tests queue answers in a MessageBoxScript, open a box on the test's own thread and then
 * check the returned id along with what was recorded. The box's loop runs on that same thread, so
 * timers, nested boxes and quit messages are triggered from inside the script's callbacks. Tests
 * that depend on elapsed time switch to virtual time first, which makes the waits exact.
 */
#include "platform/win/message_box.h"

#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/testing/capture.h"
#include "platform/testing/message_box_script.h"
#include "platform/text/gbk.h"
#include "platform/win/test_window.h"
#include "platform/win/timer.h"

using namespace platform::win::test;
using platform::testing::Capture;
using platform::testing::MessageBoxScript;
using platform::testing::ShownBox;

namespace {

TEST(MessageBoxTest, DefaultAnswerFollowsTheDefaultButton) {
  struct Case {
    UINT type;
    int answer;
  };
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_ICONERROR, IDOK},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON3, IDOK},  // no third button: the first
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_RETRYCANCEL, IDRETRY},
      {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(platform::win::MessageBoxDefaultAnswer(c.type), c.answer);
    // The second check goes through the whole box path, which has to agree with the bare
    // calculation above.
    EXPECT_EQ(MessageBoxA(nullptr, "unscripted", "t", c.type), c.answer)
        << "without a script a box answers its default button at once";
  }
}

TEST(MessageBoxTest, ScriptAnswersInOrderAndRecordsEveryBox) {
  platform::clock::UseVirtualTime();
  Capture::Clear();
  Handler none;
  HWND owner = MakeWindow(&none);
  MessageBoxScript script;
  // Two answers are queued for three boxes, so the third has to fall back to its default, IDNO
  // from MB_DEFBUTTON2.
  script.Answer(IDNO).Answer(IDCANCEL);

  EXPECT_EQ(MessageBoxA(owner, GBK_TEXT("确定要认输吗？").c_str(), GBK_TEXT("提示").c_str(),
                        MB_YESNO | MB_ICONQUESTION),
            IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, u"宽字符", nullptr, MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBoxA(owner, "third", "c", MB_YESNO | MB_DEFBUTTON2), IDNO)
      << "queue empty: the default button";

  const auto shown = script.Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].owner, owner);
  EXPECT_EQ(shown[0].text, GBK_TEXT("确定要认输吗？"));
  EXPECT_EQ(shown[0].caption, GBK_TEXT("提示"));
  EXPECT_EQ(shown[0].type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(shown[1].text, GBK_TEXT("宽字符"));
  EXPECT_EQ(shown[1].caption, GBK_TEXT("错误")) << "a null caption";
  EXPECT_EQ(script.Unscripted(), 1u);
  EXPECT_EQ(script.Unanswered(), 0u);

  const auto events = Capture::Events("MessageBox");
  ASSERT_EQ(events.size(), 3u);
  // The event text is caption, a bar, then text, and its value is the owner handle.
  EXPECT_EQ(events[0].text, GBK_TEXT("提示") + "|" + GBK_TEXT("确定要认输吗？"));
  EXPECT_EQ(events[0].value, reinterpret_cast<uintptr_t>(owner));
  DestroyWindow(owner);
}

TEST(MessageBoxTest, TimersRunWhileABoxIsOpen) {
  platform::clock::UseVirtualTime();
  int ticks = 0;
  Handler h = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_TIMER) ++ticks;
    return std::nullopt;
  };
  HWND w = MakeWindow(&h);
  SetTimer(w, 1, 1000, nullptr);
  MessageBoxScript script;
  script.AnswerWhen([&](const ShownBox&) -> std::optional<int> {
    if (ticks >= 3) return IDOK;
    // Each look moves the clock by one timer period, and the pump that follows delivers one
    // WM_TIMER. After three such rounds the fourth look sees ticks at 3 and answers.
    platform::clock::AdvanceWithoutDispatch(1000);  // the box's own loop dispatches the timer
    return std::nullopt;
  });
  EXPECT_EQ(MessageBoxA(w, "wait", "c", MB_OK), IDOK);
  EXPECT_EQ(ticks, 3);
  KillTimer(w, 1);
  DestroyWindow(w);
}

TEST(MessageBoxTest, ATimedBoxNobodyAnswersAnswersItselfWhenItsTimeIsUp) {
  platform::clock::UseVirtualTime();
  struct Case {
    int answerAfterMs;  // -1: nobody answers
    int answer;
  } cases[] = {{-1, MB_TIMEDOUT}, {3000, IDOK}};
  // The box looks at 0, 100, 200 ms and so on. Both 3000 and 10000 fall exactly on a step, which
  // is why the waited time can be compared for equality.
  for (const Case& c : cases) {
    MessageBoxScript script;
    const uint64_t start = platform::clock::NowMs();
    script.AnswerWhen([&](const ShownBox&) -> std::optional<int> {
      if (c.answerAfterMs >= 0 && platform::clock::NowMs() - start >= static_cast<uint64_t>(c.answerAfterMs))
        return IDOK;
      return std::nullopt;
    });
    EXPECT_EQ(MessageBoxTimeoutA(nullptr, "wait", "c", MB_OKCANCEL, 0, 10000), c.answer);
    const uint64_t waited = platform::clock::NowMs() - start;
    EXPECT_EQ(waited, c.answerAfterMs < 0 ? 10000u : 3000u);
  }
  // Without a script it answers its default button at once, as every box does.
  EXPECT_EQ(MessageBoxTimeoutA(nullptr, "t", "c", MB_OKCANCEL | MB_DEFBUTTON2, 0, 10000), IDCANCEL);
}

TEST(MessageBoxTest, BoxesOpenedFromInsideABoxTakeTheNextAnswer) {
  MessageBoxScript script;
  int inner = 0;
  script.AnswerWhen([&](const ShownBox&) -> std::optional<int> {
    // This runs while the outer box is waiting for its answer. The inner box must take the queued
    // IDNO, so the script has to be past the current step before it calls this function.
    inner = MessageBoxA(nullptr, "inner", "c", MB_YESNO);
    return IDOK;
  });
  script.Answer(IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "outer", "c", MB_OKCANCEL), IDOK);
  EXPECT_EQ(inner, IDNO);
  const auto shown = script.Shown();
  ASSERT_EQ(shown.size(), 2u);
  // Boxes are listed as they close, so the inner one is first.
  EXPECT_EQ(shown[0].text, "inner");
  EXPECT_EQ(shown[1].text, "outer");
}

TEST(MessageBoxTest, QuitEndsAnOpenBoxAndIsKeptForTheOuterLoop) {
  MessageBoxScript script;
  script.AnswerWhen([](const ShownBox&) -> std::optional<int> {
    PostQuitMessage(5);
    return std::nullopt;
  });
  // The first look posts the quit and gives no answer. The pump then takes WM_QUIT, posts it again
  // and ends the loop, leaving the default answer, the second button.
  EXPECT_EQ(MessageBoxA(nullptr, "q", "c", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
  MSG m;
  // PM_REMOVE also clears the quit flag, so it does not reach a later test on this thread.
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 5u);
}

}  // namespace

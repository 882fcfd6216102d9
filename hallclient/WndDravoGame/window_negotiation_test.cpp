// dravo-hall's time-rule negotiation in the real window: red's dialog (its picture, the exact
// proposal sent, cancel, the 60-second countdown), the values it keeps open, black's read-only
// dialog (agree, refuse, countdown), the waiting side's box, a dismissal while the dialog is
// open, and timer 10 stopped by the negotiation and by the game's end.
#include <gtest/gtest.h>

#include "hallclient/WndDravoGame/testing/window_table.h"
#include "platform/clock/clock.h"
#include "platform/testing/message_box_script.h"
#include "platform/testing/ui_driver.h"
#include "platform/text/gbk.h"
#include "platform/win/window.h"

namespace hallclient::wnd::testing {
namespace {

using Bytes = std::vector<uint8_t>;
using platform::testing::ClickControl;
using platform::testing::ModalScript;

constexpr UINT kSetTime = 1001;

class Negotiation : public ::testing::Test {
 protected:
  WindowTable& Table(uint8_t seat) {
    TableSetup setup{Build::Hall};
    setup.seat = seat;
    m_T.reset();  // one table at a time: a table's end resets the platform
    m_T = std::make_unique<WindowTable>(setup);
    EXPECT_TRUE(m_T->Opened());
    MessageWriter begin(20, DRAVO_MSG_GAMEBEGIN, 25);
    begin.U8(4, 1).U32(5, 180).U32(9, 600).U32(13, 15);
    m_T->Server(begin.Data());
    return *m_T;
  }
  void Ask(uint8_t sub, uint32_t game = 600, uint32_t step = 180, uint32_t read = 15) {
    MessageWriter m(20, sub, 20);
    m.U32(4, game).U32(8, step).U32(12, read);
    m_T->Server(m.Data());
  }
  static void Type(HWND dialog, const char* const values[6]) {
    for (int i = 0; i < 6; ++i) ::SetWindowTextA(platform::testing::Control(dialog, 2 + i), values[i]);
  }
  std::unique_ptr<WindowTable> m_T;
};

TEST_F(Negotiation, RedProposesWhatItTypes) {
  WindowTable& t = Table(1);
  ModalScript dialogs;
  std::string shown[6];
  bool editable = false;
  dialogs.Answer(kSetTime, [&](HWND dialog) {
    for (int i = 0; i < 6; ++i) shown[i] = platform::testing::ControlText(dialog, 2 + i);
    editable = ::IsWindowEnabled(platform::testing::Control(dialog, 2)) != FALSE;
    EXPECT_TRUE(platform::testing::RenderWindowToPng(dialog, (t.Dir() / "settime.png").string()));
    if (const char* keep = std::getenv("DRAVO_KEEP_FRAMES")) {
      platform::testing::RenderWindowToPng(dialog, std::string(keep) + "/hall-settime-red.png");
    }
    const char* const values[6] = {"5", "0", "1", "0", "0", "20"};
    Type(dialog, values);
    ClickControl(dialog, 50);
  });
  const size_t mark = t.SentCount();
  Ask(DRAVO_MSG_S_SETTIME_RED);
  EXPECT_TRUE(editable);
  // The dialog opens with its own defaults: 10:00, 3:00, 0:15.
  EXPECT_EQ(std::vector<std::string>(shown, shown + 6), (std::vector<std::string>{"10", "0", "3", "0", "0", "15"}));
  const Bytes proposal = {21, 0, 0x52, 66, 0x2C, 1, 0, 0, 60, 0, 0, 0, 20, 0, 0, 0, 1, 0, 0, 0, 0};
  EXPECT_EQ(t.SentSince(mark), (std::vector<Bytes>{proposal}));
}

TEST_F(Negotiation, ValuesTheDialogKeepsThenCancel) {
  WindowTable& t = Table(1);
  ModalScript dialogs;
  int keptOpen = 0;
  dialogs.Answer(kSetTime, [&](HWND dialog) {
    const char* const bad[][6] = {
        {"-1", "0", "3", "0", "0", "15"},  // a minus sign
        {"10", "0", "0", "75", "0", "15"},  // 75 seconds
        {"10", "0", "3", "0", "0", "0"},    // read 0:00
        {"2", "0", "3", "0", "0", "15"},    // a step above the game
    };
    for (const auto& values : bad) {
      Type(dialog, values);
      ClickControl(dialog, 50);
      if (::IsWindow(dialog)) ++keptOpen;
    }
    ClickControl(dialog, 51);  // 退出
  });
  const size_t mark = t.SentCount();
  Ask(DRAVO_MSG_S_SETTIME_RED);
  EXPECT_EQ(keptOpen, 4);
  const Bytes cancel = {21, 0, 0x52, 66, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(t.SentSince(mark), (std::vector<Bytes>{cancel}));
}

TEST_F(Negotiation, UnansweredDialogsRunOutAfterAMinute) {
  struct Case {
    uint8_t seat, sub;
    Bytes sent;
  } cases[] = {
      {1, DRAVO_MSG_S_SETTIME_RED, {21, 0, 0x52, 66, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {2, DRAVO_MSG_C_SETTIME_BLACK, {5, 0, 0x52, 67, 0}},  // black refuses
  };
  for (const Case& c : cases) {
    WindowTable& t = Table(c.seat);
    const uint64_t start = platform::clock::NowMs();
    const size_t mark = t.SentCount();
    Ask(c.sub);
    const uint64_t waited = platform::clock::NowMs() - start;
    EXPECT_GE(waited, 60000u);
    EXPECT_LT(waited, 62000u);
    EXPECT_EQ(t.SentSince(mark), (std::vector<Bytes>{c.sent}));
  }
}

TEST_F(Negotiation, BlackSeesTheProposalReadOnlyAndAnswers) {
  for (int button : {50, 51}) {
    WindowTable& t = Table(2);
    ModalScript dialogs;
    std::string shown[6];
    bool editable = true;
    dialogs.Answer(kSetTime, [&](HWND dialog) {
      for (int i = 0; i < 6; ++i) shown[i] = platform::testing::ControlText(dialog, 2 + i);
      editable = ::IsWindowEnabled(platform::testing::Control(dialog, 2)) != FALSE;
      if (const char* keep = std::getenv("DRAVO_KEEP_FRAMES")) {
        platform::testing::RenderWindowToPng(dialog, std::string(keep) + "/hall-settime-black.png");
      }
      ClickControl(dialog, button);
    });
    const size_t mark = t.SentCount();
    Ask(DRAVO_MSG_C_SETTIME_BLACK, 300, 60, 20);
    EXPECT_FALSE(editable);
    EXPECT_EQ(std::vector<std::string>(shown, shown + 6), (std::vector<std::string>{"5", "0", "1", "0", "0", "20"}));
    EXPECT_EQ(t.SentSince(mark), (std::vector<Bytes>{{5, 0, 0x52, 67, static_cast<uint8_t>(button == 50 ? 1 : 0)}}));
  }
}

// The side that waits sees a small box until the rules are settled.
TEST_F(Negotiation, TheWaitingSideSeesTheWaitBox) {
  WindowTable& t = Table(2);
  auto waitBox = [&] {
    for (HWND child = ::GetWindow(t.Window(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      for (HWND inner = ::GetWindow(child, GW_CHILD); inner; inner = ::GetWindow(inner, GW_HWNDNEXT)) {
        if (platform::testing::WindowText(inner) == GBK_TEXT("等待对方回应时间设置...")) return true;
      }
    }
    return false;
  };
  Ask(DRAVO_MSG_S_SETTIME_RED);  // red is deciding
  EXPECT_TRUE(waitBox());
  MessageWriter real(20, DRAVO_MSG_S_GAMEBEGINREAL, 21);
  real.U8(4, 1).U32(5, 180).U32(9, 600).U32(13, 15);
  t.Server(real.Data());
  EXPECT_FALSE(waitBox());
}

// Dismissed while red's dialog is open: the dialog ends as 退出 (red still sends its cancel),
// the player is told, and leaves the table.
TEST_F(Negotiation, ADismissalWhileTheDialogIsOpen) {
  WindowTable& t = Table(1);
  ModalScript dialogs;
  platform::testing::MessageBoxScript boxes;
  dialogs.Answer(kSetTime, [&](HWND) { t.Notify(NOTIFY_SETTIME_DISMISSED); });
  const size_t mark = t.SentCount();
  Ask(DRAVO_MSG_S_SETTIME_RED);
  const Bytes cancel = {21, 0, 0x52, 66, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(t.SentSince(mark), (std::vector<Bytes>{cancel}));
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, GBK_TEXT("玩家取消象棋棋局设置，游戏结束"));
}

// Timer 10 runs the clock only between the settled rules and the game's end.
TEST_F(Negotiation, TheClockRunsOnlyWhileTheGameIsPlayed) {
  WindowTable& t = Table(1);
  MessageWriter real(20, DRAVO_MSG_S_GAMEBEGINREAL, 21);
  real.U8(4, 1).U32(5, 180).U32(9, 600).U32(13, 15);
  t.Server(real.Data());
  auto ownStepLeft = [&] {
    std::string text;
    for (const auto& r : t.DrawFrame()) {
      if (r.op == "Printf" && r.x == t.L().clockX && r.y == t.L().clockY[kOwn][1]) text = r.text;
    }
    return text;
  };
  t.Advance(5020);
  EXPECT_EQ(ownStepLeft(), "02:55");
  // A new negotiation stops it (the table asks again for the rules).
  ModalScript dialogs;
  dialogs.Answer(kSetTime, [](HWND dialog) { ClickControl(dialog, 51); });
  Ask(DRAVO_MSG_S_SETTIME_RED);
  const std::string stopped = ownStepLeft();
  t.Advance(5000);
  EXPECT_EQ(ownStepLeft(), stopped);
  // So does the end of a game: the next game's board stays closed until its rules are
  // settled (a running timer would open it before red was even asked).
  t.Server(real.Data());
  t.Advance(3020);
  EXPECT_EQ(ownStepLeft(), "02:57");
  {
    platform::testing::MessageBoxScript boxes;
    t.GameEnd(1, 2);
  }
  MessageWriter begin(20, DRAVO_MSG_GAMEBEGIN, 25);
  begin.U8(4, 1).U32(5, 180).U32(9, 600).U32(13, 15);
  t.Server(begin.Data());
  t.Advance(5000);
  const size_t mark = t.SentCount();
  t.ClickSquare(7, 7);
  t.ClickSquare(4, 7);
  EXPECT_TRUE(t.SentSince(mark).empty());
}

// Black's question about a proposal stops the running clock too (on red's turn black's
// window counts red's seconds).
TEST_F(Negotiation, BlacksQuestionStopsTheClock) {
  WindowTable& t = Table(2);
  MessageWriter real(20, DRAVO_MSG_S_GAMEBEGINREAL, 21);
  real.U8(4, 1).U32(5, 180).U32(9, 600).U32(13, 15);
  t.Server(real.Data());
  auto redStepLeft = [&] {
    std::string text;
    for (const auto& r : t.DrawFrame()) {
      if (r.op == "Printf" && r.x == t.L().clockX && r.y == t.L().clockY[kOpp][1]) text = r.text;
    }
    return text;
  };
  t.Advance(5020);
  EXPECT_EQ(redStepLeft(), "02:55");
  ModalScript dialogs;
  dialogs.Answer(kSetTime, [](HWND dialog) { ClickControl(dialog, 51); });
  Ask(DRAVO_MSG_C_SETTIME_BLACK);
  EXPECT_EQ(dialogs.PendingAnswers(), 0u);
  t.Advance(5000);
  EXPECT_EQ(redStepLeft(), "02:55");
}

}  // namespace
}  // namespace hallclient::wnd::testing

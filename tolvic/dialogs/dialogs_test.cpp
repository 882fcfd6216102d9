// The six dialogs under virtual time, answered by scripts as a player would: the countdowns
// and their captions, the rule dialog's times in both modes, the save question's option, the
// settings and the verdict, the texts that carry names kept within their buffers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/registry/registry_store.h"
#include "platform/testing/message_box_script.h"
#include "platform/testing/ui_driver.h"
#include "platform/text/gbk.h"
#include "platform/ui/controls.h"
#include "tolvic/dialogs/dialog_ids.h"
#include "tolvic/dialogs/referee_dlg.h"
#include "tolvic/dialogs/request_dlg.h"
#include "tolvic/dialogs/result_dlg.h"
#include "tolvic/dialogs/rule_dlg.h"
#include "tolvic/dialogs/save_record_dlg.h"
#include "tolvic/dialogs/settings_dlg.h"
#include "tolvic/dialogs/settings_store.h"
#include "tolvic/testing/ui_fixture.h"

namespace {

using platform::testing::ClickControl;
using platform::testing::ModalScript;
using platform::testing::WindowText;
using namespace tolvic::dialog_ids;

// Expected texts are written in UTF-8 here and compared as the GBK bytes the windows hold.
std::string Gbk(const char* utf8) { return platform::text::Utf8ToGbk(utf8); }

class DialogsTest : public tolvic::testing::RegistryUiTest {
 protected:
  // -100 is the default handed to Read, so getting it back means that nothing was stored under the
  // name.
  static int Stored(const char* name) { return tolvic::settings::Read(name, -100); }
};

// The captions a countdown dialog shows from its opening to its end, when left alone.
std::vector<std::string> CountDown(UINT templateId, const std::function<INT_PTR()>& run,
                                   INT_PTR* result) {
  // Filled from inside the modal loop by the script, which captures it by reference, and complete
  // once run() returns.
  std::vector<std::string> captions;
  ModalScript script;
  script.Answer(templateId, [&captions](HWND dialog) {
    captions.push_back(WindowText(dialog));
    // Stops after 15 ticks, or earlier if the dialog has gone, so a dialog that closes too soon
    // gives a shorter list instead of reading on.
    for (int tick = 0; tick < 15 && IsWindowVisible(dialog); ++tick) {
      platform::clock::Advance(1000);
      // EndDialog hides the window and leaves its destruction to the modal loop, so the caption
      // with 0 can still be read after the last tick.
      captions.push_back(WindowText(dialog));
    }
  });
  *result = run();
  return captions;
}

// The template caption is what stands before the first tick; the format is what each tick after it
// must show.
struct CountdownCase {
  const char* name;
  UINT templateId;
  const char* templateCaption;
  const char* format;
  std::function<INT_PTR()> run;
};

// Runs the four counting dialogs through the same check, left alone by the player.
TEST_F(DialogsTest, CountdownsShowFourteenToZeroAndEndWithZero) {
  const CountdownCase cases[] = {
      {"result", kResultDlg, "棋局结束", "棋局结束－%d",
       [] {
         tolvic::CResultDlg dlg;
         return dlg.DoModal();
       }},
      {"request", kRequestDlg, "请求－10", "请求－%d",
       [] {
         tolvic::CRequestDlg dlg(nullptr, Gbk("对方请求和棋，你同意吗？"));
         return dlg.DoModal();
       }},
      {"rule, answer mode", kRuleDlg, "规则设定", "规则设定－%d",
       [] {
         tolvic::CRuleDlg dlg(nullptr, 0);
         return dlg.DoModal();
       }},
      {"save", kSaveRecordDlg, "保存棋局", "保存棋局－%d",
       [] {
         tolvic::CSaveRecordDlg dlg;
         return dlg.DoModal();
       }},
  };
  for (const CountdownCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at -1 so that the expected 0 can only come from the dialog.
    INT_PTR result = -1;
    const std::vector<std::string> captions = CountDown(c.templateId, c.run, &result);
    EXPECT_EQ(result, 0);
    // The opening caption plus 15 ticks. It has to be an ASSERT, because the loop below indexes up
    // to captions[15].
    ASSERT_EQ(captions.size(), 16u);
    EXPECT_EQ(captions[0], Gbk(c.templateCaption));
    for (int tick = 1; tick <= 15; ++tick) {
      char want[64];
      // Tick 1 expects 14 and tick 15 expects 0. The text is formatted in UTF-8 and converted
      // afterwards, as the formats are literals of this file.
      std::snprintf(want, sizeof want, c.format, 15 - tick);
      EXPECT_EQ(captions[tick], Gbk(want)) << tick;
    }
  }
  EXPECT_EQ(Stored(tolvic::settings::kSaveOption), -100);  // the save countdown wrote nothing
}

// In mode 1 no countdown may start, neither closing the dialog nor touching its caption.
TEST_F(DialogsTest, AnEditableRuleDialogWaitsWithoutLimit) {
  ModalScript script;
  std::string caption;
  script.Answer(kRuleDlg, [&caption](HWND dialog) {
    // 60 seconds, four times the length of a full countdown.
    platform::clock::Advance(60000);
    caption = WindowText(dialog);
    ClickControl(dialog, IDCANCEL);
  });
  tolvic::CRuleDlg dlg(nullptr, 1);
  // Cancel gives 0, the same result as a countdown that runs out.
  EXPECT_EQ(dlg.DoModal(), 0);
  EXPECT_EQ(caption, Gbk("规则设定"));
}

// The first five texts are typed into the edit fields; the last three numbers are the limits
// expected back, in milliseconds.
struct RuleCase {
  const char* name;
  const char *hours, *minutes, *seconds, *stepMinutes, *stepSeconds;
  int byoyomiItem;  // -1: none chosen
  uint32_t game, step, byoyomi;
};

// The game time is held between 2 minutes and 2 hours and the step between 20 seconds and 10
// minutes. For example 59:59 is 3599 seconds, above 600, and comes back as 600000 ms.
TEST_F(DialogsTest, TheRuleDialogClampsWhatThePlayerProposes) {
  const RuleCase cases[] = {
      {"30 seconds rise to 2 minutes", "0", "0", "30", "1", "0", 0, 120000, 60000, 0},
      {"9 hours fall to 2 hours", "9", "0", "0", "1", "0", 1, 7200000, 60000, 30000},
      {"a 5-second step rises to 20", "0", "20", "0", "0", "5", 2, 1200000, 20000, 60000},
      {"item 90 gives 90 seconds", "0", "15", "0", "1", "0", 3, 900000, 60000, 90000},
      {"a step of 59:59 falls to 10 minutes", "1", "0", "0", "59", "59", 0, 3600000, 600000, 0},
      // The game seconds are not range-tested; summed in 64 bits they clamp, never wrap.
      {"huge game seconds", "0", "0", "2000000000", "1", "0", 0, 7200000, 60000, 0},
      {"no byoyomi item counts as 0", "0", "20", "0", "1", "0", -1, 1200000, 60000, 0},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    ModalScript script;
    script.Answer(kRuleDlg, [&c](HWND dialog) {
      // Only the first element names std::pair; the type of the whole list is deduced from it.
      for (auto [id, text] : {std::pair{kGameHours, c.hours},
                              {kGameMinutes, c.minutes},
                              {kGameSeconds, c.seconds},
                              {kStepMinutes, c.stepMinutes},
                              {kStepSeconds, c.stepSeconds}}) {
        SetDlgItemTextA(dialog, id, text);
      }
      // An index of -1 clears the combo box's selection, which gives the case with no item chosen.
      SendDlgItemMessageA(dialog, kByoyomi, CB_SETCURSEL, static_cast<WPARAM>(c.byoyomiItem), 0);
      ClickControl(dialog, kRuleOk);
    });
    tolvic::CRuleDlg dlg(nullptr, 1);
    ASSERT_EQ(dlg.DoModal(), 1);
    tolvic::TimeLimits limits{};
    dlg.GetTimeLimits(limits);
    // limits starts zeroed, so the 16 was put there by GetTimeLimits.
    EXPECT_EQ(limits.size, 16u);
    EXPECT_EQ(limits.gameTime, c.game);
    EXPECT_EQ(limits.stepTime, c.step);
    EXPECT_EQ(limits.byoyomi, c.byoyomi);
  }
}

// A refused field must leave the dialog open with its contents, so that the player can correct it
// and confirm.
TEST_F(DialogsTest, AnHourFieldOfTenKeepsTheRuleDialogOpen) {
  platform::testing::MessageBoxScript boxes;
  // Queued beforehand, because the message box opens inside the click on the OK button and would
  // otherwise wait for an answer.
  boxes.Answer(IDOK);
  ModalScript script;
  bool stillOpen = false;
  script.Answer(kRuleDlg, [&stillOpen](HWND dialog) {
    SetDlgItemTextA(dialog, kGameHours, "10");
    ClickControl(dialog, kRuleOk);
    // Read between the refused click and the corrected one; afterwards the dialog is closed in
    // either case.
    stillOpen = IsWindowVisible(dialog) != FALSE;
    // Enter does nothing either.
    platform::testing::PressKey(VK_RETURN);
    stillOpen = stillOpen && IsWindowVisible(dialog);
    SetDlgItemTextA(dialog, kGameHours, "1");
    ClickControl(dialog, kRuleOk);
  });
  tolvic::CRuleDlg dlg(nullptr, 1);
  EXPECT_EQ(dlg.DoModal(), 1);
  EXPECT_TRUE(stillOpen);
  const auto shown = boxes.Shown();
  // Exactly one box: had Enter confirmed the dialog, the hour of 10 would have raised a second
  // one.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, Gbk("请输入一个在 0 和 9 之间的整数。"));
  tolvic::TimeLimits limits{};
  dlg.GetTimeLimits(limits);
  // One hour typed, plus the 20 minutes the dialog opens with when SetTimes is not called: 4800000
  // ms.
  EXPECT_EQ(limits.gameTime, 3600000u + 20 * 60000u);
}

// Limits outside the range are clamped before they are shown, so agreeing returns the numbers the
// player saw and not those received.
TEST_F(DialogsTest, AReceivedProposalIsShownClampedAndAgreedAsShown) {
  struct Shown {
    std::string hours, minutes, seconds, stepMinutes, stepSeconds;
    int byoyomiItem;
    bool editsEnabled, warningVisible, red, keep;
  } shown{};
  // Controls are read while the dialog is open and compared after DoModal, when its windows are
  // gone.
  ModalScript script;
  script.Answer(kRuleDlg, [&shown](HWND dialog) {
    shown.hours = platform::testing::ControlText(dialog, kGameHours);
    shown.minutes = platform::testing::ControlText(dialog, kGameMinutes);
    shown.seconds = platform::testing::ControlText(dialog, kGameSeconds);
    shown.stepMinutes = platform::testing::ControlText(dialog, kStepMinutes);
    shown.stepSeconds = platform::testing::ControlText(dialog, kStepSeconds);
    shown.byoyomiItem = static_cast<int>(SendDlgItemMessageA(dialog, kByoyomi, CB_GETCURSEL, 0, 0));
    shown.editsEnabled = platform::testing::IsEnabled(dialog, kGameHours);
    shown.warningVisible = platform::testing::IsVisible(dialog, kRuleWarning);
    shown.red = SendDlgItemMessageA(dialog, kIAmRed, BM_GETCHECK, 0, 0) != 0;
    shown.keep = SendDlgItemMessageA(dialog, kKeepSides, BM_GETCHECK, 0, 0) != 0;
    ClickControl(dialog, kRuleOk);
  });
  // A peer proposes ten hours, a two-hour step and a 45-second byoyomi, playing black.
  tolvic::CRuleDlg dlg(nullptr, 0);
  // Ten hours become 2:00:00, two hours a step become 10:00, and 45000 / 30000 picks item 1.
  dlg.SetTimes(36000000, 7200000, 45000);
  const uint32_t proposerIsBlack = 1, keepSides = 1;
  // The two calls count the side in opposite senses: SetSides takes 0 for black, GetSides gives 1
  // for it. Hence the negation here and the plain comparison below.
  dlg.SetSides(!proposerIsBlack, keepSides);
  EXPECT_EQ(dlg.DoModal(), 1);
  EXPECT_EQ(shown.hours, "2");
  EXPECT_EQ(shown.minutes, "0");
  EXPECT_EQ(shown.seconds, "0");
  EXPECT_EQ(shown.stepMinutes, "10");
  EXPECT_EQ(shown.stepSeconds, "0");
  EXPECT_EQ(shown.byoyomiItem, 1);  // 45 s shows as "30"
  EXPECT_FALSE(shown.editsEnabled);
  EXPECT_TRUE(shown.warningVisible);
  EXPECT_FALSE(shown.red);  // the proposer's side: "我是黑方"
  EXPECT_TRUE(shown.keep);
  tolvic::TimeLimits limits{};
  dlg.GetTimeLimits(limits);
  EXPECT_EQ(limits.gameTime, 7200000u);
  EXPECT_EQ(limits.stepTime, 600000u);
  EXPECT_EQ(limits.byoyomi, 30000u);
  // 9 is neither answer, so a value that GetSides left unwritten would fail the test.
  uint32_t black = 9, keep = 9;
  dlg.GetSides(black, keep);
  EXPECT_EQ(black, proposerIsBlack);
  EXPECT_EQ(keep, keepSides);
}

// Starts from red and keep, then clicks the other radio of each pair, so both results have to
// change.
TEST_F(DialogsTest, TheRuleDialogsSidesAsThePlayerSetsThem) {
  ModalScript script;
  script.Answer(kRuleDlg, [](HWND dialog) {
    // The warning about leaving the table belongs to answering a proposal and stays hidden while
    // editing.
    EXPECT_FALSE(platform::testing::IsVisible(dialog, kRuleWarning));
    ClickControl(dialog, kIAmBlack);
    ClickControl(dialog, kSwapEveryGame);
    ClickControl(dialog, kRuleOk);
  });
  tolvic::CRuleDlg dlg(nullptr, 1);
  dlg.SetSides(1, 1);
  ASSERT_EQ(dlg.DoModal(), 1);
  uint32_t black = 9, keep = 9;
  dlg.GetSides(black, keep);
  EXPECT_EQ(black, 1u);
  EXPECT_EQ(keep, 0u);
}

// The stored 1 would select the second radio if the dialog read it; the first one must be checked
// all the same.
TEST_F(DialogsTest, TheSaveQuestionAlwaysOpensOnTheFirstOption) {
  tolvic::settings::Write(tolvic::settings::kSaveOption, 1);
  ModalScript script;
  struct Seen {
    int firstChecked, secondChecked;
    bool applyAtOpen, applyAfterChoice, applyAfterApply, openAfterApply;
    int storedAfterApply;
  } seen{};
  script.Answer(kSaveRecordDlg, [&seen](HWND dialog) {
    seen.firstChecked = platform::testing::CheckState(dialog, kSaveOptionAsk);
    seen.secondChecked = platform::testing::CheckState(dialog, kSaveOptionAuto);
    // Apply is enabled only while there is a choice it has not written: off at opening, on after a
    // click, off again once applied.
    seen.applyAtOpen = platform::testing::IsEnabled(dialog, kSaveApply);
    ClickControl(dialog, kSaveOptionNever);
    seen.applyAfterChoice = platform::testing::IsEnabled(dialog, kSaveApply);
    ClickControl(dialog, kSaveApply);
    seen.applyAfterApply = platform::testing::IsEnabled(dialog, kSaveApply);
    seen.openAfterApply = IsWindowVisible(dialog) != FALSE;
    // Read here, inside the script, because the OK that follows overwrites the value.
    seen.storedAfterApply = tolvic::settings::Read(tolvic::settings::kSaveOption, -1);
    // Choosing the second option after 2 was applied makes the final 1 evidence of a write by OK,
    // and not the value stored at the start.
    ClickControl(dialog, kSaveOptionAuto);
    ClickControl(dialog, IDOK);
  });
  tolvic::CSaveRecordDlg dlg;
  EXPECT_EQ(dlg.DoModal(), 1);
  EXPECT_EQ(seen.firstChecked, 1);
  EXPECT_EQ(seen.secondChecked, 0);
  EXPECT_FALSE(seen.applyAtOpen);
  EXPECT_TRUE(seen.applyAfterChoice);
  EXPECT_FALSE(seen.applyAfterApply);
  EXPECT_TRUE(seen.openAfterApply);
  EXPECT_EQ(seen.storedAfterApply, 2);
  EXPECT_EQ(Stored(tolvic::settings::kSaveOption), 1);  // "保存" wrote the second option
}

// A choice that was neither applied nor confirmed must be lost, whether the button or Esc closes
// the dialog.
TEST_F(DialogsTest, DiscardingTheSaveQuestionWritesNothing) {
  for (int how = 0; how < 2; ++how) {
    ModalScript script;
    script.Answer(kSaveRecordDlg, [how](HWND dialog) {
      ClickControl(dialog, kSaveOptionNever);
      if (how == 0) {
        ClickControl(dialog, IDCANCEL);  // "放弃"
      } else {
        platform::testing::PressKey(VK_ESCAPE);
      }
    });
    tolvic::CSaveRecordDlg dlg;
    EXPECT_EQ(dlg.DoModal(), 0);
    EXPECT_EQ(Stored(tolvic::settings::kSaveOption), -100);
  }
}

// Covers three things in turn: the defaults with nothing stored, what OK writes, and what a second
// dialog reads back.
TEST_F(DialogsTest, SettingsOpenWithTheDefaultsAndOkWritesAllButTheSound) {
  struct Seen {
    int sound, board, flash, animate, ask;
  } seen{};
  ModalScript script;
  script.Answer(kSettingsDlg, [&seen](HWND dialog) {
    // The list fills Seen in the order its fields are declared, so the two must stay in step.
    seen = {platform::testing::CheckState(dialog, kSettingSound),
            platform::testing::CheckState(dialog, kSettingNewBoard),
            platform::testing::CheckState(dialog, kSettingFlash),
            platform::testing::CheckState(dialog, kSettingAnimate),
            platform::testing::CheckState(dialog, kSaveAlwaysAsk)};
    // Two boxes are toggled away from their defaults, sound from 1 to 0 and flash from 0 to 1,
    // while the other two are left as they are.
    ClickControl(dialog, kSettingSound);
    ClickControl(dialog, kSettingFlash);
    ClickControl(dialog, kSaveNever);
    ClickControl(dialog, IDOK);
  });
  tolvic::CSettingsDlg dlg;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(seen.sound, 1);
  EXPECT_EQ(seen.board, 1);
  EXPECT_EQ(seen.flash, 0);
  EXPECT_EQ(seen.animate, 1);
  EXPECT_EQ(seen.ask, 1);
  // The unchecked sound reaches the caller through the member alone.
  EXPECT_EQ(dlg.m_Sound, 0);
  EXPECT_EQ(dlg.m_FlashWindow, 1);
  EXPECT_EQ(dlg.m_SaveOption, 2);
  EXPECT_EQ(Stored(tolvic::settings::kEnableSound), -100);  // the caller writes it
  // Stored although the player did not touch it: OK writes the untouched settings as well.
  EXPECT_EQ(Stored(tolvic::settings::kEnableNewBoard), 1);
  EXPECT_EQ(Stored(tolvic::settings::kFlashWindow), 1);
  EXPECT_EQ(Stored(tolvic::settings::kAnimateChess), 1);
  EXPECT_EQ(Stored(tolvic::settings::kSaveOption), 2);

  // Stored values come back; a stored 7 counts as on; cancel writes nothing.
  tolvic::settings::Write(tolvic::settings::kAnimateChess, 7);
  tolvic::settings::Write(tolvic::settings::kSaveOption, 1);
  ModalScript again;
  again.Answer(kSettingsDlg, [&seen](HWND dialog) {
    seen.animate = platform::testing::CheckState(dialog, kSettingAnimate);
    // The field is reused: it now holds the state of the second radio, the one a stored 1 selects.
    seen.ask = platform::testing::CheckState(dialog, kSaveAlways);
    // Toggled and then cancelled, so a write on cancel would turn the stored 1 into 0.
    ClickControl(dialog, kSettingNewBoard);
    ClickControl(dialog, IDCANCEL);
  });
  tolvic::CSettingsDlg second;
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  EXPECT_EQ(seen.animate, 1);
  EXPECT_EQ(seen.ask, 1);
  EXPECT_EQ(Stored(tolvic::settings::kEnableNewBoard), 1);
  // Still 7 and not 1: opening the dialog does not write back the value it treats as on.
  EXPECT_EQ(Stored(tolvic::settings::kAnimateChess), 7);
}

TEST_F(DialogsTest, TheRefereeOpensOnADrawAndGivesTheChosenVerdict) {
  // Button 0 means no click, so the draw checked at opening is confirmed as it stands and gives 2.
  const std::pair<int, int> cases[] = {{kRedWins, 0}, {kBlackWins, 1}, {0, 2}};
  for (auto [button, verdict] : cases) {
    ModalScript script;
    int drawAtOpen = -1;
    // The button is copied into b because C++17 does not let a lambda capture a structured binding
    // by name.
    script.Answer(kRefereeDlg, [&, b = button](HWND dialog) {
      drawAtOpen = platform::testing::CheckState(dialog, kDrawn);
      if (b) ClickControl(dialog, b);
      ClickControl(dialog, IDOK);
    });
    tolvic::CRefereeDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(drawAtOpen, 1);
    EXPECT_EQ(dlg.GetVerdict(), verdict);
  }
}

// Refusing and Esc both give 0, as the countdown does, so a caller can tell only agreement from
// everything else.
TEST_F(DialogsTest, RequestAnswers) {
  struct Case {
    const char* name;
    std::function<void(HWND)> answer;
    INT_PTR result;
  };
  const Case cases[] = {
      {"agree", [](HWND d) { ClickControl(d, kRequestAgree); }, 1},
      {"refuse", [](HWND d) { ClickControl(d, kRequestRefuse); }, 0},
      {"Esc", [](HWND) { platform::testing::PressKey(VK_ESCAPE); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModalScript script;
    script.Answer(kRequestDlg, c.answer);
    tolvic::CRequestDlg dlg(nullptr, Gbk("对方请求悔棋，你同意吗？"));
    EXPECT_EQ(dlg.DoModal(), c.result);
  }
}

TEST_F(DialogsTest, TextsWithNamesStayWithinTheirBuffersOnACharacterBoundary) {
  // 1022 single bytes then a double-byte character: the pair would end at byte 1024, past
  // the 1023 bytes a 1024-byte buffer holds with its terminator.
  const std::string text = std::string(1022, 'n') + Gbk("胜");
  // The text is 1024 bytes long; the pair is dropped whole and 1022 bytes remain.
  tolvic::CRequestDlg request(nullptr, text);
  EXPECT_EQ(request.Question(), std::string(1022, 'n'));
  tolvic::CResultDlg result;
  // Here the pair ends at byte 1023, exactly the limit, so it stays and only "xyz" is cut.
  result.SetResultText(std::string(1021, 'n') + Gbk("胜") + "xyz");
  EXPECT_EQ(result.ResultText(), std::string(1021, 'n') + Gbk("胜"));
  // A short text set after a long one must leave nothing of the longer one behind.
  result.SetResultText(Gbk("红方胜"));
  EXPECT_EQ(result.ResultText(), Gbk("红方胜"));
}

// The line is read from the control itself, because the dialog puts its own opening words before
// the text it was given.
TEST_F(DialogsTest, TheResultDialogShowsNamesScoresAndItsLine) {
  ModalScript script;
  std::string line, name1, note;
  script.Answer(kResultDlg, [&](HWND dialog) {
    line = platform::testing::ControlText(dialog, kResultLine);
    ClickControl(dialog, IDOK);
  });
  tolvic::CResultDlg dlg;
  dlg.SetResultText(Gbk("黑方超时，红方胜！"));
  dlg.SetNames(Gbk("张三"), Gbk("李四"));
  dlg.SetScores(12, -12);
  dlg.SetNote(Gbk("等级差别太大，不计分"));
  // OK gives 1, which sets it apart from the 0 of Esc and of the countdown.
  EXPECT_EQ(dlg.DoModal(), 1);
  EXPECT_EQ(line, Gbk("棋局结束，黑方超时，红方胜！"));

  // Esc ends it as the countdown does.
  ModalScript esc;
  esc.Answer(kResultDlg, [](HWND) { platform::testing::PressKey(VK_ESCAPE); });
  tolvic::CResultDlg second;
  EXPECT_EQ(second.DoModal(), 0);
}

// The item is byoyomi / 30000 rounded down and held at 3: 29999 gives 0, 45000 gives 1, and 240000
// would give 8 but stays at 3.
TEST_F(DialogsTest, AReceivedByoyomiOffTheListShowsTheItemBelowIt) {
  const std::pair<uint32_t, int> cases[] = {{0, 0},     {29999, 0},  {45000, 1},
                                            {90000, 3}, {240000, 3}, {0xFFFFFFFFu, 3}};
  for (auto [byoyomi, item] : cases) {
    ModalScript script;
    // -2 cannot be mistaken for an answer of the combo box, whose value for no selection is -1.
    int shown = -2;
    script.Answer(kRuleDlg, [&shown](HWND dialog) {
      shown = static_cast<int>(SendDlgItemMessageA(dialog, kByoyomi, CB_GETCURSEL, 0, 0));
      ClickControl(dialog, kRuleOk);
    });
    tolvic::CRuleDlg dlg(nullptr, 0);
    dlg.SetTimes(900000, 60000, byoyomi);
    ASSERT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(shown, item) << byoyomi;
    tolvic::TimeLimits limits{};
    dlg.GetTimeLimits(limits);
    // What is agreed follows the item shown and not the number received: 45000 comes back as
    // 30000.
    EXPECT_EQ(limits.byoyomi, static_cast<uint32_t>(item) * 30000u) << byoyomi;
  }
}

}  // namespace

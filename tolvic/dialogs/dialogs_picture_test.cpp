// Every dialog as the player sees it, written to build/<preset>/test-work/tolvic/dialog-*.png
// for a person to look at (the rule dialog in both modes).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/registry/registry_store.h"
#include "platform/testing/ui_driver.h"
#include "platform/text/gbk.h"
#include "tolvic/dialogs/dialog_ids.h"
#include "tolvic/dialogs/referee_dlg.h"
#include "tolvic/dialogs/request_dlg.h"
#include "tolvic/dialogs/result_dlg.h"
#include "tolvic/dialogs/rule_dlg.h"
#include "tolvic/dialogs/save_record_dlg.h"
#include "tolvic/dialogs/settings_dlg.h"
#include "tolvic/testing/ui_fixture.h"

namespace {

using namespace tolvic::dialog_ids;

// The sources hold UTF-8 literals, while the dialogs take GBK.
std::string Gbk(const char* utf8) { return platform::text::Utf8ToGbk(utf8); }

// Pictures are checked by eye; the test itself only requires that each file could be written.
class DialogPictures : public tolvic::testing::RegistryUiTest {
 protected:
  // Opens a dialog, writes its picture after one tick of its countdown, and closes it.
  void Shoot(UINT templateId, const std::string& name, const std::function<INT_PTR()>& run,
             int closeWith) {
    // The answer must be in place before run(), because DoModal does not return until something
    // closes the dialog.
    platform::testing::ModalScript script;
    bool written = false;
    script.Answer(templateId, [&](HWND dialog) {
      // One virtual second is one tick, so a counting dialog is pictured with 14 in its caption.
      platform::clock::Advance(1000);
      written =
          platform::testing::RenderWindowToPng(dialog, tolvic::testing::TestPicturePath(name));
      // Comes after the picture, since the click ends the dialog.
      platform::testing::ClickControl(dialog, closeWith);
    });
    run();
    EXPECT_TRUE(written) << name;
  }
};

TEST_F(DialogPictures, EveryDialog) {
  // Closed with IDOK, as this template has no cancel button.
  Shoot(
      kResultDlg, "dialog-result",
      [] {
        tolvic::CResultDlg dlg;
        dlg.SetResultText(Gbk("黑方超时，红方胜！"));
        dlg.SetNames(Gbk("张三"), Gbk("李四"));
        dlg.SetScores(12, -12);
        dlg.SetNote(Gbk("双方等级相差太大，本局不计等级分。"));
        return dlg.DoModal();
      },
      IDOK);
  Shoot(
      kSettingsDlg, "dialog-settings",
      [] {
        tolvic::CSettingsDlg dlg;
        return dlg.DoModal();
      },
      IDCANCEL);
  // The request dialog has neither IDOK nor IDCANCEL, so its own refuse button closes it.
  Shoot(
      kRequestDlg, "dialog-request",
      [] {
        tolvic::CRequestDlg dlg(nullptr, Gbk("如果走这步则双方长不变判和，真的要这样走吗？"));
        return dlg.DoModal();
      },
      kRequestRefuse);
  Shoot(
      kRuleDlg, "dialog-rule-edit",
      [] {
        tolvic::CRuleDlg dlg(nullptr, 1);
        // Milliseconds: 15 minutes a game, 1 minute a step, 30 seconds of byoyomi.
        dlg.SetTimes(900000, 60000, 30000);
        dlg.SetSides(1, 0);
        return dlg.DoModal();
      },
      IDCANCEL);
  // Mode 0 shows the same template as a proposal to answer, with the countdown running.
  Shoot(
      kRuleDlg, "dialog-rule-answer",
      [] {
        tolvic::CRuleDlg dlg(nullptr, 0);
        // 30 minutes, a step of 1:30 and 60 seconds, so that both step fields show a number other
        // than 0.
        dlg.SetTimes(1800000, 90000, 60000);
        dlg.SetSides(0, 1);
        return dlg.DoModal();
      },
      IDCANCEL);
  Shoot(
      kRefereeDlg, "dialog-referee",
      [] {
        tolvic::CRefereeDlg dlg;
        return dlg.DoModal();
      },
      IDCANCEL);
  Shoot(
      kSaveRecordDlg, "dialog-save",
      [] {
        tolvic::CSaveRecordDlg dlg;
        return dlg.DoModal();
      },
      IDCANCEL);
}

}  // namespace

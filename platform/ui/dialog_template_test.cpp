/*
 * Checks template lookup and the mapping from dialog units to pixels on one small sample template.
 * Registrations are scoped objects, so leaving the inner block removes B, and the query for B's
 * module then falls back to A. The module handles are made-up numbers, not loaded modules.
 */
#include "platform/ui/dialog_template.h"

#include <gtest/gtest.h>

#include "platform/text/gbk.h"

namespace platform::ui {
namespace {

DialogTemplate SetupTemplate(UINT id, const char* caption) {
  DialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.cx = 186;
  t.cy = 86;
  t.fontFace = "MS Shell Dlg";
  t.fontPoints = 8;
  t.controls = {{"BUTTON", 1, GBK_TEXT("确定"), 38, 65, 50, 14, 0x1, 0},
                {"BUTTON", 1000, GBK_TEXT("是否播放声音"), 40, 26, 64, 10, 0x3, 0}};
  return t;
}

TEST(DialogTemplate, FindsByModuleThenByLastRegistration) {
  auto* modA = reinterpret_cast<HINSTANCE>(0x1000);
  auto* modB = reinterpret_cast<HINSTANCE>(0x2000);
  DialogTemplateRegistration a(SetupTemplate(60001, "A"), modA);
  {
    DialogTemplateRegistration b(SetupTemplate(60001, "B"), modB);
    EXPECT_EQ(FindDialogTemplate(modA, 60001)->caption, "A");
    EXPECT_EQ(FindDialogTemplate(modB, 60001)->caption, "B");
    EXPECT_EQ(FindDialogTemplate(nullptr, 60001)->caption, "B");
  }
  EXPECT_EQ(FindDialogTemplate(modB, 60001)->caption, "A");  // B went with its module
  EXPECT_EQ(FindDialogTemplate(modA, 60002), nullptr);

  const DialogTemplate& t = a.Template();
  ASSERT_NE(t.FindControl(1000), nullptr);
  EXPECT_EQ(t.FindControl(1000)->text, GBK_TEXT("是否播放声音"));
  EXPECT_EQ(t.FindControl(7), nullptr);
}

TEST(DialogTemplate, DialogUnitsToPixels) {
  DialogTemplate t = SetupTemplate(1, "");
  // The expected pixels fit base units of 6 by 13: 38 * 6 / 4 = 57 and 50 * 6 / 4 = 75, while 65 *
  // 13 / 8 = 105.6 and 14 * 13 / 8 = 22.75 lose their fractions.
  RECT ok = MapDialogUnits(t, 38, 65, 50, 14);
  EXPECT_EQ(ok.left, 57);
  EXPECT_EQ(ok.top, 105);
  EXPECT_EQ(ok.right - ok.left, 75);
  EXPECT_EQ(ok.bottom - ok.top, 22);
  DialogBaseUnits song9 = BaseUnitsFor(GBK_TEXT("宋体"), 9);
  EXPECT_EQ(song9.cy, 12);
  EXPECT_EQ(song9.cx, 6);
}

}  // namespace
}  // namespace platform::ui

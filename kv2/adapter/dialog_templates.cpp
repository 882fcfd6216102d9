// The adapter's dialog templates: the hidden creator (7002), the hall-layout game pane (7001)
// and the setup dialog (7006).
#include "kv2/adapter/dialog_templates.h"

#include "kv2/adapter/setup_dialog.h"
#include "platform/text/gbk.h"
#include "platform/ui/dialog_template.h"

namespace {

using platform::ui::DialogControlTemplate;
using platform::ui::DialogTemplate;

// Has no WS_VISIBLE and no controls, so a window made from it stays hidden unless it is shown
// explicitly.
DialogTemplate CreatorTemplate() {
  DialogTemplate t;
  t.id = 7002;
  t.cx = 20;
  t.cy = 10;
  t.style = WS_POPUP;
  t.fontFace = "MS Shell Dlg";
  t.fontPoints = 8;
  return t;
}

// WS_CHILD means that it can only be created inside a parent window.
DialogTemplate GamePaneTemplate() {
  DialogTemplate t;
  t.id = 7001;
  t.cx = 400;
  t.cy = 300;
  t.style = WS_CHILD;
  t.fontFace = "MS Shell Dlg";
  t.fontPoints = 8;
  return t;
}

// Positions and sizes are in dialog units, which follow the font: another face or point size
// rescales the whole layout.
DialogTemplate SetupTemplate() {
  DialogTemplate t;
  t.id = CGameSetupDlg::IDD;
  t.caption = GBK_TEXT("游戏设置");
  t.cx = 160;
  t.cy = 90;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  t.fontFace = GBK_TEXT("宋体");
  t.fontPoints = 9;
  // An automatic check box flips its own mark when clicked.
  const DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP;
  // The boxes stand 16 units apart (10, 26, 42). The buttons span 30 to 74 and 86 to 130, leaving
  // 30 units on either side of the 160.
  t.controls = {
      DialogControlTemplate("BUTTON", CGameSetupDlg::IDC_SOUND, GBK_TEXT("游戏音效"), 12, 10, 120,
                            12, check),
      DialogControlTemplate("BUTTON", CGameSetupDlg::IDC_WATCHING, GBK_TEXT("允许旁观"), 12, 26,
                            120, 12, check),
      DialogControlTemplate("BUTTON", CGameSetupDlg::IDC_DIALECT, GBK_TEXT("方言语音"), 12, 42,
                            120, 12, check),
      DialogControlTemplate("BUTTON", IDOK, GBK_TEXT("确定"), 30, 66, 44, 16,
                            BS_DEFPUSHBUTTON | WS_TABSTOP),
      DialogControlTemplate("BUTTON", IDCANCEL, GBK_TEXT("取消"), 86, 66, 44, 16, WS_TABSTOP),
  };
  return t;
}

}  // namespace

// Function statics register on the first call; later calls do nothing.
void RegisterAdapterTemplates() {
  static const platform::ui::DialogTemplateRegistration creator(CreatorTemplate());
  static const platform::ui::DialogTemplateRegistration gamePane(GamePaneTemplate());
  static const platform::ui::DialogTemplateRegistration setup(SetupTemplate());
}

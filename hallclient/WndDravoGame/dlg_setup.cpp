/*
 * Describes the settings dialog in code and ties its check boxes to the switches through the
 * dialog's data exchange. The same flag decides whether the template has a music box and whether
 * the exchange touches it.
 */
#include "hallclient/WndDravoGame/dlg_setup.h"

#include <memory>

#include "platform/text/gbk.h"
#include "platform/ui/dialog_template.h"

namespace {

using platform::ui::DialogControlTemplate;
using platform::ui::DialogTemplate;

DialogTemplate SetupTemplate(bool withMusic) {
  DialogTemplate t;
  t.id = CDlgSetup::IDD;
  t.caption = GBK_TEXT("中国象棋游戏设置");
  t.cx = 186;
  t.cy = 86;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  t.fontFace = "MS Shell Dlg";
  t.fontPoints = 8;
  const DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP;
  t.controls = {
      DialogControlTemplate("BUTTON", IDOK, GBK_TEXT("确定"), 38, 65, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
      DialogControlTemplate("BUTTON", IDCANCEL, GBK_TEXT("取消"), 98, 65, 50, 14, WS_TABSTOP),
      DialogControlTemplate("BUTTON", CDlgSetup::IDC_SOUND, GBK_TEXT("是否播放声音"), 40, withMusic ? 19 : 26, 64,
                            10, check),
  };
  if (withMusic) {
    t.controls.emplace_back("BUTTON", CDlgSetup::IDC_MUSIC, GBK_TEXT("是否播放音乐"), 40, 38, 64, 10, check);
  }
  return t;
}

}  // namespace

void CDlgSetup::RegisterTemplate(bool withMusic) {
  // Made on the first call only, so the `withMusic` of that call settles the template for the
  // whole process.
  static const auto registration =
      std::make_unique<platform::ui::DialogTemplateRegistration>(SetupTemplate(withMusic));
}

void CDlgSetup::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Check(dx, IDC_SOUND, m_bSound);
  // Without music the template has no such control to exchange with.
  if (m_HasMusic) DDX_Check(dx, IDC_MUSIC, m_bMusic);
}

/*
 * Registers, once for the process, the template of a child box that holds a single line of text
 * and no button, so the user cannot answer it.
 */
#include "hallclient/WndDravoGame/response_to_settime.h"

#include <memory>

#include "platform/text/gbk.h"
#include "platform/ui/dialog_template.h"

void CResponseToSettime::RegisterTemplate() {
  static const auto registration = std::make_unique<platform::ui::DialogTemplateRegistration>([] {
    platform::ui::DialogTemplate t;
    t.id = IDD;
    t.cx = 120;
    t.cy = 25;
    t.style = WS_CHILD | WS_VISIBLE;
    t.fontFace = "MS Shell Dlg";
    t.fontPoints = 8;
    t.controls = {platform::ui::DialogControlTemplate("STATIC", -1, GBK_TEXT("等待对方回应时间设置..."), 7, 7, 106, 11)};
    return t;
  }());
}

// Template 415: the panel's board (an edit box the board window takes over), the move list
// and eight owner-drawn image buttons, in "宋体" 9 points. The panel places everything at run
// time for the screen; the rectangles here are the small screen's (dialog units, 2/3 pixel).
#include "tolvic/playback/playback_template.h"

#include "platform/text/gbk.h"
#include "platform/ui/control_consts.h"
#include "platform/ui/dialog_template.h"
#include "platform/win/win_constants.h"
#include "tolvic/playback/playback_panel.h"

namespace tolvic {
namespace {

using platform::ui::DialogControlTemplate;
using platform::ui::DialogTemplate;

int Du(int pixels) { return pixels * 2 / 3; }

DialogControlTemplate Button(int id, const char* utf8, int x, int y, int w, int h) {
  return DialogControlTemplate("BUTTON", id, platform::text::Utf8ToGbk(utf8), Du(x), Du(y), Du(w),
                               Du(h), BS_OWNERDRAW | WS_TABSTOP);
}

DialogTemplate PanelTemplate() {
  using P = CPlaybackPanel;
  DialogTemplate t;
  t.id = P::kTemplateId;
  t.caption = platform::text::Utf8ToGbk("打谱");
  t.cx = Du(570);
  t.cy = Du(470);
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
  t.fontFace = platform::text::Utf8ToGbk("宋体");
  t.fontPoints = 9;
  t.controls = {
      DialogControlTemplate("EDIT", P::kBoard, "", Du(20), Du(20), Du(390), Du(432),
                            ES_AUTOHSCROLL),
      DialogControlTemplate("LISTBOX", P::kList, "", Du(430), Du(20), Du(120), Du(312),
                            LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
      Button(P::kFirst, "F", 435, 347, 22, 22),
      Button(P::kBack, "<<", 457, 347, 22, 22),
      Button(P::kPlay, "play", 479, 347, 22, 22),
      Button(P::kForward, ">>", 501, 347, 22, 22),
      Button(P::kLast, "L", 523, 347, 22, 22),
      Button(P::kExport, "导出棋谱", 450, 377, 68, 30),
      Button(P::kRefresh, "refresh", 422, 412, 68, 30),
      Button(P::kExit, "exit", 490, 412, 68, 30),
  };
  return t;
}

}  // namespace

void RegisterPlaybackTemplate() {
  static const platform::ui::DialogTemplateRegistration registration(PanelTemplate());
}

}  // namespace tolvic

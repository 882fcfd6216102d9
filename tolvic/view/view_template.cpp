// Template 102, the table view: the board's edit box, ten labels, nine owner-drawn image
// buttons and a hidden plain button. The layout places every control at run time; the
// rectangles here are the wide layout's (in dialog units of "宋体" 9, 2/3 of a pixel).
#include "platform/text/gbk.h"
#include "platform/ui/control_consts.h"
#include "platform/ui/dialog_template.h"
#include "tolvic/view/view_controls.h"
#include "tolvic/view/view_template.h"

namespace tolvic {
namespace {

using platform::ui::DialogControlTemplate;
using platform::ui::DialogTemplate;

// Takes pixels and multiplies first, because 2 / 3 alone is 0 in integers. The remainder is cut
// off: 25 pixels give 16 units, and 64 give 42.
int Du(int pixels) { return pixels * 2 / 3; }

// Takes pixels and UTF-8 text. Each value is cut on its own, so a height of 10 becomes 6 units.
DialogControlTemplate Label(int id, const char* text, int x, int y, int w, int h) {
  return DialogControlTemplate("STATIC", id, platform::text::Utf8ToGbk(text), Du(x), Du(y), Du(w),
                               Du(h), SS_LEFT, WS_EX_TRANSPARENT);
}

// One size serves all image buttons. With BS_OWNERDRAW Windows paints neither face nor caption;
// the parent window is asked to by WM_DRAWITEM.
DialogControlTemplate ImageButton(int id, const char* text, int x, int y) {
  return DialogControlTemplate("BUTTON", id, platform::text::Utf8ToGbk(text), Du(x), Du(y), Du(64),
                               Du(25), BS_OWNERDRAW | WS_TABSTOP);
}

DialogTemplate ViewTemplate() {
  DialogTemplate t;
  t.id = kViewTemplateId;
  t.cx = Du(710);
  t.cy = Du(716);
  // DS_SETFONT makes the face and size below count; without it dialog units would follow another
  // font and the 2/3 ratio might not hold.
  t.style = WS_CHILD | DS_SETFONT;
  t.fontFace = platform::text::Utf8ToGbk("宋体");
  t.fontPoints = 9;
  // Label and ImageButton convert pixels themselves, while entries built directly must call Du:
  // the board's 488 by 542 pixels become 325 by 361 units.
  t.controls = {
      DialogControlTemplate("EDIT", kBoardControl, "", Du(170), Du(50), Du(488), Du(542),
                            ES_AUTOHSCROLL),
      Label(kOwnNameLabel, "MyName", 32, 450, 106, 12),
      Label(kOpponentNameLabel, "EnemyName", 32, 112, 106, 12),
      Label(kGameTimeLabel, "Static", 32, 263, 115, 10),
      Label(kStepTimeLabel, "Static", 32, 289, 115, 10),
      Label(kByoyomiLabel, "Static", 32, 315, 115, 10),
      Label(kFourthRuleLabel, "Static", 32, 341, 115, 10),
      Label(kScoreLabel, "score", 32, 600, 110, 10),
      Label(kPliesLabel, "step", 32, 626, 110, 10),
      Label(kCounterLabel, "Passive", 32, 652, 110, 10),
      Label(kSidesLabel, "交换", 32, 678, 110, 10),
      ImageButton(kRefereeButton, "裁决", 414, 607).Hidden(),
      ImageButton(kDrawButton, "求和", 328, 637),
      ImageButton(kStartButton, "开始", 243, 637),
      ImageButton(kSaveButton, "保存", 414, 637),
      ImageButton(kLoadButton, "载入", 414, 667),
      ImageButton(kResignButton, "认输", 328, 667),
      ImageButton(kUndoButton, "悔棋", 499, 637),
      ImageButton(kRulesButton, "设置", 499, 667),
      ImageButton(kPlaybackButton, "m", 243, 667),
      DialogControlTemplate("BUTTON", kSnapshotButton, platform::text::Utf8ToGbk("抓图"), 0, 0,
                            Du(64), Du(25), BS_PUSHBUTTON)
          .Hidden(),
  };
  return t;
}

}  // namespace

// The static local is built on the first call, so repeated calls register nothing more, and it
// lasts until the program ends.
void RegisterViewTemplate() {
  static const platform::ui::DialogTemplateRegistration registration(ViewTemplate());
}

}  // namespace tolvic

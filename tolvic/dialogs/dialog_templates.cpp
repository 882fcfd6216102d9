// The six dialog templates of the client, in "宋体" 9 points. Positions are given here in
// pixels of the client area and turned into dialog units (2 units are 3 pixels). Controls
// the dialogs skin (image buttons, labels, transparent statics, round radios) carry the
// owner-draw or see-through styles; the settings and referee dialogs keep standard controls.
// Group frames come after the controls they surround, so they lie beneath them.
#include "tolvic/dialogs/dialog_templates.h"

#include <memory>
#include <vector>

#include "platform/text/gbk.h"
#include "platform/ui/control_consts.h"
#include "platform/win/win_constants.h"
#include "tolvic/dialogs/dialog_ids.h"

namespace tolvic {

namespace {

using platform::ui::DialogControlTemplate;
using platform::ui::DialogTemplate;
using namespace dialog_ids;

// Rounds to the nearest unit for pixel values from 0 up: 12 gives 25 / 3 = 8 and 10 gives 21 / 3 =
// 7. Multiples of 3 convert exactly; others can shift by a fraction of a pixel when turned back.
constexpr int Du(int pixels) { return (pixels * 2 + 1) / 3; }

// Takes UTF-8 text and pixel measures, and hands on GBK text and dialog units. Each control below
// is built through here, so the numbers in the lists are pixels.
DialogControlTemplate Control(const char* cls, int id, const char* utf8, int x, int y, int w, int h,
                              DWORD style, DWORD exStyle = 0) {
  return DialogControlTemplate(cls, id, platform::text::Utf8ToGbk(utf8), Du(x), Du(y), Du(w), Du(h),
                               style, exStyle);
}
// BS_OWNERDRAW is a button type of its own and takes the place of the push-button types, so these
// buttons cannot also be BS_DEFPUSHBUTTON.
DialogControlTemplate ImageButton(int id, const char* utf8, int x, int y, int w, int h) {
  return Control("BUTTON", id, utf8, x, y, w, h, BS_OWNERDRAW | WS_TABSTOP);
}
// WS_EX_TRANSPARENT has the siblings beneath painted first, so the text lands on top of them. The
// extra style is there for WS_GROUP, where a label has to end a radio group.
DialogControlTemplate SeeThrough(int id, const char* utf8, int x, int y, int w, int h,
                                 DWORD style = 0) {
  return Control("STATIC", id, utf8, x, y, w, h, SS_LEFT | style, WS_EX_TRANSPARENT);
}

// Fills in what the six templates share; width and height are client pixels, so the caption bar
// and border come on top of them.
DialogTemplate Dialog(unsigned id, const char* caption, int width, int height) {
  DialogTemplate t;
  t.id = id;
  t.caption = platform::text::Utf8ToGbk(caption);
  t.cx = Du(width);
  t.cy = Du(height);
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  t.fontFace = platform::text::Utf8ToGbk("宋体");
  t.fontPoints = 9;
  return t;
}

// The four labels start empty because their texts are known only at run time. IDOK is the only
// button; there is no IDCANCEL control.
DialogTemplate ResultTemplate() {
  DialogTemplate t = Dialog(kResultDlg, "棋局结束", 268, 185);
  t.controls = {
      SeeThrough(kResultLine, "", 12, 10, 244, 60),  SeeThrough(kResultName1, "", 20, 78, 228, 12),
      SeeThrough(kResultName2, "", 20, 98, 228, 12), SeeThrough(kResultNote, "", 20, 118, 228, 24),
      ImageButton(IDOK, "确定", 100, 145, 68, 30),
  };
  return t;
}

// Tab and arrow order follow the list. WS_GROUP on the first save radio and again on IDOK encloses
// the three radios, so choosing one clears only the other two.
DialogTemplate SettingsTemplate() {
  DialogTemplate t = Dialog(kSettingsDlg, "设置", 260, 230);
  const DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP;
  t.controls = {
      Control("BUTTON", kSettingSound, "打开声音效果", 24, 26, 210, 18, check | WS_GROUP),
      Control("BUTTON", kSettingNewBoard, "使用新棋盘", 24, 46, 210, 18, check),
      Control("BUTTON", kSettingFlash, "闪烁窗口提示(不自动弹出)", 24, 66, 210, 18, check),
      Control("BUTTON", kSettingAnimate, "走子时播放动画(棋子闪烁)", 24, 86, 210, 18, check),
      Control("BUTTON", kSaveAlwaysAsk, "总是提示", 24, 128, 210, 18,
              BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
      Control("BUTTON", kSaveAlways, "总是保存,不再提示", 24, 148, 210, 18, BS_AUTORADIOBUTTON),
      Control("BUTTON", kSaveNever, "不保存,也不再提示", 24, 168, 210, 18, BS_AUTORADIOBUTTON),
      Control("BUTTON", IDOK, "确定", 48, 196, 72, 24, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP),
      Control("BUTTON", IDCANCEL, "取消", 140, 196, 72, 24, BS_PUSHBUTTON | WS_TABSTOP),
      Control("BUTTON", 1182, "游戏设置", 12, 8, 236, 102, BS_GROUPBOX | WS_GROUP),
      Control("BUTTON", 1183, "自动保存棋谱", 12, 112, 236, 78, BS_GROUPBOX),
  };
  return t;
}

// The 10 in the caption is fixed text, not the count: the first tick replaces it with 14.
DialogTemplate RequestTemplate() {
  DialogTemplate t = Dialog(kRequestDlg, "请求－10", 252, 80);
  t.controls = {
      SeeThrough(kRequestText, "", 36, 6, 180, 26),
      ImageButton(kRequestAgree, "同意", 50, 40, 52, 30),
      ImageButton(kRequestRefuse, "拒绝", 150, 40, 52, 30),
  };
  return t;
}

// The byoyomi items must stay in steps of 30 seconds from 0, since an item's index stands for
// index * 30 seconds: item 3 is 90. The two radio pairs each begin with WS_GROUP, and the first
// explanation label carries it too, to end the second pair.
DialogTemplate RuleTemplate() {
  DialogTemplate t = Dialog(kRuleDlg, "规则设定", 328, 360);
  // ES_AUTOHSCROLL lets a field take more digits than fit its width, so the template does not
  // limit the numbers typed.
  const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  t.controls = {
      SeeThrough(kRuleGameCaption, "局时:", 24, 17, 42, 14),
      Control("EDIT", kGameHours, "", 72, 14, 42, 20, edit | WS_GROUP),
      SeeThrough(kRuleHoursUnit, "时", 117, 17, 15, 14),
      Control("EDIT", kGameMinutes, "", 138, 14, 42, 20, edit),
      SeeThrough(kRuleMinutesUnit, "分", 183, 17, 15, 14),
      Control("EDIT", kGameSeconds, "", 204, 14, 42, 20, edit),
      SeeThrough(kRuleSecondsUnit, "秒", 249, 17, 15, 14),
      SeeThrough(kRuleStepCaption, "步时:", 24, 43, 42, 14),
      Control("EDIT", kStepMinutes, "", 138, 40, 42, 20, edit),
      SeeThrough(kRuleStepMinutesUnit, "分", 183, 43, 15, 14),
      Control("EDIT", kStepSeconds, "", 204, 40, 42, 20, edit),
      SeeThrough(kRuleStepSecondsUnit, "秒", 249, 43, 15, 14),
      SeeThrough(kRuleByoyomiCaption, "读秒:", 24, 69, 42, 14),
      Control("COMBOBOX", kByoyomi, "", 72, 66, 60, 20, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
          .Items({"0", "30", "60", "90"}),
      SeeThrough(kRuleByoyomiUnit, "秒", 138, 69, 15, 14),
      Control("BUTTON", kIAmRed, "我是红方", 30, 117, 120, 18,
              BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
      Control("BUTTON", kIAmBlack, "我是黑方", 171, 117, 120, 18, BS_AUTORADIOBUTTON),
      Control("BUTTON", kSwapEveryGame, "以后每局自动交换", 30, 177, 138, 18,
              BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
      Control("BUTTON", kKeepSides, "一直保持", 171, 177, 120, 18, BS_AUTORADIOBUTTON),
      SeeThrough(kExplainGame, "局时为每局棋各自的总时间", 24, 222, 285, 14, WS_GROUP),
      SeeThrough(kExplainStep, "步时为局时用完前每步棋的时间上限", 24, 237, 285, 14),
      SeeThrough(kExplainByoyomi, "读秒为局时用完后每步棋的时间上限", 24, 252, 285, 14),
      SeeThrough(kRuleWarning, "如果不同意这个时间规则的话则自动退出本桌！", 24, 273, 282, 30),
      ImageButton(kRuleOk, "确定", 80, 320, 68, 30),
      ImageButton(IDCANCEL, "取消", 180, 320, 68, 30),
      Control("BUTTON", kSidesFrame, "设定先后手", 12, 96, 303, 54, BS_GROUPBOX | WS_GROUP,
              WS_EX_TRANSPARENT),
      Control("BUTTON", kSwapFrame, "交换规则", 12, 156, 303, 54, BS_GROUPBOX, WS_EX_TRANSPARENT),
  };
  return t;
}

// The radios stand in the order of the verdicts they give: 0 for red, 1 for black, 2 for a draw.
// WS_GROUP on IDOK ends their group.
DialogTemplate RefereeTemplate() {
  DialogTemplate t = Dialog(kRefereeDlg, "裁判", 200, 130);
  t.controls = {
      Control("BUTTON", kRedWins, "红棋胜", 30, 24, 140, 18,
              BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
      Control("BUTTON", kBlackWins, "黑棋胜", 30, 44, 140, 18, BS_AUTORADIOBUTTON),
      Control("BUTTON", kDrawn, "平局", 30, 64, 140, 18, BS_AUTORADIOBUTTON),
      Control("BUTTON", IDOK, "确定", 18, 96, 72, 24, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP),
      Control("BUTTON", IDCANCEL, "取消", 108, 96, 72, 24, BS_PUSHBUTTON | WS_TABSTOP),
      Control("BUTTON", 1184, "判决", 12, 6, 176, 84, BS_GROUPBOX | WS_GROUP),
  };
  return t;
}

// The radios stand in the order of the stored option, where the second writes 1 and the third 2.
DialogTemplate SaveRecordTemplate() {
  DialogTemplate t = Dialog(kSaveRecordDlg, "保存棋局", 278, 160);
  t.controls = {
      SeeThrough(kSaveQuestion, "棋局结束，是否要存盘？", 21, 9, 240, 18),
      Control("BUTTON", kSaveOptionAsk, "不自动保存棋局，总是提示", 30, 33, 231, 18,
              BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP),
      Control("BUTTON", kSaveOptionAuto, "自动保存棋局，不再提示", 30, 55, 231, 18,
              BS_AUTORADIOBUTTON),
      Control("BUTTON", kSaveOptionNever, "不自动保存棋局，也不再提示", 30, 78, 231, 18,
              BS_AUTORADIOBUTTON),
      ImageButton(IDOK, "保存", 30, 120, 68, 30),
      ImageButton(IDCANCEL, "放弃", 105, 120, 68, 30),
      ImageButton(kSaveApply, "应用", 180, 120, 68, 30),
  };
  // ImageButton takes no style argument, so the flag is added afterwards. Without it the arrow
  // keys would run on from the radios into the buttons.
  for (DialogControlTemplate& c : t.controls) {
    if (c.id == IDOK) c.style |= WS_GROUP;  // ends the radios' group
  }
  return t;
}

}  // namespace

// The local static is built by the first call and left alone by later ones, so each constructor
// may call this without registering a template twice.
void RegisterDialogTemplates() {
  // Registered for the life of the process (the registry outlives every dialog).
  static const std::vector<std::unique_ptr<platform::ui::DialogTemplateRegistration>>
      registrations = [] {
        // Held by pointer so that a registration keeps its address when the vector grows.
        std::vector<std::unique_ptr<platform::ui::DialogTemplateRegistration>> list;
        // The elements of an initializer list are const, so each template is copied into t, and
        // that copy can then be moved.
        for (DialogTemplate t : {ResultTemplate(), SettingsTemplate(), RequestTemplate(),
                                 RuleTemplate(), RefereeTemplate(), SaveRecordTemplate()}) {
          list.push_back(std::make_unique<platform::ui::DialogTemplateRegistration>(std::move(t)));
        }
        return list;
      }();
  (void)registrations;
}

}  // namespace tolvic

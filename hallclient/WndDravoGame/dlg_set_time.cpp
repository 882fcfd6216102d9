/*
 * Runs a modal dialog that edits three times as pairs of minutes and seconds and closes itself
 * when a countdown ends. The values are set before it is shown: OnCreate builds fonts, buttons and
 * edit fields, then OnInitDialog writes the values into the fields and starts a one-second timer.
 * OK reads the fields back into the same members, from which Totals gives the seconds to the
 * caller.
 */
#include "hallclient/WndDravoGame/dlg_set_time.h"

#include <cstdio>
#include <memory>

#include "platform/text/gbk.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/gdi_classes.h"
#include "platform/win/input.h"
#include "platform/win/window.h"

BEGIN_MESSAGE_MAP(CDlgSetTime, ZID::ZIDDialog)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_TIMER()
ON_BN_CLICKED(CDlgSetTime::IDC_OK, OnOK)
ON_BN_CLICKED(CDlgSetTime::IDC_QUIT, OnQuit)
END_MESSAGE_MAP()

namespace {

struct EditPlace {
  int id;
  RECT rect;
};
// The order is shared: OnInitDialog fills the fields and OnOK reads them by the same index, so a
// change here must be made in both.
constexpr EditPlace kEdits[6] = {
    {CDlgSetTime::IDC_GAME_MIN, {184, 110, 211, 124}}, {CDlgSetTime::IDC_GAME_SEC, {230, 110, 264, 124}},
    {CDlgSetTime::IDC_STEP_MIN, {184, 139, 211, 153}}, {CDlgSetTime::IDC_STEP_SEC, {230, 139, 264, 153}},
    {CDlgSetTime::IDC_READ_MIN, {184, 163, 211, 177}}, {CDlgSetTime::IDC_READ_SEC, {230, 163, 264, 177}},
};

platform::ui::DialogTemplate SetTimeTemplate() {
  platform::ui::DialogTemplate t;
  t.id = CDlgSetTime::IDD;
  t.style = WS_POPUP | WS_VISIBLE;
  // Dialog units, and no controls are listed: OnCreate makes the children itself and gives the
  // window its final size in pixels.
  t.cx = 270;
  t.cy = 164;
  t.fontFace = "MS Shell Dlg";
  t.fontPoints = 8;
  return t;
}

}  // namespace

void CDlgSetTime::RegisterTemplate() {
  // The static registers the template on the first call and keeps it for the rest of the process;
  // later dialogs find it already there.
  static const auto registration = std::make_unique<platform::ui::DialogTemplateRegistration>(SetTimeTemplate());
}

CDlgSetTime::CDlgSetTime(CWnd* parent, DWORD themeColour)
    : ZIDDialog("common\\default.ini", GBK_TEXT("象棋棋局设置").c_str(), IDD, parent, themeColour),
      m_ThemeColour(themeColour) {
  RegisterTemplate();
}

CDlgSetTime::~CDlgSetTime() = default;

void CDlgSetTime::SetDefault() {
  m_nGameMin = 10, m_nGameSec = 0;
  m_nStepMin = 3, m_nStepSec = 0;
  m_nReadMin = 0, m_nReadSec = 15;
  // This holds only until the dialog opens, as OnInitDialog starts the count at 60.
  m_nCountdown = 30;
}

void CDlgSetTime::SetSeconds(uint32_t game, uint32_t step, uint32_t read) {
  // Splits seconds so that Totals gives the same number back: 125 becomes 2 minutes and 5 seconds.
  m_nGameMin = static_cast<int>(game / 60), m_nGameSec = static_cast<int>(game % 60);
  m_nStepMin = static_cast<int>(step / 60), m_nStepSec = static_cast<int>(step % 60);
  m_nReadMin = static_cast<int>(read / 60), m_nReadSec = static_cast<int>(read % 60);
}

hallclient::wnd::TimeProposal CDlgSetTime::Totals() const {
  auto total = [](int m, int s) { return static_cast<uint32_t>(m) * 60u + static_cast<uint32_t>(s); };
  return {total(m_nGameMin, m_nGameSec), total(m_nStepMin, m_nStepSec), total(m_nReadMin, m_nReadSec)};
}

int CDlgSetTime::OnCreate(LPCREATESTRUCT cs) {
  // The base comes first, and any part that cannot be made returns -1, which makes the creation of
  // the window fail. The edit fields must exist when this ends, because OnInitDialog writes into
  // them.
  if (ZIDDialog::OnCreate(cs) == -1) return -1;
  if (!m_Font.CreateFontW()) return -1;
  if (!m_TitleFont.CreateFontW(GBK_TEXT("宋体").c_str(), 18, FALSE, 0xFF0000FF)) return -1;
  if (!m_Ok.LoadButton("common\\button.bmp", 324, 69, this, IDC_OK, 0, 0xFF00FF, 1)) return -1;
  if (!m_Quit.LoadButton("common\\button.bmp", 324, 105, this, IDC_QUIT, 0, 0xFF00FF, 1)) return -1;
  for (int i = 0; i < 6; ++i) {
    if (!m_Edit[i].Create(WS_CHILD | WS_VISIBLE, kEdits[i].rect, this, static_cast<UINT>(kEdits[i].id))) return -1;
    m_Edit[i].SetThemeColor(m_ThemeColour);
  }
  m_Quit.SetBtnText(GBK_TEXT("退出").c_str());
  m_Ok.SetBtnText(GBK_TEXT("确定").c_str());
  m_Quit.ShowWindow(SW_SHOW);
  m_Ok.ShowWindow(SW_SHOW);
  MoveWindow(0, 0, 411, 264);
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  return 0;
}

BOOL CDlgSetTime::OnInitDialog() {
  CDialog::OnInitDialog();
  m_nCountdown = 60;
  SetTimer(kCountdownTimer, 1000);
  const int values[6] = {m_nGameMin, m_nGameSec, m_nStepMin, m_nStepSec, m_nReadMin, m_nReadSec};
  for (int i = 0; i < 6; ++i) {
    // On the read-only side the fields are disabled but still filled, so the proposal can be seen.
    m_Edit[i].EnableWindow(m_bEditable ? TRUE : FALSE);
    char text[16];
    std::snprintf(text, sizeof text, "%d", values[i]);
    m_Edit[i].SetWindowText(text);
  }
  return TRUE;
}

void CDlgSetTime::OnPaint() {
  CPaintDC dc(this);
  m_TitleFont.DrawTextW(&dc, GBK_TEXT("时间设置：").c_str(), 20, 80, 0);
  struct Line {
    const char* text;
    int y;
  };
  const Line lines[3] = {{"本局各方总用时（局时）", 110}, {"局时超时前每步限（步时）", 139}, {"局时超时后每步限（读秒）", 163}};
  for (const Line& line : lines) {
    m_Font.DrawTextW(&dc, platform::text::Utf8ToGbk(line.text).c_str(), 40, line.y, 0);
    m_Font.DrawTextW(&dc, GBK_TEXT("分").c_str(), 215, line.y, 0);
    m_Font.DrawTextW(&dc, GBK_TEXT("秒").c_str(), 268, line.y, 0);
  }
  char count[16];
  std::snprintf(count, sizeof count, "%d", m_nCountdown);
  std::string text = GBK_TEXT("本对话框将在%d秒后消失，您将自动离开座位。");
  text.replace(text.find("%d"), 2, count);
  m_Font.DrawTextW(&dc, text.c_str(), 23, 205, 0);
}

void CDlgSetTime::OnTimer(UINT_PTR id) {
  if (id != kCountdownTimer) {
    Default();
    return;
  }
  --m_nCountdown;
  // Only these two strips are redrawn on a tick, at once; `digits` covers the place of the number
  // in the line drawn at y 205.
  const RECT strip{35, 5, 400, 20}, digits{91, 203, 114, 220};
  RedrawWindow(&strip, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  RedrawWindow(&digits, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
  // From 60, the sixtieth tick brings the count to 0. The timer is stopped before the dialog ends,
  // so no further tick can count below it.
  if (m_nCountdown <= 0) {
    KillTimer(kCountdownTimer);
    CDialog::OnCancel();
  }
}

void CDlgSetTime::OnOK() {
  // Agreeing to a read-only proposal changes no value, so the fields are not read.
  if (!m_bEditable) {
    EndDialog(1);
    return;
  }
  std::u16string fields[6];
  for (int i = 0; i < 6; ++i) {
    // Zeroed for each field, so a read that yields nothing gives an empty string and not the text
    // of the field before.
    char16_t text[31] = {};
    ::GetWindowTextW(m_Edit[i].m_hWnd, text, 31);  // at most 30 characters
    fields[i] = text;
  }
  const auto proposal = hallclient::wnd::ReadTimeProposal(fields);
  if (!proposal) return;  // stays open, as the rule asks
  // Stored before the dialog ends, so that Totals is right when DoModal returns. A rejected entry
  // never gets here and does not restart the countdown.
  SetSeconds(proposal->gameSeconds, proposal->stepSeconds, proposal->readSeconds);
  EndDialog(1);
}

/*
 * Edits or displays a game's time rules and side choice. Times go in as milliseconds, are split
 * into fields by SplitTimes and exchanged with the controls by DoDataExchange; OnAccept prepares
 * the limits that GetTimeLimits returns. An editable dialog recomputes the times from its fields,
 * while a received proposal keeps the game and step times SetTimes already limited. Set times and
 * sides before showing the dialog and read them after it ends with 1.
 */
#include "tolvic/dialogs/rule_dlg.h"

#include <algorithm>

#include "platform/text/gbk.h"
#include "tolvic/dialogs/dialog_ids.h"

namespace tolvic {

using namespace dialog_ids;

namespace {

// The order matters: entry i is bound to m_Statics[i], and OnInitDialog greys entries 9 to 11 and
// shows or hides entry 12, so an insertion would shift those indexes.
constexpr int kStaticIds[13] = {kRuleGameCaption,     kRuleStepCaption,     kRuleByoyomiCaption,
                                kRuleHoursUnit,       kRuleMinutesUnit,     kRuleSecondsUnit,
                                kRuleStepMinutesUnit, kRuleStepSecondsUnit, kRuleByoyomiUnit,
                                kExplainGame,         kExplainStep,         kExplainByoyomi,
                                kRuleWarning};
constexpr int kEditIds[5] = {kGameHours, kGameMinutes, kGameSeconds, kStepMinutes, kStepSeconds};
constexpr COLORREF kExplanationGrey = RGB(164, 164, 164);

// Integer division picks the 30-second step: 45000 ms gives 45 / 30 = 1, and 120000 ms gives 4,
// which is clamped to 3.
int ByoyomiIndexOf(int64_t byoyomiMs) {
  // A byoyomi off the list (45 s, 120 s, a negative one) picks the nearest item below it.
  return static_cast<int>(std::clamp<int64_t>(byoyomiMs / 1000 / 30, 0, 3));
}

}  // namespace

CRuleDlg::CRuleDlg(CWnd* parent, int editable)
    : CCountdownDialog(kRuleDlg, parent, GBK_TEXT("规则设定－%d")), m_Editable(editable ? 1 : 0) {}

void CRuleDlg::SetTimes(uint32_t gameMs, uint32_t stepMs, uint32_t byoyomiMs) {
  m_GameMs = gameMs;
  m_StepMs = stepMs;
  m_ByoyomiMs = byoyomiMs;
  // A received proposal is shown as the rules will stand: within the limits, so what the
  // player agrees to is what is shown, and agreeing never fails.
  if (!m_Editable) {
    // A proposed 60000 ms is raised to 120000 and shown as 2 minutes. Byoyomi is left as given
    // here and is brought to a list item in OnAccept.
    m_GameMs = std::clamp(m_GameMs, kGameMin, kGameMax);
    m_StepMs = std::clamp(m_StepMs, kStepMin, kStepMax);
  }
  SplitTimes();
}

// The remainder removes the larger units first: 5430000 ms is 1 hour, 1830000 / 60000 = 30 minutes
// and 30000 / 1000 = 30 seconds.
void CRuleDlg::SplitTimes() {
  m_Hours = static_cast<int>(m_GameMs / 3600000);
  m_Minutes = static_cast<int>(m_GameMs % 3600000 / 60000);
  m_Seconds = static_cast<int>(m_GameMs % 60000 / 1000);
  m_StepMinutes = static_cast<int>(m_StepMs % 3600000 / 60000);
  m_StepSeconds = static_cast<int>(m_StepMs % 60000 / 1000);
  m_ByoyomiSeconds = static_cast<int>(m_ByoyomiMs / 1000);
  m_ByoyomiIndex = ByoyomiIndexOf(m_ByoyomiMs);
}

void CRuleDlg::SetSides(int red, int keep) {
  m_Red = red != 0 ? 1 : 0;
  m_Keep = keep != 0 ? 1 : 0;
}

void CRuleDlg::SetPosition(int x, int y) {
  m_X = x;
  m_Y = y;
}

// Holds kDefaultTimeLimits until OnAccept fills it, so after a cancel it does not give the times
// passed to SetTimes.
void CRuleDlg::GetTimeLimits(TimeLimits& out) const { out = m_Limits; }

void CRuleDlg::GetSides(uint32_t& proposerIsBlack, uint32_t& keepSides) const {
  proposerIsBlack = m_Red ? 0 : 1;
  keepSides = m_Keep ? 1 : 0;
}

void CRuleDlg::DoDataExchange(CDataExchange* dx) {
  CCountdownDialog::DoDataExchange(dx);
  DDX_Control(dx, kRuleOk, m_Ok);
  DDX_Control(dx, IDCANCEL, m_Cancel);
  DDX_Control(dx, kIAmRed, m_Radios[0]);
  DDX_Control(dx, kIAmBlack, m_Radios[1]);
  DDX_Control(dx, kSwapEveryGame, m_Radios[2]);
  DDX_Control(dx, kKeepSides, m_Radios[3]);
  DDX_Control(dx, kSidesFrame, m_SidesFrame);
  DDX_Control(dx, kSwapFrame, m_SwapFrame);
  for (size_t i = 0; i < m_Statics.size(); ++i) DDX_Control(dx, kStaticIds[i], m_Statics[i]);
  // A received proposal is taken as shown: its fields are not read back.
  if (dx->m_bSaveAndValidate && !m_Editable) return;
  DDX_Text(dx, kGameHours, m_Hours);
  // A DDV check directly follows the DDX_Text of its field, because a failed check returns the
  // focus to the control exchanged last.
  DDV_MinMaxInt(dx, m_Hours, 0, 9);
  DDX_Text(dx, kGameMinutes, m_Minutes);
  DDV_MinMaxInt(dx, m_Minutes, 0, 59);
  DDX_Text(dx, kGameSeconds, m_Seconds);
  DDX_Text(dx, kStepMinutes, m_StepMinutes);
  DDV_MinMaxInt(dx, m_StepMinutes, 0, 59);
  DDX_Text(dx, kStepSeconds, m_StepSeconds);
  DDV_MinMaxInt(dx, m_StepSeconds, 0, 59);
  DDX_CBIndex(dx, kByoyomi, m_ByoyomiIndex);
}

BOOL CRuleDlg::OnInitDialog() {
  CCountdownDialog::OnInitDialog();
  MoveTo(m_X, m_Y);
  m_Radios[0].SetCheck(m_Red);
  m_Radios[1].SetCheck(!m_Red);
  m_Radios[2].SetCheck(!m_Keep);
  m_Radios[3].SetCheck(m_Keep);
  for (size_t i = 9; i < 12; ++i) m_Statics[i].SetTextColor(kExplanationGrey);
  if (m_Editable) {
    m_Ok.LoadImages(444, 441, 442, 443, -1);
    m_Cancel.LoadImages(448, 445, 446, 447, -1);
  } else {
    m_Ok.LoadImages(434, 431, 432, 433, -1);
    m_Cancel.LoadImages(437, 438, 435, 436, -1);
  }
  m_Ok.MoveWindow(80, 320, 68, 30);
  m_Cancel.MoveWindow(180, 320, 68, 30);
  for (int id : kEditIds) {
    if (CWnd* edit = GetDlgItem(id)) edit->EnableWindow(m_Editable);
  }
  if (CWnd* combo = GetDlgItem(kByoyomi)) combo->EnableWindow(m_Editable);
  m_Statics[12].ShowWindow(m_Editable ? SW_HIDE : SW_SHOW);
  if (!m_Editable) StartCountdown();
  return TRUE;
}

void CRuleDlg::OnOK() {}  // Enter does nothing

void CRuleDlg::OnCancel() { EndDialog(0); }

// Bound to kRuleOk rather than IDOK, so Enter, which ends up in the empty OnOK, cannot accept the
// rules.
void CRuleDlg::OnAccept() {
  if (m_Editable) {
    if (!UpdateData(TRUE)) return;  // the range message was shown; the dialog stays
    // Summed in 64 bits: the seconds are not range-tested and may be large.
    const int64_t game =
        (int64_t{m_Hours} * 3600 + int64_t{m_Minutes} * 60 + int64_t{m_Seconds}) * 1000;
    const int64_t step = (int64_t{m_StepMinutes} * 60 + int64_t{m_StepSeconds}) * 1000;
    // The fields allow times outside the rules: 1 minute 30 gives 90000 ms, raised to 120000, and
    // 9 hours is lowered to 7200000.
    m_GameMs = std::clamp(game, kGameMin, kGameMax);
    m_StepMs = std::clamp(step, kStepMin, kStepMax);
    m_ByoyomiIndex = std::clamp(m_ByoyomiIndex, 0, 3);  // no item chosen counts as "0"
    m_ByoyomiMs = int64_t{m_ByoyomiIndex} * kByoyomiStepMs;
  } else {
    // Rounds to the item the combo box shows: 45000 ms becomes index 1 and so 30000 ms.
    m_ByoyomiMs = int64_t{ByoyomiIndexOf(m_ByoyomiMs)} * kByoyomiStepMs;
  }
  // Both branches leave at most 7200000, 600000 and 90000 ms, so narrowing to 32 bits loses
  // nothing.
  m_Limits = {16, static_cast<uint32_t>(m_GameMs), static_cast<uint32_t>(m_StepMs),
              static_cast<uint32_t>(m_ByoyomiMs)};
  m_Red = m_Radios[0].GetCheck() ? 1 : 0;
  m_Keep = m_Radios[2].GetCheck() ? 0 : 1;
  EndDialog(1);
}

BEGIN_MESSAGE_MAP(CRuleDlg, CCountdownDialog)
ON_BN_CLICKED(kRuleOk, OnAccept)
END_MESSAGE_MAP()

}  // namespace tolvic

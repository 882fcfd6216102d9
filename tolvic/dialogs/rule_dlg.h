// CRuleDlg: the time rules of a game (game time, step time, byoyomi) and who plays red and
// whether the sides swap. Editable when the local player proposes (no time limit); in answer
// mode it shows a received proposal with the warning line, its own buttons and a countdown.
// DoModal: 1 OK, 0 cancel, Esc or the countdown's end.
#pragma once

#include <array>
#include <cstdint>

#include "hosts/tolvic/seam/game_records.h"
#include "tolvic/controls/image_button.h"
#include "tolvic/controls/round_button.h"
#include "tolvic/controls/text_button.h"
#include "tolvic/controls/transparent_static.h"
#include "tolvic/dialogs/countdown_dialog.h"

namespace tolvic {

class CRuleDlg : public CCountdownDialog {
 public:
  // Limits the rules keep to, in ms.
  static constexpr int64_t kGameMin = 120000, kGameMax = 7200000;
  static constexpr int64_t kStepMin = 20000, kStepMax = 600000;
  static constexpr int kByoyomiStepMs = 30000;

  CRuleDlg(CWnd* parent, int editable);

  void SetTimes(uint32_t gameMs, uint32_t stepMs, uint32_t byoyomiMs);
  // red 0 shows "我是黑方", else "我是红方"; keep nonzero shows "一直保持". A received proposal
  // is shown from its proposer's side: red = !proposerIsBlack.
  void SetSides(int red, int keep);
  void SetPosition(int x, int y);

  void GetTimeLimits(TimeLimits& out) const;
  void GetSides(uint32_t& proposerIsBlack, uint32_t& keepSides) const;

  int IsEditable() const { return m_Editable; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;  // Enter: nothing
  void OnCancel() override;
  void OnAccept();
  DECLARE_MESSAGE_MAP()

 private:
  void SplitTimes();

  int m_Editable;
  TimeLimits m_Limits = kDefaultTimeLimits;
  // The times as given, before they are split into the fields.
  int64_t m_GameMs = 900000, m_StepMs = 60000, m_ByoyomiMs = 30000;
  // The fields.
  int m_Hours = 0, m_Minutes = 20, m_Seconds = 0;
  int m_StepMinutes = 1, m_StepSeconds = 0;
  int m_ByoyomiSeconds = 0;
  int m_ByoyomiIndex = 0;
  int m_Red = 1, m_Keep = 0;
  int m_X = 0, m_Y = 0;

  CImageButton m_Ok, m_Cancel;
  std::array<CRoundCheckButton, 4> m_Radios;  // red, black, swap, keep
  CTextButton m_SidesFrame, m_SwapFrame;
  std::array<CTransparentStatic, 13> m_Statics;
};

}  // namespace tolvic

// CDlgSetTime (dravo-hall): the time-settings dialog of the negotiation, on the hall's skinned
// dialog. The red side proposes game, step and read time (editable); the black side sees the
// proposal read-only and agrees (确定) or refuses (退出). It closes itself as Cancel after
// 60 seconds without an answer, showing the countdown.
//
// DoModal answers 1 (OK), 2 (Cancel or the countdown) or -1 (it could not be made); the
// window may end it from outside. On an editable OK each field must hold digits only
// (minutes 0-999, seconds 0-59) and game >= step >= read >= 1 second, else the dialog stays
// open.
#pragma once

#include "hallclient/WndDravoGame/time_fields.h"
#include "hosts/hall/host/zid_dialog.h"
#include "hosts/hall/host/zid_edit_box.h"
#include "hosts/hall/host/zid_font.h"
#include "hosts/hall/host/zid_normal_button.h"

class CDlgSetTime : public ZID::ZIDDialog {
 public:
  enum : UINT { IDD = 1001 };
  enum : int { IDC_OK = 50, IDC_QUIT = 51, IDC_GAME_MIN = 2, IDC_GAME_SEC, IDC_STEP_MIN, IDC_STEP_SEC,
               IDC_READ_MIN, IDC_READ_SEC };
  static constexpr UINT_PTR kCountdownTimer = 123;

  CDlgSetTime(CWnd* parent, DWORD themeColour);
  ~CDlgSetTime() override;

  static void RegisterTemplate();

  // Game 10:00, step 3:00, read 0:15, countdown 30.
  void SetDefault();
  // Minutes and seconds of each part from seconds.
  void SetSeconds(uint32_t game, uint32_t step, uint32_t read);
  hallclient::wnd::TimeProposal Totals() const;

  int OnCreate(LPCREATESTRUCT cs);
  BOOL OnInitDialog() override;
  void OnPaint();
  void OnTimer(UINT_PTR id);
  void OnOK() override;
  void OnQuit() { CDialog::OnCancel(); }
  int Countdown() const { return m_nCountdown; }

  int m_nGameSec = 0, m_nGameMin = 10;
  int m_nStepMin = 3, m_nStepSec = 0;
  int m_nReadMin = 0, m_nReadSec = 15;
  int m_bEditable = 1;
  int m_nCountdown = 30;

 private:
  ZID::ZIDEditBox m_Edit[6];  // game min, game sec, step min, step sec, read min, read sec
  ZID::ZIDFont m_Font, m_TitleFont;
  ZID::ZIDNormalButton m_Ok, m_Quit;
  DWORD m_ThemeColour;

  DECLARE_MESSAGE_MAP()
};

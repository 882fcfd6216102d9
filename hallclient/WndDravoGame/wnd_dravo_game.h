// CWndDravoGame: the table window of both builds, on the build's host window base (the hall's
// CWndGame, Pellum3's Orvane2::CWndGame). Built once per build (DRAVO_PELLUM picks Pellum3's
// host); what differs between the builds is read from the build's tables (wnd_tables.h).
//
// It draws board, pieces, marks, clocks and players every frame the host asks for, takes the
// player's moves by clicks, and reacts to the game module's notifications: buttons by turn,
// requests, results, the time-rule negotiation (dravo-hall), the move list and records.
//
// Threads: dravo-hall's module notifies with a send from the network thread, which waits
// while the handler runs; the window holds the rules state's lock while it changes or reads
// board and move list together, and never while a box or dialog is open.
//
// Files: wnd_dravo_game.cpp (life, resources, layout), wnd_draw.cpp, wnd_input.cpp,
// wnd_notify.cpp, wnd_results.cpp, wnd_negotiation.cpp, wnd_buttons.cpp (buttons, records,
// replay, move list), wnd_timers.cpp, wnd_host.cpp (the build's host calls).
#pragma once

#if DRAVO_PELLUM
#include "hallclient/pellum/dravo_host_traits.h"
#else
#include "hallclient/hall/dravo_host_traits.h"
#endif

#include <memory>
#include <string>

#include "hallclient/Common/Dravo_Logic/dravo_logic.h"
#include "hallclient/Common/Dravo_Logic/notation_list.h"
#include "hallclient/WndDravoGame/dlg_setup.h"
#include "hallclient/WndDravoGame/wnd_clock.h"
#include "hallclient/WndDravoGame/wnd_tables.h"
#include "engines/vantor/v_wnd_back.h"
#include "engines/vantor/v_wnd_button.h"
#include "platform/ui/controls.h"

class CDlgSetTime;
class CResponseToSettime;
class Dravo_GameModule;
class VGraph;
class VSprite;

namespace hallclient {
class XiangqiServerClient;
}

// The move list: a list box whose only addition is its background brush.
class CDravoListBox : public CListBox {
 public:
  HBRUSH m_hListBrush = nullptr;
};

class CWndDravoGame : public dravo_host::WndBase {
 public:
  static constexpr UINT kButtonMsg = 0x41E;
  static constexpr UINT_PTR kTimerPlay = 10;
  static constexpr UINT_PTR kTimerReplay = 3;
  static constexpr int kButtonCount = 12;

#if DRAVO_PELLUM
  CWndDravoGame(dravo_host::Creator* creator, VGraph* graph);
#else
  explicit CWndDravoGame(dravo_host::Creator* creator);
#endif
  ~CWndDravoGame() override;

  // The plug-in's server client of the creator, or null.
  static hallclient::XiangqiServerClient* FindServerClient(dravo_host::Creator* creator);
  // Its game module, or null (the creator then makes no window).
  static Dravo_GameModule* FindModule(dravo_host::Creator* creator);
  // This build's tables.
  static const hallclient::wnd::WndTables& Tables();

  // Host slots.
  void DrawGame() override;
  BOOL LoadRes() override;
  void ReleaseRes() override;
  void ShowSetupDlg() override;

  // Message handlers.
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);
  LRESULT OnButtonCommand(WPARAM id, LPARAM);
  LRESULT OnGameNotify(WPARAM code, LPARAM lParam);

  // What the host, the tests and tools look at.
  int GetLayout() const { return m_nLayout; }
  VWndButton* Button(int id);
  CDravoListBox& MoveList() { return m_ListBox; }
  bool SoundOn() const { return m_dlgSetup.m_bSound != 0; }
  int SelectedX() const { return m_nSelX; }
  int SelectedY() const { return m_nSelY; }
  const Dravo_Logic* CurrentLogic() const { return m_pCurLogic; }
  bool InStudyMode() const { return m_bStudyMode != 0; }
  int ReplayIndex() const { return m_nReplayIndex; }
  uint32_t RecordMoves() const { return m_Records.GetCount(); }
  ClockTicker& Ticker() { return m_Ticker; }

  // Screen cell (c, r) and board square (x, y), turned when the own side plays black.
  void CellToSquare(int c, int r, int& x, int& y) const;
  // The cell under a client point, or false (the hit test of cursor and clicks).
  bool HitTest(CPoint point, int& c, int& r) const;

  Dravo_GameModule* m_pGameModule = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  using Layout = hallclient::wnd::Layout;

  // --- wnd_dravo_game.cpp
  void Construct(dravo_host::Creator* creator);
  const Layout& L() const;
  VSprite*& SlotRef(hallclient::wnd::Slot slot, int index);
  bool CreateButtons();
  void PlaceChildren();
  void SetButton(int id, bool enabled);
  bool IsWatcher() const;
  bool IsPlaying() const;
  bool IsMatchRoom();
  int OwnSeat() const;
  int OppSeat() const;
  void ClearSelection();
  void PlayerButtonsIdle();

  // --- wnd_draw.cpp
  void DrawBoard();
  void DrawPieces(const Dravo_Logic& logic, bool turned, bool blinkSelection);
  void DrawPiece(int type, int c, int r, int visibility);
  void DrawLastMove(const Dravo_Logic& logic);
  void DrawPlayers();
  void DrawClock();
  void DrawPellumClock(int value, hallclient::wnd::Pt at);
  void DrawPellumTwoDigits(int number, int x, int y);
  void DrawCheckAnimation();
  void DrawMovePreview();

  // --- wnd_input.cpp
  void PlayMoveSound(int fromX, int fromY, int toX, int toY, uint8_t captured);

  // --- wnd_notify.cpp
  void OnTableReset();
  void OnGameBegin();
  void OnRefresh();
  void OnSeatSwap(uint32_t code);
  void ShowRuleWarning(uint32_t kind);
  void OfferToSave();
  void OnNotEnoughMoney();

  // --- wnd_results.cpp
  void ShowRoundResult(uint32_t code, LPARAM seat);
  void ShowGameResult(uint32_t code, LPARAM seat);

  // --- wnd_negotiation.cpp (dravo-hall; nothing in dravo-pellum)
  void MakeNegotiationDialogs();
  void FreeNegotiationDialogs();
  bool SetTimeDialogOpen() const;
  void EndSetTimeDialog(int result);
  void OnSetTimeRed();
  void OnSetTimeBlack();
  void OnTimeSettled();
  void OnTimeDismissed();
  void ShowWaitBox(const char* failureText);
  void DestroyWaitBox();

  // --- wnd_buttons.cpp
  void SaveRecordDlg();
  void LoadRecordDlg();
  void ReplayStep();
  void ReplayToStart();
  void ReplayBack();
  void ReplayForward();
  void ReplayToEnd();
  void ReplayRun();
  void ClearMoveList();
  void FillMoveList();

  // --- wnd_timers.cpp
  void TickPlayClock();
  void StepPellumFades();

  // --- wnd_host.cpp: the build's host calls.
  // True for the first button (yes); `gbkTitle` replaces the box's own title.
  bool ShowBox(const hallclient::wnd::BoxSpec& spec, const std::string& gbkText,
               const std::string* gbkTitle = nullptr);
  void PlayWndSound(const char* path);
  void AddChatLine(const std::string& gbkText);
  void HostActive();
  std::string SeatName(int seat);
  bool SeatHasUser(int seat);
  bool SeatReady(int seat);
  void DrawSeatUser(int seat, hallclient::wnd::Pt at);
  POINT PanelOrigin() const;
  void BaseDestroy();
  void BaseMouseMove(UINT flags, CPoint point);
  void BaseLButtonDown(UINT flags, CPoint point);
  LRESULT BaseClientMsg(WPARAM code, LPARAM lParam);
  DWORD ThemeColour();
  void EndHostDialog();
  bool LeaveTable();
  void PostToFirstHostWindow(UINT message, WPARAM wParam);

  const hallclient::wnd::WndTables& m_T;
  hallclient::XiangqiServerClient* m_pLink = nullptr;

  VSprite* m_sprChess[2] = {};
  VSprite* m_sprChessBack[2] = {};
  VSprite* m_sprChessLogo = nullptr;
  VSprite* m_sprBegin = nullptr;
  VSprite* m_sprTime = nullptr;
  VSprite* m_sprChessPoint[2] = {};
  VSprite* m_sprCheck[2] = {};
  VSprite* m_RedIcon[2] = {};
  VSprite* m_BlackIcon[2] = {};
  VSprite* m_sprPu[2] = {};       // dravo-pellum
  VSprite* m_sprDead[3] = {};     // dravo-pellum
  VSprite* m_sprDeadAlpha[3] = {};
  float m_DeadFade[3] = {};
  int m_nFadeCountdown = 0;
  bool m_bCheckShown = false;     // dravo-pellum's check flag
  int m_nHoverX = -1, m_nHoverY = -1;
  bool m_bBlinkUp = false;
  std::unique_ptr<VWndBack_Ex2> m_pBack;

  int m_nSelX = -1, m_nSelY = -1;
  uint8_t m_bySelType = 255;
  uint8_t m_bySelBlink = 255;
  VWndButton m_Buttons[kButtonCount];
  bool m_ButtonMade[kButtonCount] = {};
  CDravoListBox m_ListBox;
  uint8_t m_bUndoAllowed = 0;
  Dravo_Logic m_ReplayLogic;
  Dravo_Logic m_IdleLogic;
  const Dravo_Logic* m_pCurLogic = nullptr;
  VArray<XqMoveRecord> m_Records;
  NotationList m_RecordNotation;
  const NotationList* m_pCurNotation = nullptr;
  int m_nReplayIndex = 0;
  CDlgSetup m_dlgSetup;
  int m_nClientW = 0, m_nClientH = 0;
  uint8_t m_nLayout = 1;
  CDlgSetTime* m_pDlgSetTime = nullptr;  // dravo-hall
  CResponseToSettime* m_pWaitBox = nullptr;
  int m_bStudyMode = 0;
  HCURSOR m_hCursor = nullptr;
  uint8_t m_byTurnBlink = 0;
  ClockTicker m_Ticker;
};

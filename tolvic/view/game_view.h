// CGameView: the table window of dravo-tolvic, a form view on template 102 that the creator
// makes as a child of the host's window. After the form view it carries the three interfaces
// the host and the board call, in this order: IGameClient, IGameEvents (whose first three
// slots are IGameClient's) and IBoardOwner, each mapping its calls back to the view. The
// reference count never destroys the view: its window owns it, and it deletes itself when the
// window is destroyed.
//
// Where it is done: construction, the interface slots and helpers here (game_view.cpp); the
// layout and the settings (view_layout.cpp); painting, faces, clocks and labels
// (view_paint.cpp, view_players.cpp); the game flow (game_flow.cpp: the host's notices and
// the ready countdown; game_clock.cpp: the clock; view_requests.cpp: the buttons;
// game_over.cpp; comeback_game.cpp); the game events (game_event_*.cpp); the record and
// the playback panel (view_records.cpp).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "hosts/tolvic/library/image.h"
#include "hosts/tolvic/seam/comeback_state.h"
#include "hosts/tolvic/seam/game_client.h"
#include "hosts/tolvic/seam/host_objects.h"
#include "platform/ui/view.h"
#include "tolvic/board/board_owner.h"
#include "tolvic/board/board_wnd.h"
#include "tolvic/controls/image_button.h"
#include "tolvic/controls/label.h"
#include "tolvic/playback/playback_panel.h"
#include "tolvic/view/digit_clock.h"
#include "tolvic/view/view_layout.h"
#include "tolvic/view/view_questions.h"
#include "tolvic/view/view_state.h"

namespace tolvic {

class CGameView : public CFormView, public IGameClient, public IGameEvents, public IBoardOwner {
  DECLARE_DYNCREATE(CGameView)

 public:
  CGameView();
  ~CGameView() override;

  // 710 x 716 when the screen is wider than 700 pixels, else 600 x 540; works without a view.
  static void GetWindowSize(int* width, int* height);

  // The creator's pointer to this view, cleared when the view goes.
  void SetOwnerSlot(CGameView** slot) { m_OwnerSlot = slot; }
  // The field IGameHost::GetLinkObject fills before the window exists.
  CGameLinkSender** LinkSenderField() { return &m_LinkSender; }
  // The questions the view puts to the player (null: the dialogs).
  void SetQuestions(IViewQuestions* questions);
  CBoardWnd& Board() { return m_Board; }
  CPlaybackPanel& Panel() { return m_Panel; }
  const ViewGameState& State() const { return m_State; }
  const ViewLayout& Layout() const { return m_Layout; }
  // Copies the text, cut to the result text's size on a character boundary.
  void SetResultText(const std::string& text);

  // --- IGameClient (and IGameEvents' first three slots) ---------------------------------
  HRESULT QueryInterface(REFIID iid, void** out) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetWaitLimit(int* out) override;
  HRESULT GetPlayerLimits(int* out3) override;
  HRESULT GetGameName(char* out, int size) override;
  HRESULT ClientSlot6() override { return E_FAIL; }
  HRESULT ClientSlot7() override { return E_FAIL; }
  HRESULT GetSeatLimits(int* out3) override;
  HRESULT SetSite(IGameSite* site) override;
  HRESULT OnTableReset() override;
  HRESULT OnGameStopped() override;
  HRESULT OnGameStarted() override;
  HRESULT GameOver(const void* result, int size) override;
  HRESULT ComebackGame(const void* state, int size) override;
  HRESULT ClientSlot15(int) override { return S_OK; }
  HRESULT PlayerChanged(int seat, int kind, IPlayer* player) override;
  HRESULT OnGameEvent(int type, const void* data, int length) override;
  HRESULT QueryExit() override;
  HRESULT ClientSlot19() override { return E_NOTIMPL; }
  HRESULT OnGameAborted() override;
  HRESULT ShowSettings() override;

  // --- IGameEvents -------------------------------------------------------------------------
  HRESULT OnReadyCountdownStart(int, IPlayer* player) override;
  HRESULT OnReadyCountdownStop(int, IPlayer* player) override;
  HRESULT OnPlayPaused(int, IPlayer* player) override;
  HRESULT OnPlayResumed(int, IPlayer* player) override;

  // --- IBoardOwner -------------------------------------------------------------------------
  void SendLinkCmd(int cmd, const void* data, int len) override;
  void SendSiteCmd(int cmd, const void* data, int len) override;
  void ShowCounters(int total, int count, int kind) override;
  void OnTurnChanged(int, int, int) override {}
  void OnMoveMade() override;
  int IsSoundEnabled() override { return m_State.soundOn; }
  void OnBoardNotify(int, const void*) override {}

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnInitialUpdate() override;
  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  void OnTimer(UINT_PTR id);
  // Buttons.
  void OnStart();
  void OnDrawOffer();
  void OnResign();
  void OnReferee();
  void OnUndoRequest();
  void OnRules();
  void OnSaveRecord();
  void OnLoadRecord();
  void OnTogglePlayback();
  LRESULT OnPlaybackClosed(WPARAM, LPARAM);
  LRESULT OnPlaybackRefresh(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // Incoming game events (game_event_dispatch.cpp reads their payloads).
  void OnRemoteMove(const RemoteMove& move, uint32_t usedMs);
  void OnDrawOffered();
  void OnDrawAnswer(int agree, int seat);
  void OnResultWithName(const char* format, int seat);
  void OnRuleProposal(const RuleProposal& proposal);
  void OnRulesRefused();
  void OnRulesSet(const RuleProposal& proposal);
  void OnTimeLimits(const TimeLimits& limits);
  void OnUndoRequested();
  void OnUndoAnswer(int agree);
  void OnTimeoutCheck();
  void OnMoveLimitDraw(int which);
  void OnMate(int seat);
  void OnRulesOpen();
  void OnLimitReached(uint32_t which);
  void OnRulesLocked();
  void OnTableSettings(const TableSettings& settings);

  // Layout (view_layout.cpp).
  void InitLayout();
  void PlaceControls();
  void LoadPieceStrips();

  // Painting, faces, clocks and labels (view_paint.cpp, view_players.cpp).
  void PaintSeats(HDC dc);
  void LoadSharedPictures();
  void FillFace(CImage& face, int faceIndex);
  void ReloadPanels();
  void ShowScore(int own, int other);
  void RefreshCounterLabels();
  void RefreshLabel(int id);
  CLabel& Label(int id);
  void RedrawClocks(int gameBegun);
  void ShowRuleLabels();
  // One side's clocks into its panel, the panel drawn, the side's name label repainted.
  void DrawPanel(bool own);
  void ComposePanel(bool own);
  void ShowReadyCountdown(int ownReady, int seconds);
  void EnableGameButtons(int on);

  // Game flow (game_flow.cpp, game_clock.cpp).
  void StartReadyCountdown();
  void StopReadyCountdown();
  void OnReadyTick();
  void OnClockTick();
  void StartClock();
  void StopClock();
  bool ShowQuestionsNow() const;

  // The local player and what the host says about it (state -1 and seat 0 without one).
  IPlayer* Self() const { return m_Self; }
  int OwnState() const;
  int OwnSeat() const;
  bool OwnTurn();
  // The player on a seat, or null.
  IPlayer* SeatPlayer(int seat) const;
  // The name of the player on a seat, empty when the table has none there.
  std::string SeatName(int seat) const;
  // The record name of a game between the seats' players at the local time.
  std::string RecordName() const;
  void Attention();
  void EnableButton(int id, bool enable);
  void RequestPlace(int* x, int* y) const;
  void RulePlace(int* x, int* y) const;
  // The board's rebuild of a resumed game; false when it stopped on a move.
  bool ReplayComeback(const ComebackState& comeback);

  CGameView** m_OwnerSlot = nullptr;
  CGameLinkSender* m_LinkSender = nullptr;
  ULONG m_RefCount = 0;
  IGameSite* m_Site = nullptr;
  IPlayerTable* m_PlayerTable = nullptr;
  IPlayer* m_Self = nullptr;
  ViewGameState m_State;
  CDialogQuestions m_DefaultQuestions;
  IViewQuestions* m_Questions = &m_DefaultQuestions;
  HINSTANCE m_FaceModule = nullptr;  // "Res.dll"

  // The board, the panel and the controls of template 102.
  CBoardWnd m_Board;
  CPlaybackPanel m_Panel;
  std::array<CLabel, 10> m_Labels;
  std::array<CImageButton, 9> m_Buttons;
  ViewLayout m_Layout;
  BoardChoice m_BoardLook;
  HBITMAP m_RedStrip = nullptr;
  HBITMAP m_BlackStrip = nullptr;

  // Pictures.
  CImage m_OwnFace, m_OpponentFace;
  CImage m_OwnPanel, m_OpponentPanel;
  CImage m_Decorations[2];
  CImage m_Background;
  CDigitClock m_OwnGameClock, m_OwnStepClock, m_OpponentGameClock, m_OpponentStepClock;

};

}  // namespace tolvic

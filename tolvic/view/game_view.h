// CGameView: the table window of dravo-tolvic, a form view on template 102 that the creator
// makes as a child of the host's window. After the form view it carries the three interfaces
// the host and the board call, in this order: IGameClient, IGameEvents (whose first three
// slots are IGameClient's) and IBoardOwner, each mapping its calls back to the view. The
// reference count never destroys the view: its window owns it, and it deletes itself when the
// window is destroyed. The game events and their commands are in game_event_*.cpp.
#pragma once

#include <memory>
#include <string>

#include "hosts/tolvic/seam/comeback_state.h"
#include "hosts/tolvic/seam/game_client.h"
#include "hosts/tolvic/seam/host_objects.h"
#include "platform/ui/view.h"
#include "tolvic/board/board_owner.h"
#include "tolvic/view/view_board.h"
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
  // The questions of the events (null: the message-box stand-in).
  void SetQuestions(IViewQuestions* questions);
  IViewBoard& Board() { return *m_Board; }
  const ViewGameState& State() const { return m_State; }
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
  HRESULT OnGameStopped() override { return S_OK; }
  HRESULT OnGameStarted() override { return S_OK; }
  HRESULT GameOver(const void* result, int size) override;
  HRESULT ComebackGame(const void* state, int size) override;
  HRESULT ClientSlot15(int) override { return S_OK; }
  HRESULT PlayerChanged(int, int, IPlayer*) override { return S_OK; }
  HRESULT OnGameEvent(int type, const void* data, int length) override;
  HRESULT QueryExit() override { return S_OK; }
  HRESULT ClientSlot19() override { return E_NOTIMPL; }
  HRESULT OnGameAborted() override { return S_OK; }
  HRESULT ShowSettings() override { return S_OK; }

  // --- IGameEvents -------------------------------------------------------------------------
  HRESULT OnReadyCountdownStart(int, IPlayer*) override { return S_OK; }
  HRESULT OnReadyCountdownStop(int, IPlayer*) override { return S_OK; }
  HRESULT OnPlayPaused(int, IPlayer*) override { return S_OK; }
  HRESULT OnPlayResumed(int, IPlayer*) override { return S_OK; }

  // --- IBoardOwner -------------------------------------------------------------------------
  void SendLinkCmd(int cmd, const void* data, int len) override;
  void SendSiteCmd(int cmd, const void* data, int len) override;
  void ShowCounters(int, int, int) override {}
  void OnTurnChanged(int, int, int) override {}
  void OnMoveMade() override;
  int IsSoundEnabled() override { return m_State.soundOn; }
  void OnBoardNotify(int, const void*) override {}

 protected:
  void OnInitialUpdate() override;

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

  // The local player and what the host says about it (state -1 and seat 0 without one).
  IPlayer* Self() const { return m_Self; }
  int OwnState() const;
  int OwnSeat() const;
  bool OwnTurn();
  // The name of the player on a seat, empty when the table has none there.
  std::string SeatName(int seat) const;
  void Attention();
  void EnableButton(int id, bool enable);
  // The rule labels from the table's time rule (the clock faces are drawn with the layout).
  void RedrawClocks(int gameBegun);
  void RequestPlace(int* x, int* y) const;
  void RulePlace(int* x, int* y) const;
  void ReplayComeback(const ComebackState& comeback);

  CGameView** m_OwnerSlot = nullptr;
  CGameLinkSender* m_LinkSender = nullptr;
  ULONG m_RefCount = 0;
  IGameSite* m_Site = nullptr;
  IPlayerTable* m_PlayerTable = nullptr;
  IPlayer* m_Self = nullptr;
  ViewGameState m_State;
  std::unique_ptr<IViewBoard> m_Board;
  CMessageBoxQuestions m_DefaultQuestions;
  IViewQuestions* m_Questions = &m_DefaultQuestions;
  // Placed by the layout; the request and rule dialogs are placed from them.
  int m_DialogAnchor = 0;
  int m_OwnPanelY = 0;
  int m_OpponentPanelY = 0;

  DECLARE_MESSAGE_MAP()
};

}  // namespace tolvic

// The game events about results, time rules, limits and the table's settings.
#include "hosts/tolvic/seam/game_ids.h"
#include "platform/text/gbk.h"
#include "platform/ui/wnd.h"
#include "platform/win/message_box.h"
#include "tolvic/view/bounded_text.h"
#include "tolvic/view/game_view.h"
#include "tolvic/view/view_controls.h"

namespace tolvic {

// The format must hold exactly one %s, for the name. An empty seat gives an empty name.
void CGameView::OnResultWithName(const char* format, int seat) {
  SetResultText(FormatName(format, SeatName(seat)));
}

// Values other than 1 and 2 leave the earlier reason in place.
void CGameView::OnMoveLimitDraw(int which) {
  if (which == 1) SetResultText(GBK_TEXT("总步数达到上限,被强制判和棋!"));
  if (which == 2) SetResultText(GBK_TEXT("无吃子步数达到上限,被强制判和棋!"));
}

void CGameView::OnMate(int seat) {
  // OwnSeat gives 0 when there is no local player, so Self is tested first; otherwise a mate at
  // seat 0 would be told as the user's own. Someone who is not a player gets the seat's name.
  const bool self = Self() && seat == OwnSeat() && Self()->IsPlayer();
  SetResultText((self ? GBK_TEXT("你") : SeatName(seat)) + GBK_TEXT(" 被绝杀了!"));
}

void CGameView::OnRuleProposal(const RuleProposal& proposal) {
  if (!Self()) return;
  Attention();
  // A watcher has no say: the limits are taken over at once and no reply is sent.
  if (OwnState() == kStateWatching) {
    m_State.table.limits = proposal.limits;
    RedrawClocks(0);
    return;
  }
  int x = 0, y = 0;
  RulePlace(&x, &y);
  // Starts as the proposal, so the limits hold sound values even if the question leaves them
  // untouched.
  TimeLimits chosen = proposal.limits;
  if (m_Questions->AskRule(this, proposal, x, y, chosen) == 1) {
    m_State.table.limits = chosen;
    RedrawClocks(0);
    SendSiteCmd(kSiteRulesAccepted, nullptr, 0);
    return;
  }
  // Refusing the rule leaves the table, as the dialog's notice says.
  SendSiteCmd(kSiteRulesRefused, nullptr, 0);
  // Posted, not sent: the close is handled after this event handler has returned, not in the
  // middle of it.
  if (CWnd* main = AfxGetMainWnd()) ::PostMessageA(main->GetSafeHwnd(), WM_CLOSE, 0, 0);
}

void CGameView::OnRulesRefused() {
  if (Self() && OwnState() != kStateReady) EnableButton(kRulesButton, true);
}

void CGameView::OnRulesSet(const RuleProposal& proposal) {
  int x = 0, y = 0;
  RulePlace(&x, &y);
  TimeLimits chosen = proposal.limits;
  // An answer other than 1 keeps the current limits, and the site is told nothing either way.
  if (m_Questions->AskRule(this, proposal, x, y, chosen) == 1) m_State.table.limits = chosen;
}

void CGameView::OnTimeLimits(const TimeLimits& limits) {
  m_State.table.limits = limits;
  RedrawClocks(0);
  Invalidate(FALSE);
}

void CGameView::OnRulesOpen() {
  if (OwnState() == kStateSeated) EnableButton(kRulesButton, true);
}

void CGameView::OnLimitReached(uint32_t which) {
  const std::string& caption = GBK_TEXT("错误");
  if (which == 1) {
    MessageBoxA(m_hWnd, GBK_TEXT("对不起，你的求和次数已经达到上限，不允许再求和了。").c_str(),
                caption.c_str(), MB_OK | MB_ICONSTOP);
    // 3 marks the draw offers as spent. With undoCount at 2 the undo button comes back, but when
    // event 2 follows, the draw button stays off because drawCount is no longer below 3.
    m_State.drawCount = 3;
    if (m_State.undoCount < 3) EnableButton(kUndoButton, true);
  } else if (which == 2) {
    MessageBoxA(m_hWnd, GBK_TEXT("对不起，你的请求悔棋次数已经达到上限，不允许再请求了。").c_str(),
                caption.c_str(), MB_OK | MB_ICONSTOP);
    m_State.undoCount = 3;
    if (m_State.drawCount < 3) EnableButton(kDrawButton, true);
  }
  m_Board.SetInputLock(0);
}

void CGameView::OnRulesLocked() {
  // OnTableReset and OnGameStopped keep the rules button off while this is set, and QueryExit
  // skips its ten-ply question.
  m_State.rulesLocked = 1;
  EnableButton(kRulesButton, false);
}

void CGameView::OnTableSettings(const TableSettings& settings) {
  // Replaces the whole table, so limits accepted earlier through a rule event are overwritten too.
  m_State.table = settings;
  RedrawClocks(m_Board.Core().m_GameBegun);
}

}  // namespace tolvic

// The buttons that ask something of the opponent or the table: draw, resignation, undo, the
// referee's verdict and a time-rule proposal. Online each is refused silently or with a box
// in the wrong situation; in local practice the board answers at once.
#include <cstdio>

#include "hosts/tolvic/seam/game_ids.h"
#include "platform/text/gbk.h"
#include "platform/win/message_box.h"
#include "tolvic/view/game_view.h"
#include "tolvic/view/view_controls.h"

namespace tolvic {

namespace {

// Only fills the %d of the refusal texts. The gates below compare the counts with a literal 2, so
// a new limit has to be set in both places.
constexpr int kRequestsPerGame = 3;
constexpr size_t kDrawFromPlies = 10;
constexpr size_t kUndoFromPlies = 3;

void Refuse(HWND owner, const std::string& text) {
  MessageBoxA(owner, text.c_str(), GBK_TEXT("错误").c_str(), MB_OK | MB_ICONSTOP);
}

// `format` must hold exactly one %d. GBK trail bytes start at 0x40, so no Chinese character can
// bring in a stray '%'. Text over 127 bytes is cut.
std::string WithLimit(const std::string& format) {
  char text[128];
  std::snprintf(text, sizeof text, format.c_str(), kRequestsPerGame);
  return text;
}

}  // namespace

void CGameView::OnDrawOffer() {
  const bool online = m_State.online != 0;
  if (online && (!Self() || OwnState() != kStatePlaying)) return;
  if (online) {
    if (!OwnTurn()) return Refuse(m_hWnd, GBK_TEXT("轮到您走的时候才允许求和!"));
    if (m_Board.Core().m_History.size() < kDrawFromPlies)
      return Refuse(m_hWnd, GBK_TEXT("棋局刚开始,不允许求和!"));
    // The count rises when an offer is sent, whatever the answer: the third offer passes with a
    // count of 2 and leaves 3, which refuses the fourth.
    if (m_State.drawCount > 2)
      return Refuse(m_hWnd, WithLimit(GBK_TEXT("对不起,一局只有%d次求和机会\n")));
  }
  if (!ShowQuestionsNow()) return;
  int x = 0, y = 0;
  RequestPlace(&x, &y);
  if (m_Questions->AskRequest(this, GBK_TEXT("真的要求和吗？"), x, y) != 1) return;
  if (online) {
    ++m_State.drawCount;
    SendSiteCmd(kSiteDrawOffer, nullptr, 0);
    // Both buttons go off and the board is locked, so no second draw or undo request can start
    // from them while the offer stands; nothing in this handler turns them on again.
    EnableButton(kDrawButton, false);
    EnableButton(kUndoButton, false);
    m_Board.SetInputLock(1);
  } else {
    m_Board.FinishGame("");
    EnableGameButtons(0);
  }
}

void CGameView::OnResign() {
  const bool online = m_State.online != 0;
  if (online && (!Self() || OwnState() != kStatePlaying)) return;
  if (!ShowQuestionsNow()) return;
  int x = 0, y = 0;
  RequestPlace(&x, &y);
  if (m_Questions->AskRequest(this, GBK_TEXT("真的要认输吗？"), x, y) != 1) return;
  if (online) {
    SendSiteCmd(kSiteResign, nullptr, 0);
    SetResultText(GBK_TEXT("你投子认负了!"));
  } else {
    m_Board.FinishGame("");
    EnableGameButtons(0);
  }
}

void CGameView::OnUndoRequest() {
  const bool online = m_State.online != 0;
  if (online && (!Self() || OwnState() != kStatePlaying)) return;
  // Holds in local practice too and, unlike the draw's limit, shows no box: with two plies played
  // the request just ends here.
  if (m_Board.Core().m_History.size() < kUndoFromPlies) return;
  if (online) {
    if (!OwnTurn()) return Refuse(m_hWnd, GBK_TEXT("轮到您走的时候才允许悔棋!"));
    if (m_State.undoCount > 2)
      return Refuse(m_hWnd, WithLimit(GBK_TEXT("对不起,一局只有%d次悔棋机会\n")));
  }
  if (!ShowQuestionsNow()) return;
  int x = 0, y = 0;
  RequestPlace(&x, &y);
  if (m_Questions->AskRequest(this, GBK_TEXT("真的要求悔棋吗？"), x, y) != 1) return;
  if (online) {
    SendSiteCmd(kSiteUndoRequest, nullptr, 0);
    EnableButton(kDrawButton, false);
    EnableButton(kUndoButton, false);
    m_Board.SetInputLock(1);
  } else {
    m_Board.TakeBack();
  }
  // Raised in local practice as well, though only the online branch above tests it.
  ++m_State.undoCount;
}

void CGameView::OnReferee() {
  // Self() has to be checked here because the next line dereferences it.
  if (!m_State.online || !Self()) return;
  if ((Self()->GetRights(0) & kRightReferee) == 0 || OwnState() != kStateWatching) return;
  // 2 is a draw, the choice the dialog starts from; the answer travels as a single byte.
  int verdict = 2;
  if (m_Questions->AskVerdict(this, verdict) != 1) return;
  const uint8_t byte = static_cast<uint8_t>(verdict);
  SendSiteCmd(kSiteRefereeVerdict, &byte, 1);
}

void CGameView::OnRules() {
  int x = 0, y = 0;
  RulePlace(&x, &y);
  RuleProposal proposal{};
  if (m_Questions->ProposeRule(this, m_State.table.limits, x, y, proposal) != 1) return;
  EnableButton(kRulesButton, false);
  // The proposed limits enter the own table at once, before any reply, so the redraw at the end
  // comes after the change.
  m_State.table.limits = proposal.limits;
  const std::vector<uint8_t> bytes = WriteRuleProposal(proposal);
  SendSiteCmd(kSiteRuleProposal, bytes.data(), static_cast<int>(bytes.size()));
  RedrawClocks(0);
}

}  // namespace tolvic

/*
 * Answers the view's questions with modal dialogs, so a call returns only once its dialog has
 * closed. Each method builds its dialog on the stack, fills it, runs it, and copies the player's
 * choice out only after OK. A return of 0 therefore leaves the caller's output arguments
 * untouched.
 */
#include "tolvic/view/view_questions.h"

#include "tolvic/dialogs/referee_dlg.h"
#include "tolvic/dialogs/request_dlg.h"
#include "tolvic/dialogs/rule_dlg.h"

namespace tolvic {

int CDialogQuestions::AskRequest(CWnd* parent, const std::string& text, int x, int y) {
  CRequestDlg dialog(parent, text);
  dialog.SetPosition(x, y);
  // Any result other than 1 counts as a refusal.
  return dialog.DoModal() == 1 ? 1 : 0;
}

int CDialogQuestions::AskRule(CWnd* parent, const RuleProposal& proposal, int x, int y,
                              TimeLimits& chosen) {
  // The second argument is the mode: 0 answers a proposal, 1 in ProposeRule makes one.
  CRuleDlg dialog(parent, 0);
  dialog.SetTimes(proposal.limits.gameTime, proposal.limits.stepTime, proposal.limits.byoyomi);
  // Shown from the proposer's side.
  dialog.SetSides(proposal.proposerIsBlack ? 0 : 1, proposal.keepSides);
  dialog.SetPosition(x, y);
  if (dialog.DoModal() != 1) return 0;
  dialog.GetTimeLimits(chosen);
  return 1;
}

int CDialogQuestions::ProposeRule(CWnd* parent, const TimeLimits& current, int x, int y,
                                  RuleProposal& out) {
  CRuleDlg dialog(parent, 1);
  dialog.SetTimes(current.gameTime, current.stepTime, current.byoyomi);
  dialog.SetPosition(x, y);
  if (dialog.DoModal() != 1) return 0;
  dialog.GetTimeLimits(out.limits);
  dialog.GetSides(out.proposerIsBlack, out.keepSides);
  return 1;
}

int CDialogQuestions::AskVerdict(CWnd* parent, int& verdict) {
  CRefereeDlg dialog(parent);
  if (dialog.DoModal() != IDOK) return 0;
  verdict = dialog.GetVerdict();
  return 1;
}

}  // namespace tolvic

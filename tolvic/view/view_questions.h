// The questions the view puts to the player: the request question (a draw offer, an undo
// request, the own draw, undo and resignation), the time rule (a received proposal, or the
// own one), and a referee's verdict. The view asks through this seam; the table's dialogs
// answer it, and unit tests may script it.
#pragma once

#include <string>

#include "hosts/tolvic/seam/game_records.h"

class CWnd;

namespace tolvic {

class IViewQuestions {
 public:
  virtual ~IViewQuestions() = default;
  // The request dialog with `text` at (x, y): 1 agree, 0 refuse (also when it runs out of
  // time).
  virtual int AskRequest(CWnd* parent, const std::string& text, int x, int y) = 0;
  // The rule dialog in answer mode, filled with a received proposal: 1 for OK with the
  // dialog's time rule in `chosen`, 0 for cancel or the end of its countdown.
  virtual int AskRule(CWnd* parent, const RuleProposal& proposal, int x, int y,
                      TimeLimits& chosen) = 0;
  // The rule dialog in proposer mode, filled with the current times: 1 for OK with the
  // proposal in `out`, 0 for cancel.
  virtual int ProposeRule(CWnd* parent, const TimeLimits& current, int x, int y,
                          RuleProposal& out) = 0;
  // The referee dialog: 1 for OK with the verdict (0 red wins, 1 black wins, 2 draw).
  virtual int AskVerdict(CWnd* parent, int& verdict) = 0;
};

// The table's dialogs: CRequestDlg, CRuleDlg and CRefereeDlg.
class CDialogQuestions final : public IViewQuestions {
 public:
  int AskRequest(CWnd* parent, const std::string& text, int x, int y) override;
  int AskRule(CWnd* parent, const RuleProposal& proposal, int x, int y,
              TimeLimits& chosen) override;
  int ProposeRule(CWnd* parent, const TimeLimits& current, int x, int y,
                  RuleProposal& out) override;
  int AskVerdict(CWnd* parent, int& verdict) override;
};

}  // namespace tolvic

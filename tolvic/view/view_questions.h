// The questions the game events put to the player: the request question (a draw offer, an
// undo request) and the time-rule proposal. The view asks through this seam; tests script
// it, and the dialogs of the table answer it once they are built. The stand-in answers
// through message boxes (Yes/No), so a host's scripted boxes answer it too.
#pragma once

#include <string>

#include "hosts/tolvic/seam/game_records.h"

class CWnd;

namespace tolvic {

class IViewQuestions {
 public:
  virtual ~IViewQuestions() = default;
  // The request dialog with `text` at (x, y) of the screen: 1 agree, 0 refuse (also when it
  // runs out of time).
  virtual int AskRequest(CWnd* parent, const std::string& text, int x, int y) = 0;
  // The rule dialog in answer mode, filled with a received proposal: 1 for OK with the
  // dialog's time rule in `chosen`, 0 for cancel or the end of its countdown.
  virtual int AskRule(CWnd* parent, const RuleProposal& proposal, int x, int y,
                      TimeLimits& chosen) = 0;
};

// The stand-in: a Yes/No message box with the question (caption "请求"), and for a rule the
// dialog's warning "如果不同意这个时间规则的话则自动退出本桌！" (caption "规则设定"); Yes agrees
// and keeps the proposed time rule.
class CMessageBoxQuestions final : public IViewQuestions {
 public:
  int AskRequest(CWnd* parent, const std::string& text, int x, int y) override;
  int AskRule(CWnd* parent, const RuleProposal& proposal, int x, int y,
              TimeLimits& chosen) override;
};

}  // namespace tolvic

#include "tolvic/view/view_questions.h"

#include "platform/text/gbk.h"
#include "platform/ui/wnd.h"
#include "platform/win/message_box.h"

namespace tolvic {

int CMessageBoxQuestions::AskRequest(CWnd* parent, const std::string& text, int, int) {
  HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
  return MessageBoxA(owner, text.c_str(), GBK_TEXT("请求").c_str(), MB_YESNO) == IDYES ? 1 : 0;
}

int CMessageBoxQuestions::AskRule(CWnd* parent, const RuleProposal& proposal, int, int,
                                  TimeLimits& chosen) {
  HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
  const int answer =
      MessageBoxA(owner, GBK_TEXT("如果不同意这个时间规则的话则自动退出本桌！").c_str(),
                  GBK_TEXT("规则设定").c_str(), MB_YESNO);
  if (answer != IDYES) return 0;
  chosen = proposal.limits;
  return 1;
}

}  // namespace tolvic

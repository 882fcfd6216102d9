// The draw and undo exchanges of the game module: the opponent's request is asked in the
// window host's box (agreeing sends the exchange's sub id + 2, anything else + 1), a refusal
// of our own request is shown as a notice.
#include "hallclient/Common/Dravo_GameModule/dravo_game_module.h"
#include "platform/text/gbk.h"

int DrawRequestMsg_Client::Ask(const std::string& question) {
  if (!m_pModule) return 0;
  const RequestBox& box = m_pModule->GetRequestBox();
  // Without a box to ask in (no window yet) the request is refused.
  const int answer = box ? box(question, true) : 0;
  const bool agree = answer == m_pModule->GetFlavour().agreeAnswer;
  SendMsg_EmptyMsg(nullptr, static_cast<uint8_t>(m_SubId + (agree ? 2 : 1)));
  return 0;
}

void DrawRequestMsg_Client::Inform(const std::string& notice) {
  if (!m_pModule) return;
  const RequestBox& box = m_pModule->GetRequestBox();
  if (box) box(notice, false);
}

int DrawRequestMsg_Client::OnRequest() {
  return Ask(m_pModule && m_pModule->GetFlavour().IsHall()
                 ? GBK_TEXT("用户请求求和，您同意吗？")
                 : GBK_TEXT("用户请求求和，您同意吗？如果同意，请点“确定”按钮。"));
}

int DrawRequestMsg_Client::OnRefused() {
  Inform(GBK_TEXT("用户不同意求和。"));
  return 0;
}

int UndoRequestMsg_Client::OnRequest() {
  return Ask(m_pModule && m_pModule->GetFlavour().IsHall()
                 ? GBK_TEXT("用户请求悔棋，您同意吗？")
                 : GBK_TEXT("用户请求悔棋，您同意吗？如果同意，请点“确定”按钮。"));
}

int UndoRequestMsg_Client::OnRefused() {
  Inform(GBK_TEXT("用户不同意悔棋。"));
  return 0;
}

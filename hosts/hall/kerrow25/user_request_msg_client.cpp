/*
 * Sorts incoming messages into the steps of a request exchange and passes each to the owner's
 * window as a code and an lParam, where OnClientMsg picks the hook to run. Outgoing steps leave
 * through the owner as bare headers. With no owner set, nothing is raised or sent.
 */
#include "hosts/hall/kerrow25/user_request_msg_client.h"

#include "hosts/hall/kerrow25/gsc_game_module.h"
#include "hosts/hall/kerrow25/v_net_msg_head.h"

namespace Sendra2 {

HRESULT UserRequestMsg_Client::HandleMessage(const uint8_t* data, uint32_t length, void* peer,
                                             uintptr_t context, uintptr_t extra) {
  (void)peer;
  (void)context;
  (void)extra;
  VNetMsgHead head;
  if (!VNetMsgHead::Read(data, length, head) || head.mainType != m_MainType ||
      head.size != length) {
    return kNotRequestMessage;
  }
  LPARAM what = 0;
  // With m_SubId 10, ids 10, 11 and 12 match. The sums are ints, so they do not wrap at 255.
  if (head.subId == m_SubId) {
    what = kRequestArrived;
  } else if (head.subId == m_SubId + 1) {
    what = kRefusalArrived;
  } else if (head.subId == m_SubId + 2) {
    what = kAgreementArrived;
  } else {
    return kNotRequestMessage;
  }
  if (m_pOwner) m_pOwner->NotifyWindow(m_WindowCode, what);
  return 0;
}

HRESULT UserRequestMsg_Client::SendMsg_EmptyMsg(void* peer, uint8_t subId) {
  if (!m_pOwner) return kNotRequestMessage;
  VNetMsgHead head;
  head.SetHead(VNetMsgHead::kSize, m_MainType, subId, false, false, true);
  uint8_t bytes[VNetMsgHead::kSize];
  head.Write(bytes);
  return m_pOwner->SendMsg(peer, bytes, sizeof bytes);
}

LRESULT UserRequestMsg_Client::OnClientMsg(uint32_t code, LPARAM lParam) {
  if (code != m_WindowCode) return 0;
  if (lParam == kRequestArrived) {
    // A request that CanRequest turns down is dropped, yet the code still counts as handled and
    // returns 1.
    if (CanRequest()) OnRequest();
  } else if (lParam == kRefusalArrived) {
    OnRefused();
  }
  return 1;
}

}  // namespace Sendra2

// Sendra2::UserRequestMsg_Client: the host's machinery of one request exchange between the two
// players (a draw offer, an undo request). Its sub id carries the request, sub id + 1 the
// refusal and sub id + 2 the agreement; all three are header-only messages.
//
// On the network thread `HandleMessage` takes the three sub ids and raises the handler's window
// code through the owner (lParam kRequestArrived, kRefusalArrived or kAgreementArrived); on the
// GUI thread the window passes every code to `OnClientMsg`, which runs `OnRequest` or
// `OnRefused` for its own code.
#pragma once

#include <cstdint>

#include "hosts/hall/kerrow25/sendra2_types.h"

namespace Sendra2 {

class GSC_GameModule;

class UserRequestMsg_Client {
 public:
  static constexpr LPARAM kRequestArrived = 1;
  static constexpr LPARAM kRefusalArrived = 2;
  static constexpr LPARAM kAgreementArrived = 3;

  UserRequestMsg_Client() = default;
  virtual ~UserRequestMsg_Client() = default;

  virtual bool CanRequest() { return true; }
  virtual int OnRequest() { return 0; }
  virtual int OnRefused() { return 0; }
  virtual int OnSpare() { return 0; }

  // 0 when the message belongs to this exchange, kNotRequestMessage otherwise.
  HRESULT HandleMessage(const uint8_t* data, uint32_t length, void* peer, uintptr_t context,
                        uintptr_t extra);
  // Sends the header-only message `subId` through the owner.
  HRESULT SendMsg_EmptyMsg(void* peer, uint8_t subId);
  // 1 when `code` is this handler's window code (and the matching operation ran), else 0.
  LRESULT OnClientMsg(uint32_t code, LPARAM lParam);

  // Filled by the owner at its construction.
  uint8_t m_MainType = 0;
  uint8_t m_SubId = 0;
  uint32_t m_WindowCode = 0;
  GSC_GameModule* m_pOwner = nullptr;
  uint8_t m_Flag = 0;
};

}  // namespace Sendra2

/*
 * Turns each client request into one SendGameLogic call. Requests with a body build it in a local
 * CGameMsgBuffer, which is gone once the function returns; the others go through SendEmpty as null
 * data of length 0. Null services end a call before anything is built.
 */
#include "kv2/client/game_msg_senders.h"

#include "kv2/client/game_messages.h"
#include "kv2/client/game_services.h"

namespace {

// Callers must already have ruled out null services, since this helper, unlike SendEmpty, does not
// test for it.
void Send(IGameServices* services, uint32_t subType, const CGameMsgBuffer& buffer) {
  services->SendGameLogic(subType, buffer.Data(), buffer.Size());
}

void SendEmpty(IGameServices* services, uint32_t subType) {
  if (!services) return;
  services->SendGameLogic(subType, nullptr, 0);
}

}  // namespace

void SendGameType(IGameServices* services, int32_t gameType) {
  if (!services) return;
  CGameMsgBuffer buffer;
  WriteMsgGameType(buffer, gameType);
  Send(services, MSG_SET_GAME_TYPE, buffer);
}

void SendRepentRequest(IGameServices* services) { SendEmpty(services, MSG_REPENT_REQUEST); }

void SendRepentAnswer(IGameServices* services, bool agree) {
  if (!services) return;
  CGameMsgBuffer buffer;
  WriteAgreeAndCount(buffer, agree, 0);
  Send(services, MSG_REPENT_ANSWER, buffer);
}

void SendDrawRequest(IGameServices* services) { SendEmpty(services, MSG_DRAW_REQUEST); }

void SendDrawAnswer(IGameServices* services, bool agree) {
  if (!services) return;
  CGameMsgBuffer buffer;
  const uint8_t byte = agree ? 1 : 0;
  buffer.Write(&byte, 1);
  Send(services, MSG_DRAW_ANSWER, buffer);
}

void SendResign(IGameServices* services) { SendEmpty(services, MSG_RESIGN); }

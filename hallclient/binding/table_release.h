// What both builds' creators share: the host's settings of a new server client, and the
// release of a table the host left made when the creator goes (window, module, client, in
// that order, so no window outlives its module).
#pragma once

#include "hallclient/binding/xiangqi_server_client.h"
#include "platform/diag/diag.h"

namespace hallclient {

// The first, second and fourth of the client's four settings 2, the flag after them 1.
inline void SetHostSettings(Sendra2::GameServerClient& client) {
  client.m_Config[0] = 2;
  client.m_Config[1] = 2;
  client.m_Config[3] = 2;
  client.m_ConfigFlag = 1;
}

// `creator` has the host's slots m_pWndGame and m_pGameServerClient and the plug-in's
// releases; call from the creator's destructor.
template <typename Creator>
void ReleaseTableLeftMade(Creator& creator) {
  if (creator.m_pWndGame || creator.m_pGameServerClient) {
    DRAVO_WARN("host", "XiangqiGameCreator: released with its table still made; released in order");
  }
  creator.Creator::ReleaseWndGame();
  if (auto* client = dynamic_cast<XiangqiServerClient*>(creator.m_pGameServerClient)) {
    client->ReleaseGameModule();
  }
  creator.Creator::ReleaseGameServerClient();
}

}  // namespace hallclient

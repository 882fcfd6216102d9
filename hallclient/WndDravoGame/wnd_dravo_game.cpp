#include "hallclient/WndDravoGame/wnd_dravo_game.h"

#include "hallclient/binding/xiangqi_server_client.h"

#if DRAVO_PELLUM
CWndDravoGame::CWndDravoGame(dravo_host::Creator* creator, VGraph* graph)
    : dravo_host::WndBase(Orvane2::GetAppCore().m_hInstance, graph, creator)
#else
CWndDravoGame::CWndDravoGame(dravo_host::Creator* creator) : dravo_host::WndBase(creator)
#endif
{
  m_pLink = FindServerClient(creator);
  m_pGameModule = FindModule(creator);
  if (m_pLink) m_pLink->LinkWindow();
}

CWndDravoGame::~CWndDravoGame() {
  if (m_pLink) m_pLink->UnlinkWindow();
}

hallclient::XiangqiServerClient* CWndDravoGame::FindServerClient(dravo_host::Creator* creator) {
  if (!creator) return nullptr;
  return dynamic_cast<hallclient::XiangqiServerClient*>(creator->m_pGameServerClient);
}

Dravo_GameModule* CWndDravoGame::FindModule(dravo_host::Creator* creator) {
  hallclient::XiangqiServerClient* client = FindServerClient(creator);
  return client ? client->GetDravoModule() : nullptr;
}

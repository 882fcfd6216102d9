/*
 * Connects a table's network thread to its game module: Deliver queues a message, and the worker
 * passes it to HandleMessage, which forwards it to the module in the slot.
 */
#include "hosts/hall/kerrow25/game_server_client.h"

namespace Sendra2 {

namespace {
std::atomic<int> g_Live{0};
}  // namespace

int GameServerClient::Live() { return g_Live.load(); }

GameServerClient::GameServerClient(HWND notifyWnd, UINT notifyMsg, BaseUserData& user)
    : m_hNotifyWnd(notifyWnd), m_NotifyMsg(notifyMsg), m_User(user) {
  ++g_Live;
}

GameServerClient::~GameServerClient() {
  // The worker's callbacks use this object, so it stops before the members go.
  m_Worker.Stop();
  --g_Live;
}

HRESULT GameServerClient::HandleMessage(const uint8_t* data, uint32_t length, void* peer,
                                        uintptr_t context, uintptr_t extra) {
  // With an empty slot the message is reported as not handled.
  if (!m_pGameModule) return kNotRequestMessage;
  return m_pGameModule->HandleMessage(data, length, peer, context, extra);
}

bool GameServerClient::StartNetwork() {
  return m_Worker.Start(
      [this](const std::vector<uint8_t>& message) {
        HandleMessage(message.data(), static_cast<uint32_t>(message.size()), nullptr, 0, 0);
        // Counted after handling, whatever the result.
        ++m_NetworkHandled;
      },
      [this] { MsgThreadBegin(); }, [this] { MsgThreadEnd(); });
}

bool GameServerClient::Deliver(std::vector<uint8_t> message) {
  return m_Worker.Post(std::move(message));
}

}  // namespace Sendra2

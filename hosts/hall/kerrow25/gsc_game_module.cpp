#include "hosts/hall/kerrow25/gsc_game_module.h"

#include "hosts/hall/kerrow25/v_ret.h"

namespace Sendra2 {

GSC_GameModule::GSC_GameModule(HWND notifyWnd, UINT notifyMsg, VNet2::TCPClient_Socks5* socket,
                               GSC_UserDataManage* users, GameServerInfo* serverInfo)
    : m_pSocket(socket),
      m_pUsers(users),
      m_pServerInfo(serverInfo),
      m_hNotifyWnd(notifyWnd),
      m_NotifyMsg(notifyMsg) {}

GSC_GameModule::~GSC_GameModule() = default;

HRESULT GSC_GameModule::HandleMessage(const uint8_t* data, uint32_t length, void* peer,
                                      uintptr_t context, uintptr_t extra) {
  (void)peer;
  (void)context;
  (void)extra;
  ForeignHandler handler;
  {
    std::lock_guard<std::mutex> lock(m_HookLock);
    handler = m_Foreign;
  }
  return handler ? handler(data, length) : kNotRequestMessage;
}

void GSC_GameModule::NotifyWindow(uint32_t code, LPARAM lParam) {
  (void)code;
  (void)lParam;
}

HRESULT GSC_GameModule::SendMsg(void* peer, const uint8_t* data, uint32_t size) {
  (void)peer;
  SendSink sink;
  {
    std::lock_guard<std::mutex> lock(m_HookLock);
    sink = m_SendSink;
  }
  if (sink) sink(data, size);
  return 0;
}

HRESULT GSC_GameModule::Error(uintptr_t context, HRESULT code, const std::string& text) {
  kerrow25::Emit({kerrow25::ReportChannel::HostError, code, text, context});
  return code;
}

void GSC_GameModule::SetSendSink(SendSink sink) {
  std::lock_guard<std::mutex> lock(m_HookLock);
  m_SendSink = std::move(sink);
}

void GSC_GameModule::SetForeignHandler(ForeignHandler handler) {
  std::lock_guard<std::mutex> lock(m_HookLock);
  m_Foreign = std::move(handler);
}

}  // namespace Sendra2

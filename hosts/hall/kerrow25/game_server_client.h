// Sendra2::GameServerClient: the host's connection to the game server of one table. The
// plug-in derives its server client from it and builds the table's game module on request;
// the host keeps the module in its slot and hands it every message of the table on the
// network thread (VNet2::MsgWorker), or, in a deterministic run, on the caller's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "hosts/hall/kerrow25/gsc_game_module.h"
#include "hosts/hall/kerrow25/msg_worker.h"

namespace Sendra2 {

class GameServerClient {
 public:
  GameServerClient(HWND notifyWnd, UINT notifyMsg, BaseUserData& user);
  virtual ~GameServerClient();
  GameServerClient(const GameServerClient&) = delete;
  GameServerClient& operator=(const GameServerClient&) = delete;

  // Hands a message of the table to the game module in the slot (none: kNotRequestMessage).
  virtual HRESULT HandleMessage(const uint8_t* data, uint32_t length, void* peer, uintptr_t context,
                                uintptr_t extra);
  virtual void PeerCut() {}
  virtual void PeerConnect() {}
  // First and last thing the network thread does.
  virtual void MsgThreadBegin() {}
  virtual void MsgThreadEnd() {}
  virtual GSC_GameModule* CreateGameModule(HWND notifyWnd, UINT notifyMsg,
                                           VNet2::TCPClient_Socks5* socket,
                                           GSC_UserDataManage* users,
                                           GameServerInfo* serverInfo) = 0;
  virtual void ReleaseGameModule() = 0;
  // Pellum3's further operations of the connection (the host's own; not used by the plug-ins).
  virtual BOOL Init() { return TRUE; }
  virtual void Release() {}
  virtual void Wait_Release() {}
  virtual void Refurbish() {}
  virtual void AutoSitDown() {}
  virtual void RecvServerInfo() {}
  virtual void SysMsg(const char* gbkText) { (void)gbkText; }
  virtual void SetWinOdds(int odds) { (void)odds; }

  HWND GetNotifyWnd() const { return m_hNotifyWnd; }
  UINT GetNotifyMsg() const { return m_NotifyMsg; }
  BaseUserData& GetUser() const { return m_User; }

  // The host's network core: starts the network thread, queues a whole message for it,
  // waits until it has nothing left, and stops it (what is queued is handled first).
  bool StartNetwork();
  bool Deliver(std::vector<uint8_t> message);
  void WaitNetworkIdle() { m_Worker.WaitIdle(); }
  void StopNetwork() { m_Worker.Stop(); }
  bool NetworkRunning() const { return m_Worker.IsRunning(); }
  bool OnNetworkThread() const { return m_Worker.OnWorkerThread(); }
  bool NetworkBusy() const { return m_Worker.Busy(); }
  // Messages the network thread has handed on so far.
  size_t NetworkHandled() const { return m_NetworkHandled.load(); }

  // Server clients alive in the process (tests: what a plug-in made is deleted once).
  static int Live();

  GSC_GameModule* m_pGameModule = nullptr;  // the host's slot for the created module
  uint32_t m_Config[4] = {};                // the host's connection settings
  uint8_t m_ConfigFlag = 0;

 private:
  HWND m_hNotifyWnd;
  UINT m_NotifyMsg;
  BaseUserData& m_User;
  std::atomic<size_t> m_NetworkHandled{0};
  VNet2::MsgWorker m_Worker;
};

}  // namespace Sendra2

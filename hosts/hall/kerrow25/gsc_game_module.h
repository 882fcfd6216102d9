// Sendra2::GSC_GameModule: the host's base of a game's protocol module. The host's network
// core hands it every message for the table on its network thread; the base keeps the window
// to notify, the own seat, whether the local user only watches and whether a game is played,
// and sends messages to the game server.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "hosts/hall/kerrow25/game_user_data.h"
#include "hosts/hall/kerrow25/sendra2_types.h"

namespace Sendra2 {

class GSC_GameModule {
 public:
  using SendSink = std::function<void(const uint8_t* data, uint32_t size)>;
  using ForeignHandler = std::function<HRESULT(const uint8_t* data, uint32_t size)>;

  GSC_GameModule(HWND notifyWnd, UINT notifyMsg, VNet2::TCPClient_Socks5* socket,
                 GSC_UserDataManage* users, GameServerInfo* serverInfo);
  virtual ~GSC_GameModule();
  GSC_GameModule(const GSC_GameModule&) = delete;
  GSC_GameModule& operator=(const GSC_GameModule&) = delete;

  // One complete message as delivered (`length` bytes). The base takes the host's own
  // messages (host_messages.h): users entering, leaving, getting ready and talking, the room
  // record, money, the own seat, and the host codes, which it raises to the window through
  // NotifyWindow. A bad host message is refused with a line naming it (E_FAIL); a message it
  // does not know yields kNotRequestMessage.
  virtual HRESULT HandleMessage(const uint8_t* data, uint32_t length, void* peer, uintptr_t context,
                                uintptr_t extra);
  // The host's own machinery (the request handlers) raises a window code through this.
  virtual void NotifyWindow(uint32_t code, LPARAM lParam);

  // Game modules alive in the process (tests).
  static int Live();

  bool IsWatcher() const { return m_Watcher.load(); }
  bool IsPlaying() const { return m_Playing.load(); }
  virtual void GameBegin() { m_Playing.store(true); }
  void GameEnd() { m_Playing.store(false); }
  uint8_t GetMySeat() const { return m_MySeat.load(); }

  // Tells the server the own user is ready to play.
  HRESULT IAmReady();
  // The room's record as the host knows it now (a copy kept for the caller's thread).
  GameServerInfo* GetGameServerInfoLP();
  bool IsMoneyGame();
  // The money's name in the room (GBK; "游戏币" unless the room names it).
  virtual std::string GetMoneyName();
  // The text of a seat's item state (GBK; empty for none).
  virtual std::string GetUsedPropsStr(VState props);
  // The users at the table (null when the host gave none).
  GSC_UserDataManage* GetUsers() const { return m_pUsers; }

  // Sends `size` bytes to the game server unchanged (`peer` none: the table's server).
  HRESULT SendMsg(void* peer, const uint8_t* data, uint32_t size);
  // Reports a protocol error for the message that came with `context`; returns `code`.
  HRESULT Error(uintptr_t context, HRESULT code, const std::string& text);

  HWND GetNotifyWnd() const { return m_hNotifyWnd.load(); }
  UINT GetNotifyMsg() const { return m_NotifyMsg; }
  // The window is going away: nothing more is sent to it.
  void ClearNotifyWnd() { m_hNotifyWnd.store(nullptr); }

  // Host side (the simulator and tests).
  void SetSendSink(SendSink sink);
  void SetForeignHandler(ForeignHandler handler);
  void SetMySeat(uint8_t seat) { m_MySeat.store(seat); }
  void SetWatcher(bool watcher) { m_Watcher.store(watcher); }

 protected:
  VNet2::TCPClient_Socks5* m_pSocket;
  GSC_UserDataManage* m_pUsers;
  GameServerInfo* m_pServerInfo;

 private:
  std::atomic<HWND> m_hNotifyWnd;
  UINT m_NotifyMsg;
  std::atomic<uint8_t> m_MySeat{1};
  std::atomic<bool> m_Watcher{false};
  std::atomic<bool> m_Playing{false};
  HRESULT HandleHostMessage(const uint8_t* data, uint32_t length);

  std::mutex m_HookLock;
  std::mutex m_RoomLock;
  GameServerInfo m_RoomView;
  SendSink m_SendSink;
  ForeignHandler m_Foreign;
};

}  // namespace Sendra2

// CMyPlayer: the adapter's network player. The host's network thread calls ProcessPacket for
// every hall packet: it decides whether the host handles it, hands game packets to the game
// window with a blocking SendMessage (the handler copies what it keeps), filters chat by the
// skin's APPCLIENT_NO_CHAT, keeps the in-game flag, derives seat-change notices (302) for the
// window, keeps a per-user property cache and answers a table user list naming the own user
// with a ptGameEnterReq. It frees every buffer it is given.
//
// The game window publishes its HWND here when its window exists and clears it in WM_DESTROY;
// the network thread sends only to a published window that passes IsWindow. The property cache
// sits behind the host's record lock; readers get copies.
#pragma once

#include <atomic>
#include <map>
#include <string>

#include "hosts/kerrowv2/player.h"
#include "platform/win/win_types.h"

class CMyPlayer : public CPlayer {
 public:
  CMyPlayer();
  ~CMyPlayer() override;

  void ProcessPacket(uint32_t type, CSerBuffer& buffer) override;

  bool IsHoldingGameLogic() const { return m_Holding.load(); }
  void SetHoldingGameLogic(bool holding) { m_Holding.store(holding); }

  HallUserRecord GetUser(int userId) { return GetUserRecord(userId); }
  HallUserRecord GetSelf() { return GetUserRecord(GetOwnUserId()); }
  std::map<std::string, int32_t> GetUserCache(int userId);

  bool SendGameEnterReq(uint32_t table);

  void PublishGameWindow(HWND window) { m_GameWindow.store(window); }
  HWND PublishedGameWindow() const { return m_GameWindow.load(); }

 private:
  // The published window when it is a window, else null.
  HWND GameWindow() const;
  void HandlePacket(uint32_t type, CSerBuffer& buffer);
  void SendSeatNotice(uint32_t type, CSerBuffer& buffer);
  void CallHost(uint32_t type, CSerBuffer& buffer);
  bool ChatBlocked();
  void OnChatMessage(const ptChatMessageAck& record);
  void OnPrivateChatMessage(const ptPrivateChatMessageAck& record);
  void OnRoomChatMessage(const ptRoomChatMessageAck& record);
  void OnUserInfo(int userId, const std::string& name, int32_t value);
  void OnUserList(int userId, bool replaceAll, const std::map<std::string, int32_t>& list);

  std::atomic<bool> m_Holding{false};
  std::atomic<HWND> m_GameWindow{nullptr};
  CSerBuffer m_Notice;  // the last seat notice; network thread only
  std::map<int, std::map<std::string, int32_t>> m_Cache;  // under LockRecords()
};

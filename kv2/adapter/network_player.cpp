/*
 * Routes each incoming hall packet to the host's player, the game window and a cache of user
 * properties. ProcessPacket takes over the buffer, HandlePacket picks the receivers and their
 * order, and five seat-related types then lead to a notice to the window. All receivers share one
 * buffer and its position, so it is rewound before each new read. Window messages are sent, not
 * posted: the call returns after the window has handled them, so pointers to the buffer or to
 * local records stay valid throughout. Cache access takes the record lock.
 */
#include "kv2/adapter/network_player.h"

#include <memory>

#include "hosts/kerrowv2/client_skin.h"
#include "hosts/kerrowv2/log.h"
#include "hosts/kerrowv2/room_manager.h"
#include "kv2/adapter/hall_packets.h"
#include "kv2/adapter/hall_senders.h"
#include "kv2/adapter/window_messages.h"
#include "platform/text/gbk.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

CMyPlayer::CMyPlayer() { ResetGameFlags(); }

CMyPlayer::~CMyPlayer() {
  Disconnect();  // the network thread must not run into a half-destroyed player
  auto lock = LockRecords();
  m_Cache.clear();
}

// A stored handle can outlive its window, so it counts only while IsWindow confirms it; callers
// treat null as no game window.
HWND CMyPlayer::GameWindow() const {
  HWND window = m_GameWindow.load();
  return window != nullptr && IsWindow(window) ? window : nullptr;
}

// Returns a copy made under the lock, so the caller can read it without locking. An unknown user
// gives an empty map and, thanks to find, no new cache entry.
std::map<std::string, int32_t> CMyPlayer::GetUserCache(int userId) {
  auto lock = LockRecords();
  auto it = m_Cache.find(userId);
  return it != m_Cache.end() ? it->second : std::map<std::string, int32_t>{};
}

// The leading colons select the free function; without them the name would mean this member.
bool CMyPlayer::SendGameEnterReq(uint32_t table) { return ::SendGameEnterReq(this, table); }

void CMyPlayer::CallHost(uint32_t type, CSerBuffer& buffer) {
  // A handler may have moved the position, and the host needs the packet from its header on.
  buffer.SetPos(0);
  CPlayer::ProcessPacket(type, buffer);
}

void CMyPlayer::ProcessPacket(uint32_t type, CSerBuffer& buffer) {
  std::unique_ptr<CSerBuffer> owned(&buffer);  // freed whatever happens
  try {
    // Runs before the seat notice on purpose: the five types below reach the host through the
    // default branch, and the notice then looks up users in the host's records. An exception here
    // skips the notice as well.
    HandlePacket(type, buffer);
    switch (type) {
      case HP_SEAT_USER_NOT:
      case HP_USER_TABLE_NOT:
      case HP_USER_TABLE_INFO_NOT:
      case HP_TABLE_SEAT_NOT:
      case HP_USER_STATE_NOT:
        SendSeatNotice(type, buffer);
        break;
      default:
        break;
    }
  } catch (...) {
    glog.log("CMyPlayer::ProcessPacket", GBK_TEXT("处理用户[%d]网络命令[%d]时异常").c_str(),
             GetOwnUserId(), type);
  }
}

void CMyPlayer::HandlePacket(uint32_t type, CSerBuffer& buffer) {
  switch (type) {
    case HP_CHAT_MESSAGE_ACK: {
      ptChatMessageAck record;
      buffer >> record;
      OnChatMessage(record);
      return;
    }
    case HP_ROOM_CHAT_MESSAGE_ACK: {
      ptRoomChatMessageAck record;
      buffer >> record;
      OnRoomChatMessage(record);
      return;
    }
    case HP_PRIVATE_CHAT_MESSAGE_ACK: {
      ptPrivateChatMessageAck record;
      buffer >> record;
      OnPrivateChatMessage(record);
      return;
    }
    case HP_TABLE_FLAG_NOT: {
      // The host goes first, so its records are up to date when the window hears of the change.
      CallHost(type, buffer);
      buffer.SetPos(0);
      ptTableFlagNot record;
      buffer >> record;
      HWND window = GameWindow();
      if (record.table == GetOwnTable() && window != nullptr)
        SendMessageA(window, WM_GAME_TABLE_FLAG, type, reinterpret_cast<LPARAM>(&buffer));
      return;
    }
    case HP_USER_GAME_STATE_NOT: {
      // Read before the host sees the packet, so the decision rests on the state the user had
      // until now.
      const int state = GetSelf().state;
      if (GameWindow() != nullptr && (state == USER_STATE_PLAYING || state == USER_STATE_OFFLINE))
        SetGameFlag(GAME_FLAG_IN_GAME, true);
      CallHost(type, buffer);
      return;
    }
    case HP_GAME_LEAVE_NOT:
    case HP_GAME_LEAVE_NOT_2: {
      // Cleared before the window is told, so its handler already finds the game flag off.
      SetGameFlag(GAME_FLAG_IN_GAME, false);
      if (HWND window = GameWindow())
        SendMessageA(window, WM_GAME_LEAVE_FREE, type, reinterpret_cast<LPARAM>(&buffer));
      CallHost(type, buffer);
      return;
    }
    case HP_GAME_READY_NOT:
    case GAME_PACKAGE_START:
    case GAME_PACKAGE_STOP:
    case GAME_PACKAGE_SCENE:
    case GAME_PACKAGE_LOGIC:
    case GAME_PACKAGE_SYS_MESSAGE:
    case GAME_PACKAGE_CONTINUE_GAME:
    case HP_GAME_SEAT_CONTINUE_NOT:
      if (HWND window = GameWindow())
        SendMessageA(window, WM_GAME_PACKET, type, reinterpret_cast<LPARAM>(&buffer));
      return;  // without a window the packet is dropped
    case HP_USER_INFO_NOT: {
      if (HWND window = GameWindow())
        SendMessageA(window, WM_GAME_PACKET, type, reinterpret_cast<LPARAM>(&buffer));
      // The window may have read the buffer, so the cache update starts again at the header;
      // CallHost rewinds once more for the host.
      buffer.SetPos(0);
      ptUserInfoNot record;
      buffer >> record;
      OnUserInfo(record.userId, record.property, record.value);
      CallHost(type, buffer);
      return;
    }
    case HP_FORCE_ALERT_NO_ENOUGH_MONEY_NOT: {
      ptForceAlertNoEnoughMoneyNot record;
      buffer >> record;
      CPlayer::OnPacket(record);
      return;
    }
    case HP_USER_LIST_NOT: {
      ptUserListNot record;
      buffer >> record;
      OnUserList(record.userId, record.replaceAll, record.properties);
      CallHost(type, buffer);
      return;
    }
    case HP_TABLE_USER_LIST_NOT: {
      CallHost(type, buffer);
      buffer.SetPos(0);
      ptTableUserListNot record;
      buffer >> record;
      const int self = GetOwnUserId();
      for (const auto& item : record.items) {
        // Only the user's own first entry counts. An item with the own id first and 5 as its
        // fourth value sends an enter request for table 5.
        if (item[0] != self) continue;
        SendGameEnterReq(static_cast<uint32_t>(item[3]));  // a failed send is logged
        break;
      }
      return;
    }
    default:
      CPlayer::ProcessPacket(type, buffer);
      return;
  }
}

// Works out whether the packet concerns the own table and which chair changed, then sends the
// window one uniform notice, whatever the packet's form.
void CMyPlayer::SendSeatNotice(uint32_t type, CSerBuffer& buffer) {
  buffer.SetPos(0);
  const int ownTable = GetOwnTable();
  bool changed = false;
  int chair = -1;
  switch (type) {
    case HP_SEAT_USER_NOT: {
      ptSeatUserNot record;
      buffer >> record;
      // The user's own seating is left out, and only states 0 and 1 count as a change.
      changed = record.table == ownTable && record.userId != GetOwnUserId() &&
                (record.state == 0 || record.state == 1);
      chair = record.chair;
      break;
    }
    case HP_USER_TABLE_NOT: {
      ptTwoValueNot record;
      buffer >> record;
      changed = record.second == ownTable;
      // This packet carries no chair, so it comes from the host's user record.
      if (changed) chair = GetUser(record.first).chair;
      break;
    }
    case HP_USER_TABLE_INFO_NOT: {
      ptUserTableInfoNot record;
      buffer >> record;
      changed = record.table == ownTable;
      if (changed) chair = GetUser(record.userId).chair;
      break;
    }
    case HP_TABLE_SEAT_NOT: {
      ptTwoValueNot record;
      buffer >> record;
      changed = record.first == ownTable;
      chair = record.second;
      break;
    }
    case HP_USER_STATE_NOT: {
      ptUserStateNot record;
      buffer >> record;
      // The packet names only the user; both table and chair come from the host's record.
      const HallUserRecord user = GetUser(record.userId);
      changed = user.table == ownTable;
      chair = user.chair;
      break;
    }
    default:
      return;
  }
  if (!changed) return;
  HWND window = GameWindow();
  if (window == nullptr) return;
  // Chairs count from 0: with four seats, 3 passes and 4 is dropped. Negative values go on to the
  // case below.
  if (chair >= GetGSInfo().seatCount) {
    glog.log("CMyPlayer::ProcessPacket", "seat notice of packet %u for chair %d dropped", type,
             chair);
    return;
  }
  try {
    // A change without a known chair is still announced, with a null pointer in place of the
    // buffer; the window has to expect that.
    if (chair < 0) {
      SendMessageA(window, WM_GAME_PACKET, HP_SEAT_CHANGED_NOT, 0);
      return;
    }
    // One member buffer serves every notice, so writing starts at the front again. The send below
    // returns only after the window is done, which frees it for the next notice.
    m_Notice.SetPos(0);
    ptSeatChangedNot notice;
    notice.chair = static_cast<uint32_t>(chair);
    notice.cause = static_cast<int32_t>(type);
    WriteSeatChangedNot(m_Notice, notice);
    SendMessageA(window, WM_GAME_PACKET, HP_SEAT_CHANGED_NOT, reinterpret_cast<LPARAM>(&m_Notice));
  } catch (...) {
    glog.log("CMyPlayer::ProcessPacket", "%s", GBK_TEXT("更新状态时异常").c_str());
  }
}

// Only the value 1 blocks chat; without a room manager or skin, chat is let through.
bool CMyPlayer::ChatBlocked() {
  CClientSkin* skin = m_pRoomManager != nullptr ? m_pRoomManager->m_pSkin : nullptr;
  return skin != nullptr && skin->GetParam("APPCLIENT_NO_CHAT", 0) == 1;
}

void CMyPlayer::OnChatMessage(const ptChatMessageAck& record) {
  if (!ChatBlocked()) CPlayer::OnPacket(record);
}

void CMyPlayer::OnPrivateChatMessage(const ptPrivateChatMessageAck& record) {
  if (!ChatBlocked()) CPlayer::OnPacket(record);
}

void CMyPlayer::OnRoomChatMessage(const ptRoomChatMessageAck& record) {
  if (ChatBlocked()) return;
  if (HWND window = GameWindow()) {
    // The window is asked first: a non-zero answer means it took the message, and zero leaves it
    // to the host.
    if (SendMessageA(window, WM_GAME_ROOM_CHAT, 0, reinterpret_cast<LPARAM>(&record)) != 0) return;
  }
  CPlayer::OnPacket(record);
}

void CMyPlayer::OnUserInfo(int userId, const std::string& name, int32_t value) {
  auto lock = LockRecords();
  // Creates the user's entry when needed and stores any value, including zero or less, unlike the
  // list below.
  m_Cache[userId][name] = value;
}

void CMyPlayer::OnUserList(int userId, bool replaceAll, const std::map<std::string, int32_t>& list) {
  auto lock = LockRecords();
  auto& properties = m_Cache[userId];
  // Without this flag the list is merged: a cached Score 30 and Face 2 with a list of Score 0 and
  // Level 5 become Face 2 and Level 5.
  if (replaceAll) properties.clear();
  for (const auto& [name, value] : list) {
    // Zero or a negative value removes the name from the cache.
    if (value > 0) properties[name] = value;
    else properties.erase(name);
  }
}

// The game window's dispatch of queued game packets, one per IGameServices::ProcessGameMessage:
// the gate, the table check (another table's packet is logged at level 3 and posts
// WM_GAME_WRONG_TABLE), and each packet's effect on the window, the records and the client.
#include <cstdio>
#include <memory>

#include "hosts/kerrowv2/log.h"
#include "kv2/adapter/game_window.h"
#include "kv2/adapter/hall_packets.h"
#include "kv2/adapter/network_player.h"
#include "kv2/adapter/window_messages.h"
#include "platform/text/gbk.h"

namespace {
// One packet is taken from the window's queue per call, copied into a fresh buffer and routed by
// its type. A record that carries a table id is read whole, checked for a short read and then
// compared with the own table before any of it is applied. Start and scene share ApplyGameStart,
// stop and continue share ApplyGameEnd. The holding flag on the network player ties them together:
// while it is up, game logic is consumed without reaching the client, and a start, scene, stop,
// continue or 309 packet takes it down.
constexpr const char* kWhere = "CMyDlgGame::ProcessGameMessage";
}  // namespace

// True means that packets are still waiting, so a caller can loop on it. False does not prove an
// empty queue: it also comes back when the gate is shut, and then the packets stay where they are.
bool CMyDlgGame::ProcessGameMessage() {
  if (m_Packets.empty() || m_pPlayer == nullptr) return false;
  // The own user must be above standing and have both a table and a chair, because the handlers
  // compare packets with that table and chair.
  if (m_pPlayer->GetSelf().state <= USER_STATE_STANDING || GetTableId() < 0 ||
      m_pPlayer->GetOwnChair() < 0)
    return false;
  // The packet leaves the queue before it is handled. A client may open a box and let further
  // messages in meanwhile; a nested call then takes the next packet, not this one again.
  std::unique_ptr<GamePacketItem> item = std::move(m_Packets.front());
  m_Packets.pop_front();
  auto buffer = std::make_unique<CSerBuffer>();
  buffer->Write(item->bytes.data(), static_cast<uint32_t>(item->bytes.size()));
  // Reading has to start at the first byte, so the position is put back after the fill.
  buffer->SetPos(0);
  DispatchPacket(item->type, *buffer);
  // Asked after the dispatch, so a packet that arrived during the handling counts too.
  return !m_Packets.empty();
}

// The message is posted, not sent: the dispatch goes on to return before the window reacts by
// closing or leaving.
void CMyDlgGame::WrongTable(const char* text) {
  WriteLog(kWhere, 3, text);
  PostMessage(WM_GAME_WRONG_TABLE, 0, 0);
}

// Serves a fresh start and a scene alike, so a player who joins a running game gets the same
// state. The two values are kept in packet order: a scene with 11 and 22 leaves 11 in
// m_TableValueA and 22 in m_TableValueB.
void CMyDlgGame::ApplyGameStart(int32_t first, int32_t second) {
  m_pPlayer->SetHoldingGameLogic(false);
  m_GameRunning = 1;
  m_TableFlag = 0;
  m_GameOver = 0;
  m_pPlayer->SetGameFlag(GAME_FLAG_IN_GAME, true);
  m_TableValueA = first;
  m_TableValueB = second;
  ResetSeats();
  RefreshTable();
}

void CMyDlgGame::ApplyGameEnd(bool continues) {
  m_pPlayer->SetHoldingGameLogic(false);
  m_GameRunning = 0;
  m_TableFlag = 0;
  m_GameOver = 1;
  m_pPlayer->ResetGameFlags();
  // Has to follow the reset, so that the value chosen here is the one that remains: up for a
  // continuing game, down after a stop.
  m_pPlayer->SetGameFlag(GAME_FLAG_IN_GAME, continues);
  const HallTableRecord table = m_pPlayer->GetTableRecord(GetTableId());
  for (int chair = 0; chair < GetSeatCount(); ++chair) {
    const int user = SeatUser(table, chair);
    // Zero or less marks a chair without a user.
    if (user <= 0) continue;
    // A ready user keeps that state. With 1001 playing and 1002 ready, a stop makes 1001 seated
    // and leaves 1002 ready.
    if (m_pPlayer->GetUser(user).state != USER_STATE_READY)
      m_pPlayer->SetUserState(user, continues ? USER_STATE_PLAYING : USER_STATE_SEATED);
  }
  m_pPlayer->SetTableGameValue(GetTableId(), continues ? 1 : 0);
  RefreshTable();
}

void CMyDlgGame::DispatchPacket(uint32_t type, CSerBuffer& buffer) {
  // Shared by the messages of this call: format returns a pointer into it, so a result holds only
  // until the next format. Longer text is cut to fit, with its terminator.
  char text[260];
  const int ownTable = GetTableId();
  auto format = [&text](const std::string& gbkFormat, auto... values) {
    std::snprintf(text, sizeof text, gbkFormat.c_str(), values...);
    return text;
  };
  // A packet cut inside its fields names no table: it is dropped with a line, never taken for
  // another table's (which would make the player leave the game).
  auto cutShort = [&buffer, type] {
    // Only meaningful after the record was read, since the read itself raises the error. It has to
    // come before the table comparison in each case.
    if (!buffer.HasReadError()) return false;
    glog.log(kWhere, "packet %u cut short (%u bytes): dropped", type, buffer.GetSize());
    return true;
  };
  switch (type) {
    case HP_GAME_READY_NOT:
      m_pPlayer->SetGameFlag(GAME_FLAG_IN_GAME, true);
      // If the own start was already requested, the client is not told again.
      if (!m_pPlayer->GetGameFlag(GAME_FLAG_START_REQUESTED) && m_pClient != nullptr) {
        try {
          m_pClient->OnStartNotice();
        } catch (...) {
          glog.log(kWhere, GBK_TEXT("自动开始游戏【%d】处理出错").c_str(), type);
        }
      }
      return;
    case HP_SEAT_CHANGED_NOT: {
      // Both run before the notice is read, so they happen even for a notice without a body. The
      // cause then reads as 0 and no single seat is refreshed.
      CDlgGame::GameQuickStart(0);
      RefreshTable();
      ptSeatChangedNot notice;
      buffer >> notice;
      if (notice.cause == HP_SEAT_USER_NOT && !IsWatcher()) RefreshSeat(static_cast<int>(notice.chair));
      return;
    }
    case GAME_PACKAGE_START:
    case GAME_PACKAGE_SCENE: {
      ptGameStartNot record;
      buffer >> record;
      if (cutShort()) return;
      if (static_cast<int>(record.table) != ownTable) {
        WrongTable(format(type == GAME_PACKAGE_START
                              ? GBK_TEXT("接收到不属于当前桌[%d]的数据包[GAME_PACKAGE_START]，房间号[%d]")
                              : GBK_TEXT("接收到不属于当前桌[%d]的数据包[GAME_PACKAGE_SCENE]，房间号[%d]"),
                          ownTable, static_cast<int>(record.table)));
        return;
      }
      ApplyGameStart(record.first, record.second);
      return;
    }
    case GAME_PACKAGE_STOP:
    case GAME_PACKAGE_CONTINUE_GAME: {
      ptGameTableNot record;
      buffer >> record;
      if (cutShort()) return;
      if (static_cast<int>(record.table) != ownTable) {
        WrongTable(
            format(type == GAME_PACKAGE_STOP
                       ? GBK_TEXT("接收到不属于当前桌[%d]的数据包[GAME_PACKAGE_STOP]，房间号[%d]")
                       : GBK_TEXT("接收到不属于当前桌[%d]的数据包[GAME_PACKAGE_CONTINUE_GAME]，房间号[%d]"),
                   ownTable, static_cast<int>(record.table)));
        return;
      }
      ApplyGameEnd(type == GAME_PACKAGE_CONTINUE_GAME);
      return;
    }
    case GAME_PACKAGE_LOGIC: {
      // Declared outside the try so that the catch can name it; -1 in the log means that the
      // failure came before the subtype was known.
      int subType = -1;
      try {
        ptGameLogic record;
        buffer >> record;
        if (cutShort()) return;
        subType = static_cast<int>(record.subType);
        if (static_cast<int>(record.table) != ownTable) {
          WrongTable(format(GBK_TEXT("接收到不属于当前桌[%d]的数据包GAME_PACKAGE_LOGIC[%d]，房间号[%d]"),
                            ownTable, subType, static_cast<int>(record.table)));
          return;
        }
        // Held packets are dropped for good, not put back. The table check stands before this, so
        // another table's logic is reported even while holding.
        if (!m_pPlayer->IsHoldingGameLogic() && m_pClient != nullptr)
          m_pClient->OnGameMessage(record.subType, record.payload,
                                   static_cast<int>(record.payloadLength));
      } catch (...) {
        glog.log(kWhere, GBK_TEXT("处理游戏逻辑数据包【%d】出错").c_str(), subType);
      }
      return;
    }
    case GAME_PACKAGE_SYS_MESSAGE: {
      ptGameSysMessage record;
      buffer >> record;
      if (cutShort()) return;
      if (static_cast<int>(record.table) != ownTable) {
        WrongTable(format(GBK_TEXT("接收到不属于当前桌[%d]的数据包[GAME_PACKAGE_SYS_MESSAGE]，房间号[%d]"),
                          ownTable, static_cast<int>(record.table)));
        return;
      }
      InsertChatText(record.text.c_str(), record.system);
      return;
    }
    case HP_GAME_SEAT_CONTINUE_NOT: {
      ptGameSeatContinueNot record;
      buffer >> record;
      if (cutShort()) return;
      const int ownChair = GetChairId();
      const bool tableMatches = static_cast<int>(record.table) == ownTable;
      // A match on either the table or the chair is enough. For table 5 and chair 0, the pairs 5/1
      // and 6/0 are taken, while 6/1 is refused.
      if (!tableMatches && static_cast<int>(record.chair) != ownChair) {
        WrongTable(format(GBK_TEXT("接收到不属于当前桌[%d][%d]的数据包[GAME_PACKAGE_CONTINUE_GAME]，位置[%d][%d]"),
                          ownTable, ownChair, static_cast<int>(record.table),
                          static_cast<int>(record.chair)));
        return;
      }
      if (!tableMatches)
        glog.log(kWhere, "packet 309 of table %d taken by its chair %d", static_cast<int>(record.table),
                 ownChair);
      m_pPlayer->SetHoldingGameLogic(false);
      // Unlike ApplyGameEnd, this leaves m_GameRunning, the users' states and the table record as
      // they are.
      m_GameOver = 1;
      m_pPlayer->SetGameFlag(GAME_FLAG_IN_GAME, false);
      return;
    }
    case HP_USER_INFO_NOT:
      HandUserInfo(buffer);
      return;
    default:
      glog.log(kWhere, GBK_TEXT("未知的游戏数据包【%d】").c_str(), type);
      return;
  }
}

// Chairs come from the player's records at dispatch time, not from the packet, so a user who moved
// while the packet was queued is judged by his present table.
void CMyDlgGame::HandUserInfo(CSerBuffer& buffer) {
  ptUserInfoNot record;
  buffer >> record;
  const HallUserRecord user = m_pPlayer->GetUser(record.userId);
  const int ownTable = GetTableId();
  if (user.table != ownTable) return;  // another table's user: dropped without a log
  // Stays -1 when there is no partner, or when he is at another table or only watching.
  int partnerChair = -1;
  if (record.partnerId > 0) {
    const HallUserRecord partner = m_pPlayer->GetUser(record.partnerId);
    if (partner.table == ownTable && partner.state != USER_STATE_WATCHING) partnerChair = partner.chair;
  }
  if (m_pClient == nullptr) return;
  // Seat properties pass the same gate as RefreshSeat, for a chair of the table only.
  if ((m_DescriptorFlags & kFlagSeatProperties) != 0 && !IsWatcher() &&
      m_pClient->GetVersion() >= 20110901 && user.chair >= 0 && user.chair < GetSeatCount())
    m_pClient->SetSeatProperty(user.chair, record.property.c_str(), record.value);
  // Reached even when the property gate is shut. For user 1002 on chair 1 with partner 1001 on
  // chair 0, the client gets 1 and 0.
  m_pClient->OnUserInfo(user.chair, partnerChair, record.property.c_str(), record.text2.c_str(),
                        record.text3.c_str());
}

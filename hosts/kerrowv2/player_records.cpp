// The host's own handling of the hall packets it sees: it keeps its user and table records.
// These are this host's rules (the plug-in only reads the records):
//   132 {table, chair, state, user id, name}: state 0 sits the user at (table, chair) (seated,
//       or kept when already ready or playing); state 1 makes the user leave the seat; any other
//       state makes the user a watcher of (table, chair). A non-empty name is kept.
//   139 {user id, table}: the user's table.
//   141 {table}: the table's flag.
//   142 {user id, chair, state, spare, table}: the user's table, chair and state; a state that
//       sits (3-6, 8) also takes the seat.
//   153 {table, chair}: the seat is emptied.
//   154 {user id, state, spare}: the user's state.
//   165 {table, game value, value 1, value 2}: the table's game value and parameters.
//   519 {user id, replace-all, properties}: "Level", "Score", "Face", "Voice", "ExtraValue",
//       "ExtraFlag" fill those fields of the user's record.
//   769 {count, count x {user id, chair, state, table, spare}}: each user's place and state, as
//       142; the count is bounded by the bytes present.
// Chairs outside the room's seat count are ignored; so is a packet cut short.
#include <string>

#include "hosts/kerrowv2/player.h"

namespace {

bool SitsInState(int state) {
  return (state >= USER_STATE_SEATED && state <= USER_STATE_OFFLINE) || state == USER_STATE_AWAY;
}

}  // namespace

void CPlayer::ApplyRecordUpdate(uint32_t type, CSerBuffer& buffer) {
  ptPacketHeader header;
  buffer >> header;
  auto lock = LockRecords();
  const int seatCount = m_ServerInfo.seatCount;
  auto validChair = [seatCount](int chair) { return chair >= 0 && chair < seatCount; };
  auto place = [&](int userId, int table, int chair, int state) {
    HallUserRecord& user = UserLocked(userId);
    user.table = table;
    user.chair = chair;
    user.state = state;
    if (userId == m_OwnUserId) {
      m_OwnTable = table;
      m_OwnChair = chair;
    }
    if (table >= 0 && validChair(chair) && SitsInState(state))
      TableLocked(table).seats[static_cast<size_t>(chair)] = userId;
  };
  switch (type) {
    case 132: {
      int32_t table = 0, chair = 0, state = 0, userId = 0;
      buffer >> table >> chair >> state >> userId;
      std::string name;
      kerrowv2::ReadHostString(buffer, name);
      if (buffer.HasReadError() || table < 0 || !validChair(chair)) return;
      HallUserRecord& user = UserLocked(userId);
      if (!name.empty()) user.name = name;
      auto& seat = TableLocked(table).seats[static_cast<size_t>(chair)];
      if (state == 0) {
        place(userId, table, chair, SitsInState(user.state) ? user.state : USER_STATE_SEATED);
      } else if (state == 1) {
        if (seat == userId) seat = 0;
        place(userId, -1, -1, USER_STATE_LOBBY);
      } else {
        place(userId, table, chair, USER_STATE_WATCHING);
      }
      return;
    }
    case 139: {
      int32_t userId = 0, table = 0;
      buffer >> userId >> table;
      if (!buffer.HasReadError()) UserLocked(userId).table = table;
      return;
    }
    case 141: {
      int32_t table = 0;
      buffer >> table;
      if (!buffer.HasReadError() && table >= 0) TableLocked(table).flagged = true;
      return;
    }
    case 142: {
      int32_t userId = 0, chair = 0, state = 0, spare = 0, table = 0;
      buffer >> userId >> chair >> state >> spare >> table;
      if (!buffer.HasReadError()) place(userId, table, chair, state);
      return;
    }
    case 153: {
      int32_t table = 0, chair = 0;
      buffer >> table >> chair;
      if (!buffer.HasReadError() && table >= 0 && validChair(chair))
        TableLocked(table).seats[static_cast<size_t>(chair)] = 0;
      return;
    }
    case 154: {
      int32_t userId = 0, state = 0, spare = 0;
      buffer >> userId >> state >> spare;
      if (!buffer.HasReadError()) UserLocked(userId).state = state;
      return;
    }
    case 165: {
      int32_t table = 0, gameValue = 0, value1 = 0, value2 = 0;
      buffer >> table >> gameValue >> value1 >> value2;
      if (buffer.HasReadError() || table < 0) return;
      HallTableRecord& record = TableLocked(table);
      record.gameValue = gameValue;
      record.value1 = value1;
      record.value2 = value2;
      return;
    }
    case 519: {
      int32_t userId = 0;
      bool replaceAll = false;
      uint32_t count = 0;
      buffer >> userId >> replaceAll >> count;
      if (buffer.HasReadError()) return;
      HallUserRecord& user = UserLocked(userId);
      for (uint32_t i = 0; i < count && buffer.Remaining() >= 8; ++i) {
        std::string name;
        int32_t value = 0;
        kerrowv2::ReadHostString(buffer, name);
        buffer >> value;
        if (buffer.HasReadError()) return;
        if (name == "Level") user.level = value;
        else if (name == "Score") user.score = value;
        else if (name == "Face") user.face = value;
        else if (name == "Voice") user.voice = value;
        else if (name == "ExtraValue") user.extraValue = value;
        else if (name == "ExtraFlag") user.extraFlag = value;
      }
      return;
    }
    case 769: {
      uint32_t count = 0;
      buffer >> count;
      for (uint32_t i = 0; i < count && buffer.Remaining() >= 20; ++i) {
        int32_t userId = 0, chair = 0, state = 0, table = 0, spare = 0;
        buffer >> userId >> chair >> state >> table >> spare;
        place(userId, table, chair, state);
      }
      return;
    }
    default:
      return;
  }
}

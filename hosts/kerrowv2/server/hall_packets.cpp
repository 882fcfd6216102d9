/*
 * Converts the hall packets to bytes and back, with one Fields function per record that works in
 * both directions. EncodeRecord runs it with a WriteFields over a HallWriter, and DecodeRecord
 * with a ReadFields over a HallReader. Which packet type belongs to a record comes from kTypeOf,
 * or from the record itself where two types share one form. A macro at the end turns these
 * templates into the public Encode and Decode functions.
 */
#include "hosts/kerrowv2/server/hall_packets.h"

namespace kerrowv2::server {
namespace {

// One description of each record's fields serves both directions.
struct WriteFields {
  // Fields tests this with if constexpr, so the branch for the other direction is not instantiated
  // and may use a.r or a.w, which just one of the two types has.
  static constexpr bool kReading = false;
  HallWriter& w;
  // Takes a non-const reference although it only reads, so that the same Fields body compiles for
  // writing and reading.
  WriteFields& U32(uint32_t& v) { return w.U32(v), *this; }
  WriteFields& I32(int32_t& v) { return w.I32(v), *this; }
  WriteFields& Bool(bool& v) { return w.Bool(v), *this; }
  WriteFields& Char(char& v) { return w.Char(v), *this; }
  WriteFields& Str(std::string& v) { return w.Str(v), *this; }
  size_t Remaining() const { return 0; }
};

struct ReadFields {
  static constexpr bool kReading = true;
  HallReader& r;
  ReadFields& U32(uint32_t& v) { return r.U32(v), *this; }
  ReadFields& I32(int32_t& v) { return r.I32(v), *this; }
  ReadFields& Bool(bool& v) { return r.Bool(v), *this; }
  ReadFields& Char(char& v) { return r.Char(v), *this; }
  ReadFields& Str(std::string& v) { return r.Str(v), *this; }
  size_t Remaining() const { return r.Remaining(); }
};

// The order of the calls is the order on the wire, for both directions at once.
template <class A> void Fields(A& a, LoginReq& p) {
  a.Str(p.userName).I32(p.userId).I32(p.table).I32(p.chair);
}
template <class A> void Fields(A& a, LoginAck& p) {
  a.I32(p.result).Str(p.gameName).Str(p.serverName).Str(p.text1).Str(p.text2).Str(p.text3);
  a.Str(p.valueList).I32(p.seatCount).I32(p.serverParam).I32(p.serverId);
  a.I32(p.userId).I32(p.table).I32(p.chair);
}
template <class A> void Fields(A& a, SeatUserNot& p) {
  a.I32(p.table).I32(p.chair).I32(p.state).I32(p.userId).Str(p.name);
}
template <class A> void Fields(A& a, ChatMessageAck& p) {
  a.I32(p.value).Str(p.text1).Str(p.text2);
  // The last two texts are optional. When reading, bytes left over at this point mean they are
  // there; when writing, the caller's hasTail decides, so it must be set for text3 and text4 to be
  // sent.
  if constexpr (A::kReading) p.hasTail = a.Remaining() > 0;
  if (p.hasTail) a.Str(p.text3).Str(p.text4);
}
template <class A> void Fields(A& a, RoomChatMessageAck& p) {
  a.I32(p.senderId).Str(p.text1).Str(p.text2);
}
template <class A> void Fields(A& a, UserTableNot& p) { a.I32(p.userId).I32(p.table); }
template <class A> void Fields(A& a, TableFlagNot& p) { a.I32(p.table); }
template <class A> void Fields(A& a, UserTableInfoNot& p) {
  a.I32(p.userId).I32(p.chair).I32(p.state).I32(p.spare).I32(p.table);
}
template <class A> void Fields(A& a, PrivateChatMessageAck& p) {
  a.I32(p.value).Str(p.text);
  // Works like the tail above, with a single flag as the optional part.
  if constexpr (A::kReading) p.hasFlag = a.Remaining() > 0;
  if (p.hasFlag) a.Bool(p.flag);
}
template <class A> void Fields(A& a, TableSeatNot& p) { a.I32(p.table).I32(p.chair); }
template <class A> void Fields(A& a, UserStateNot& p) { a.I32(p.userId).I32(p.state).I32(p.spare); }
template <class A> void Fields(A& a, UserGameStateNot& p) {
  a.I32(p.table).I32(p.gameValue).I32(p.value1).I32(p.value2);
}
template <class A> void Fields(A& a, ForceAlertNoEnoughMoneyNot& p) {
  a.Str(p.text1).Str(p.text2).Bool(p.flag);
}
template <class A> void Fields(A& a, GameStartNot& p) { a.U32(p.table).I32(p.first).I32(p.second); }
template <class A> void Fields(A& a, GameTableNot& p) { a.U32(p.table); }
template <class A> void Fields(A& a, GameSysMessage& p) { a.U32(p.table).Bool(p.system).Str(p.text); }
template <class A> void Fields(A& a, GameSeatContinueNot& p) { a.U32(p.table).U32(p.chair); }
template <class A> void Fields(A& a, UserListNot& p) {
  a.I32(p.userId).Bool(p.replaceAll);
  // When reading, the record is new and its list empty, so this starts at 0 and the next call
  // replaces it with the count from the packet.
  auto count = static_cast<uint32_t>(p.properties.size());
  a.U32(count);
  if constexpr (A::kReading) {
    // Tested before the resize, so a false count cannot cause a large allocation: with 16 bytes
    // left, at most two pairs are allowed.
    if (count > a.Remaining() / 8) {  // each pair takes at least 8 bytes
      // Taking all remaining bytes makes certain that the next read finds nothing and fails, and
      // DecodeRecord then refuses the packet.
      a.r.Rest();
      uint32_t missing = 0;
      a.U32(missing);  // fails the reader
      return;
    }
    p.properties.resize(count);
  }
  for (auto& [name, value] : p.properties) a.Str(name).I32(value);
}
template <class A> void Fields(A& a, UserInfoNot& p) {
  a.I32(p.userId).I32(p.partnerId).Str(p.property).Str(p.text2).I32(p.value).Str(p.text3);
}
template <class A> void Fields(A& a, TableUserListNot& p) {
  auto count = static_cast<uint32_t>(p.items.size());
  a.U32(count);
  if constexpr (A::kReading) {
    // Five 32-bit integers per item make 20 bytes; a count too high for the bytes left is failed
    // in the same way as in the user list.
    if (count > a.Remaining() / 20) {
      a.r.Rest();
      uint32_t missing = 0;
      a.U32(missing);
      return;
    }
    p.items.resize(count);
  }
  for (auto& i : p.items) a.I32(i.userId).I32(i.chair).I32(i.state).I32(i.table).I32(i.spare);
}
template <class A> void Fields(A& a, GameLogic& p) {
  // After the three header words, the payload is whatever remains of the packet. No length is
  // written for it, so nothing can follow it.
  a.U32(p.tick).U32(p.table).U32(p.subType);
  if constexpr (A::kReading) {
    const ByteView rest = a.r.Rest();
    // Copied, because rest is just a view of the packet being read.
    p.payload.assign(rest.begin(), rest.end());
  } else {
    a.w.Raw(p.payload);
  }
}
template <class A> void Fields(A& a, ChatMessageReq& p) { a.Str(p.target).Str(p.text); }
template <class A> void Fields(A& a, EnableWatchReq& p) { a.I32(p.enabled); }
template <class A> void Fields(A& a, GameEnterReq& p) { a.U32(p.table); }
template <class A> void Fields(A& a, GameTextReq& p) { a.Char(p.value).Str(p.text).Str(p.extra); }
template <class A> void Fields(A& a, ClientLogReq& p) { a.Str(p.heading).Str(p.text); }

// The packet type of each record; the shared forms carry theirs.
template <class R> constexpr uint32_t kTypeOf = 0;
// A record without a line here falls back to type 0 and would be written and accepted under it.
// GameStartNot and GameTableNot are left out on purpose of the overloads below, which use the type
// stored in the record.
template <> constexpr uint32_t kTypeOf<LoginReq> = kLoginReq;
template <> constexpr uint32_t kTypeOf<LoginAck> = kLoginAck;
template <> constexpr uint32_t kTypeOf<SeatUserNot> = kSeatUserNot;
template <> constexpr uint32_t kTypeOf<ChatMessageAck> = kChatMessageAck;
template <> constexpr uint32_t kTypeOf<RoomChatMessageAck> = kRoomChatMessageAck;
template <> constexpr uint32_t kTypeOf<UserTableNot> = kUserTableNot;
template <> constexpr uint32_t kTypeOf<TableFlagNot> = kTableFlagNot;
template <> constexpr uint32_t kTypeOf<UserTableInfoNot> = kUserTableInfoNot;
template <> constexpr uint32_t kTypeOf<PrivateChatMessageAck> = kPrivateChatMessageAck;
template <> constexpr uint32_t kTypeOf<TableSeatNot> = kTableSeatNot;
template <> constexpr uint32_t kTypeOf<UserStateNot> = kUserStateNot;
template <> constexpr uint32_t kTypeOf<UserGameStateNot> = kUserGameStateNot;
template <> constexpr uint32_t kTypeOf<ForceAlertNoEnoughMoneyNot> = kForceAlertNoEnoughMoneyNot;
template <> constexpr uint32_t kTypeOf<GameSysMessage> = kGameSysMessage;
template <> constexpr uint32_t kTypeOf<GameSeatContinueNot> = kGameSeatContinueNot;
template <> constexpr uint32_t kTypeOf<UserListNot> = kUserListNot;
template <> constexpr uint32_t kTypeOf<UserInfoNot> = kUserInfoNot;
template <> constexpr uint32_t kTypeOf<TableUserListNot> = kTableUserListNot;
template <> constexpr uint32_t kTypeOf<GameLogic> = kGameLogic;
template <> constexpr uint32_t kTypeOf<ChatMessageReq> = kChatMessageReq;
template <> constexpr uint32_t kTypeOf<EnableWatchReq> = kEnableWatchReq;
template <> constexpr uint32_t kTypeOf<GameEnterReq> = kGameEnterReq;
template <> constexpr uint32_t kTypeOf<GameTextReq> = kGameTextReq;
template <> constexpr uint32_t kTypeOf<ClientLogReq> = kClientLogReq;

template <class R> uint32_t TypeOf(const R&) { return kTypeOf<R>; }
// Chosen over the template because a plain function wins an equal match. The caller has to set the
// type before encoding, since nothing here fills it in.
uint32_t TypeOf(const GameStartNot& p) { return p.type; }
uint32_t TypeOf(const GameTableNot& p) { return p.type; }

template <class R> bool Accepts(R&, uint32_t type) { return type == kTypeOf<R>; }
bool Accepts(GameStartNot& p, uint32_t type) {
  // Stored before it is tested, so that a reader can tell a start from a scene afterwards. On a
  // mismatch DecodeRecord throws the record away, stored type included.
  p.type = type;
  return type == kGameStart || type == kGameScene;
}
bool Accepts(GameTableNot& p, uint32_t type) {
  p.type = type;
  return type == kGameStop || type == kGameContinue;
}

template <class R> Bytes EncodeRecord(const R& record) {
  // Fields wants a record it may change, so writing works on a copy and the caller's stays const.
  R copy = record;
  HallWriter writer(TypeOf(copy));
  WriteFields a{writer};
  Fields(a, copy);
  return writer.Take();
}

template <class R> bool DecodeRecord(ByteView packet, R& record) {
  HallReader reader(packet);
  R fresh{};
  // The header is checked first, so the type is not asked of a packet whose header failed.
  if (!reader.HeaderOk() || !Accepts(fresh, reader.Type())) return false;
  ReadFields a{reader};
  Fields(a, fresh);
  // Returning before the move below leaves the caller's record untouched when a field was missing.
  if (!reader.ok()) return false;
  record = std::move(fresh);
  return true;
}

}  // namespace

// Defines the public pair for one record name; the list macro applies it to every record it holds.
#define KERROWV2_HALL_CODEC(Record)                                                   \
  Bytes Encode(const Record& record) { return EncodeRecord(record); }                 \
  bool Decode(ByteView packet, Record& record) { return DecodeRecord(packet, record); }
// A record added to the list also needs its Fields function and its packet type above. Without the
// first this line does not compile; without the second it does, with type 0.
KERROWV2_HALL_RECORDS(KERROWV2_HALL_CODEC)
#undef KERROWV2_HALL_CODEC

Bytes EncodeBare(uint32_t type) { return HallWriter(type).Take(); }

}  // namespace kerrowv2::server

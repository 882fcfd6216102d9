/*
 * Turns HostMessage values into packets and packets back into values. Encoding visits the variant
 * and lets a Writer fill a zeroed buffer at fixed offsets, with the header already in it. Decoding
 * narrows step by step: main type, known sub id, header flags, exact size, then the field values
 * for that sub id. The order matters, since the field reads rely on the size check, and `out` is
 * assigned only once a message has passed everything. The decoder takes its sizes from kSizes
 * while the encoder states its own, so the two must change together.
 */
#include "hosts/hall/kerrow25/host_messages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "hosts/hall/kerrow25/v_net_msg_head.h"

namespace kerrow25 {
namespace {

// Builds one message in a buffer of its final size. Offsets aren't checked, so each field must end
// within the size given to the constructor.
class Writer {
 public:
  // The zero fill makes bytes that no field covers go out as 0, such as offset 7 of
  // HOST_MSG_ENTER.
  Writer(uint8_t sub, size_t size) : m_Bytes(size, 0) {
    VNetMsgHead head;
    head.SetHead(static_cast<uint16_t>(size), kHostMainType, sub, false, false, true);
    head.Write(m_Bytes.data());
  }
  Writer& U8(size_t at, uint8_t v) {
    m_Bytes[at] = v;
    return *this;
  }
  Writer& U16(size_t at, uint16_t v) { return U8(at, static_cast<uint8_t>(v)).U8(at + 1, static_cast<uint8_t>(v >> 8)); }
  Writer& U32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) m_Bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    return *this;
  }
  Writer& Bytes(size_t at, const void* p, size_t n) {
    std::memcpy(m_Bytes.data() + at, p, n);
    return *this;
  }
  // Moves the buffer out, so this is the last call on a Writer.
  std::vector<uint8_t> Take() { return std::move(m_Bytes); }

 private:
  std::vector<uint8_t> m_Bytes;
};

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  // The top byte is widened to unsigned before the shift, because a value of 0x80 or more shifted
  // by 24 would not fit in an int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Sizes {
  uint8_t sub;
  const char* name;
  size_t size;  // 0: variable (chat)
};
constexpr Sizes kSizes[] = {{HOST_MSG_ENTER, "HOST_MSG_ENTER", 52}, {HOST_MSG_LEAVE, "HOST_MSG_LEAVE", 5},
                            {HOST_MSG_READY, "HOST_MSG_READY", 6},  {HOST_MSG_CHAT, "HOST_MSG_CHAT", 0},
                            {HOST_MSG_ROOM, "HOST_MSG_ROOM", 68},   {HOST_MSG_MONEY, "HOST_MSG_MONEY", 14},
                            {HOST_MSG_CODE, "HOST_MSG_CODE", 12},   {HOST_MSG_SELF, "HOST_MSG_SELF", 6}};

bool Seat(uint8_t seat, bool allowNone, const char* name, std::string& why) {
  if ((seat >= 1 && seat <= kHostSeats) || (allowNone && seat == 0)) return true;
  why = std::string(name) + ": seat " + std::to_string(seat) + (allowNone ? " outside 0-8" : " outside 1-8");
  return false;
}

bool Flag(uint8_t v, const char* name, const char* what, std::string& why) {
  if (v <= 1) return true;
  why = std::string(name) + ": " + what + " " + std::to_string(v) + " is not 0 or 1";
  return false;
}

}  // namespace

const char* HostMessageName(uint8_t sub) {
  for (const Sizes& s : kSizes) {
    if (s.sub == sub) return s.name;
  }
  return "?";
}

std::vector<uint8_t> EncodeHostMessage(const HostMessage& message) {
  struct Visitor {
    std::vector<uint8_t> operator()(const HostEnter& m) const {
      char name[32] = {};
      const char* from = m.user.GetUserName();
      // Copies at most 31 bytes, so the last byte of the field stays 0 and the decoder finds its
      // terminator.
      std::memcpy(name, from, strnlen(from, sizeof name - 1));
      return Writer(HOST_MSG_ENTER, 52)
          .U8(4, m.seat)
          .U8(5, m.user.m_Ready)
          .U8(6, m.user.m_Props)
          .U32(8, m.user.m_UserId)
          .U32(12, static_cast<uint32_t>(m.user.m_Score))
          .U32(16, static_cast<uint32_t>(m.user.m_Money))
          .Bytes(20, name, sizeof name)
          .Take();
    }
    std::vector<uint8_t> operator()(const HostLeave& m) const {
      return Writer(HOST_MSG_LEAVE, 5).U8(4, m.seat).Take();
    }
    std::vector<uint8_t> operator()(const HostReady& m) const {
      return Writer(HOST_MSG_READY, 6).U8(4, m.seat).U8(5, m.ready ? 1 : 0).Take();
    }
    std::vector<uint8_t> operator()(const HostChat& m) const {
      // Longer text is cut to 255 bytes, and the length field and message size both use the cut
      // length: 300 bytes of text give n 255 and a message of 262.
      const size_t n = std::min(m.text.size(), kHostChatMax);
      return Writer(HOST_MSG_CHAT, 7 + n)
          .U8(4, m.seat)
          .U16(5, static_cast<uint16_t>(n))
          .Bytes(7, m.text.data(), n)
          .Take();
    }
    std::vector<uint8_t> operator()(const HostRoom& m) const {
      uint8_t record[kRoomRecordSize];
      WriteRoomRecord(m.room, record);
      return Writer(HOST_MSG_ROOM, 68).Bytes(4, record, sizeof record).Take();
    }
    std::vector<uint8_t> operator()(const HostMoney& m) const {
      return Writer(HOST_MSG_MONEY, 14)
          .U8(4, m.seat)
          .U8(5, m.props)
          .U32(6, static_cast<uint32_t>(m.score))
          .U32(10, static_cast<uint32_t>(m.money))
          .Take();
    }
    std::vector<uint8_t> operator()(const HostCode& m) const {
      return Writer(HOST_MSG_CODE, 12).U32(4, m.code).U32(8, m.lParam).Take();
    }
    std::vector<uint8_t> operator()(const HostSelf& m) const {
      return Writer(HOST_MSG_SELF, 6).U8(4, m.seat).U8(5, m.watcher ? 1 : 0).Take();
    }
  };
  // Picks the overload for the type held; a type added to HostMessage without an overload here
  // does not compile.
  return std::visit(Visitor{}, message);
}

bool IsHostMessage(const uint8_t* data, size_t length) {
  return VNetMsgHead::HasMainType(data, length, kHostMainType);
}

bool DecodeHostMessage(const uint8_t* data, size_t length, HostMessage& out, std::string& why) {
  VNetMsgHead head;
  if (!VNetMsgHead::Read(data, length, head) || head.mainType != kHostMainType) {
    why = "not a host message";
    return false;
  }
  const Sizes* info = nullptr;
  for (const Sizes& s : kSizes) {
    if (s.sub == head.subId) info = &s;
  }
  if (!info) {
    why = "sub id " + std::to_string(head.subId) + " unknown";
    return false;
  }
  const char* name = info->name;
  // The writer sends every host message plain and direct; other flags mean another writer.
  const char* flags = head.compressed ? "marks it compressed"
                      : head.encrypted ? "marks it encrypted"
                      : !head.direct   ? "lacks the direct flag"
                                       : nullptr;
  if (flags) {
    why = std::string(name) + ": header " + flags;
    return false;
  }
  // Chat takes its size from its own length field. Under 7 bytes that field may not be there, so
  // it is not read, and the expected size of 7 makes the message fail below. A 9-byte message
  // claiming n 3 expects 10 and is refused.
  const size_t expected = info->size ? info->size : (length >= 7 ? 7 + U16(data + 5) : 7);
  // The header and the received length must both match. From here on, the fixed offsets read in
  // the switch lie within the data.
  if (head.size != length || length != expected) {
    why = std::string(name) + ": size " + std::to_string(length) + " (header " +
          std::to_string(head.size) + ") is not " + std::to_string(expected);
    return false;
  }
  const uint8_t* p = data;
  switch (head.subId) {
    case HOST_MSG_ENTER: {
      if (!Seat(p[4], false, name, why) || !Flag(p[5], name, "ready", why)) return false;
      // SetUserName gets a plain char pointer, so a NUL has to be found inside the 32 bytes first.
      if (!std::memchr(p + 20, 0, 32)) {
        why = std::string(name) + ": name not terminated";
        return false;
      }
      HostEnter m;
      m.seat = p[4];
      m.user.m_Ready = p[5];
      m.user.m_Props = p[6];
      m.user.m_UserId = U32(p + 8);
      m.user.m_Score = static_cast<int32_t>(U32(p + 12));
      m.user.m_Money = static_cast<int32_t>(U32(p + 16));
      m.user.SetUserName(reinterpret_cast<const char*>(p + 20));
      out = m;
      return true;
    }
    case HOST_MSG_LEAVE:
      if (!Seat(p[4], false, name, why)) return false;
      out = HostLeave{p[4]};
      return true;
    case HOST_MSG_READY:
      if (!Seat(p[4], false, name, why) || !Flag(p[5], name, "ready", why)) return false;
      out = HostReady{p[4], p[5] == 1};
      return true;
    case HOST_MSG_CHAT: {
      const uint16_t n = U16(p + 5);
      if (!Seat(p[4], true, name, why)) return false;
      // The size check lets a bare 7-byte message with n 0 through, and a larger n whose bytes all
      // came, so the limits are applied here.
      if (n < 1 || n > kHostChatMax) {
        why = std::string(name) + ": length " + std::to_string(n) + " outside 1-255";
        return false;
      }
      if (std::memchr(p + 7, 0, n)) {
        why = std::string(name) + ": text holds a NUL byte";
        return false;
      }
      out = HostChat{p[4], std::string(reinterpret_cast<const char*>(p + 7), n)};
      return true;
    }
    case HOST_MSG_ROOM: {
      HostRoom m;
      std::string inner;
      // `inner` receives the record's own reason, and the message name is put in front of it.
      if (!ReadRoomRecord(p + 4, m.room, inner)) {
        why = std::string(name) + ": " + inner;
        return false;
      }
      out = std::move(m);
      return true;
    }
    case HOST_MSG_MONEY:
      if (!Seat(p[4], false, name, why)) return false;
      out = HostMoney{p[4], p[5], static_cast<int32_t>(U32(p + 6)), static_cast<int32_t>(U32(p + 10))};
      return true;
    case HOST_MSG_CODE: {
      const uint32_t code = U32(p + 4);
      // Only the three declared codes pass; lParam is taken as it comes.
      if (code != HOST_CODE_TABLE_RESET && code != HOST_CODE_IDLE_BOARD && code != HOST_CODE_NO_MONEY) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", code);
        why = std::string(name) + ": code " + hex + " unknown";
        return false;
      }
      out = HostCode{code, U32(p + 8)};
      return true;
    }
    case HOST_MSG_SELF:
      if (!Seat(p[4], true, name, why) || !Flag(p[5], name, "watcher", why)) return false;
      out = HostSelf{p[4], p[5] == 1};
      return true;
    // The kSizes lookup has already turned away unknown ids, so this is reached only for an id
    // added there without a case here.
    default:
      break;
  }
  why = "sub id unknown";
  return false;
}

}  // namespace kerrow25

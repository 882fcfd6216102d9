/*
 * Turns buffer bytes into packet records and records back into bytes. The order of each >> chain
 * is the wire layout, so fields cannot be reordered or skipped without shifting those behind them.
 * Text and property lists go through the shared helpers, which check lengths and counts against
 * fixed limits or the bytes left. Readers return the buffer, not a verdict: a short read is
 * flagged on the buffer and the field keeps the value it had.
 */
#include "kv2/adapter/hall_packets.h"

#include <cstring>

#include "hosts/kerrowv2/log.h"
#include "platform/clock/clock.h"

// The time of construction is the default tick: a packet built from a fresh record carries it, and
// a reader replaces it when the field is present.
ptGameLogic::ptGameLogic() : tick(GetTickCount()) {}

// Takes a 4-byte length and then that many bytes. The text is assigned only after the whole string
// was read, so a cut string leaves the caller's value alone.
void ReadPacketString(CSerBuffer& buffer, std::string& text) {
  uint32_t length = 0;
  if (buffer.Remaining() < 4) {
    buffer >> length;  // flags the short read; the text keeps its value
    return;
  }
  buffer >> length;
  // No bytes are skipped here, because the writer sends none for such a length: the next field
  // follows the length directly.
  if (length >= kLongPacketString) {
    glog.log("ReadPacketString", "string of %u bytes: its length alone is taken", length);
    return;
  }
  // The length is at most 4095 at this point, so it fits the area. Assigning with an explicit
  // length also keeps zero bytes inside the text.
  char area[kLongPacketString] = {};
  if (buffer.Read(area, length)) text.assign(area, length);
}

void WritePacketString(CSerBuffer& buffer, const std::string& text) {
  const auto length = static_cast<uint32_t>(text.size());
  buffer << length;
  // The limit has to match the reader's. At 4095 bytes the text travels; at 4096 only the length
  // does, and bytes sent anyway would be read as the next fields.
  if (length < kLongPacketString) buffer.Write(text.data(), length);
}

void ReadPropertyMap(CSerBuffer& buffer, std::map<std::string, int32_t>& properties) {
  uint32_t count = 0;
  buffer >> count;
  if (buffer.HasReadError()) return;
  // A pair takes at least 8 bytes: a count beyond what the buffer holds ends with its bytes.
  for (uint32_t i = 0; i < count && buffer.Remaining() >= 8; ++i) {
    std::string name;
    int32_t value = 0;
    ReadPacketString(buffer, name);
    buffer >> value;
    // A pair whose name or value is cut is not stored; pairs read before it stay.
    if (buffer.HasReadError()) return;
    // A repeated name keeps its last value. The map is not cleared first, so entries the caller
    // already had remain unless they are named again.
    properties[name] = value;
  }
}

std::string UnescapeText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (i + 1 >= text.size()) break;  // a backslash at the very end is dropped
    // Moving the index on consumes the escaped character too, so two backslashes followed by n
    // give one backslash and the letter n, not a line feed.
    const char next = text[++i];
    if (next == 'n') out += '\n';
    else if (next == '\\') out += '\\';
  }
  return out;
}

CSerBuffer& operator>>(CSerBuffer& b, ptSeatUserNot& p) {
  b >> p.header >> p.table >> p.chair >> p.state >> p.userId;
  ReadPacketString(b, p.text);
  return b;
}

CSerBuffer& operator>>(CSerBuffer& b, ptChatMessageAck& p) {
  ptPacketHeader header;
  // The header goes into a local only to move the position past it; the record receives the fields
  // behind it.
  b >> header >> p.value;
  ReadPacketString(b, p.text1);
  ReadPacketString(b, p.text2);
  // The last two texts are optional. Reading them without this check would flag a read error on a
  // valid short packet.
  if (b.Remaining() > 0) {
    ReadPacketString(b, p.text3);
    ReadPacketString(b, p.text4);
  }
  return b;
}

CSerBuffer& operator>>(CSerBuffer& b, ptRoomChatMessageAck& p) {
  ptPacketHeader header;
  b >> header >> p.senderId;
  ReadPacketString(b, p.text1);
  ReadPacketString(b, p.text2);
  return b;
}

CSerBuffer& operator>>(CSerBuffer& b, ptTwoValueNot& p) {
  return b >> p.header >> p.first >> p.second;
}

CSerBuffer& operator>>(CSerBuffer& b, ptTableFlagNot& p) { return b >> p.header >> p.table; }

CSerBuffer& operator>>(CSerBuffer& b, ptUserTableInfoNot& p) {
  return b >> p.header >> p.userId >> p.value2 >> p.value3 >> p.value4 >> p.table;
}

CSerBuffer& operator>>(CSerBuffer& b, ptPrivateChatMessageAck& p) {
  ptPacketHeader header;
  b >> header >> p.value;
  ReadPacketString(b, p.text);
  if (b.Remaining() > 0) b >> p.flag;
  return b;
}

CSerBuffer& operator>>(CSerBuffer& b, ptUserStateNot& p) {
  return b >> p.header >> p.userId >> p.value2 >> p.value3;
}

CSerBuffer& operator>>(CSerBuffer& b, ptForceAlertNoEnoughMoneyNot& p) {
  ptPacketHeader header;
  b >> header;
  p.type = header.type;
  ReadPacketString(b, p.text1);
  ReadPacketString(b, p.text2);
  return b >> p.flag;
}

CSerBuffer& operator>>(CSerBuffer& b, ptGameStartNot& p) {
  return b >> p.header >> p.table >> p.first >> p.second;
}

CSerBuffer& operator>>(CSerBuffer& b, ptGameTableNot& p) { return b >> p.header >> p.table; }

CSerBuffer& operator>>(CSerBuffer& b, ptGameLogic& p) {
  b >> p.header >> p.tick >> p.table >> p.subType;
  // The payload is not copied and the position stays at its first byte. In a 24-byte packet the
  // head takes 20, leaving a length of 4.
  p.payload = b.GetData() + b.GetPos();
  p.payloadLength = b.GetSize() - b.GetPos();
  return b;
}

CSerBuffer& operator>>(CSerBuffer& b, ptGameSysMessage& p) {
  b >> p.header >> p.table >> p.system;
  ReadPacketString(b, p.text);
  return b;
}

CSerBuffer& operator>>(CSerBuffer& b, ptGameSeatContinueNot& p) {
  return b >> p.header >> p.table >> p.chair;
}

CSerBuffer& operator>>(CSerBuffer& b, ptUserListNot& p) {
  b >> p.header >> p.userId >> p.replaceAll;
  ReadPropertyMap(b, p.properties);
  return b;
}

CSerBuffer& operator>>(CSerBuffer& b, ptUserInfoNot& p) {
  b >> p.header >> p.userId >> p.partnerId;
  ReadPacketString(b, p.property);
  ReadPacketString(b, p.text2);
  b >> p.value;
  ReadPacketString(b, p.text3);
  return b;
}

CSerBuffer& operator>>(CSerBuffer& b, ptTableUserListNot& p) {
  // Cleared before the first read, so a reused record ends up empty, not stale, when the count is
  // missing.
  p.items.clear();
  uint32_t count = 0;
  b >> p.header >> count;
  if (b.HasReadError()) return b;
  // Each item is 20 bytes: the count is bounded by what the buffer holds.
  for (uint32_t i = 0; i < count && b.Remaining() >= 20; ++i) {
    std::array<int32_t, 5> item{-1, -1, -1, -1, -1};
    for (int32_t& value : item) b >> value;
    p.items.push_back(item);
  }
  return b;
}

CSerBuffer& operator>>(CSerBuffer& b, ptSeatChangedNot& p) {
  return b >> p.header >> p.chair >> p.cause;
}

void WriteGameEnterReq(CSerBuffer& b, uint32_t table) {
  b << ptPacketHeader(HP_GAME_ENTER_REQ) << table;
}

void WriteSeatChangedNot(CSerBuffer& b, const ptSeatChangedNot& p) {
  b << p.header << p.chair << p.cause;
}

bool WriteGameLogic(CSerBuffer& b, const ptGameLogic& p) {
  const uint32_t length = p.payload != nullptr ? p.payloadLength : 0;
  // Tested before the first write, so a refusal leaves the buffer as it was. From position 0 the
  // largest payload is the capacity less 20 bytes.
  if (length > CSerBuffer::kCapacity - b.GetPos() - kGameLogicHeadBytes) return false;
  b << p.header << p.tick << p.table << p.subType;
  if (length != 0) b.Write(p.payload, length);
  return true;
}

/*
 * Builds and takes apart hall packets one field at a time, within the size limit. On the writing
 * side each field ends in Put, which alone appends bytes and records an overflow. On the reading
 * side a position moves through a borrowed view, and the first failed field makes the later field
 * reads do nothing. Calls can therefore be chained and ok() asked once at the end.
 */
#include "hosts/kerrowv2/server/hall_wire.h"

namespace kerrowv2::server {
namespace {
uint32_t LoadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace

HallWriter::HallWriter(uint32_t type) { U32(kHallPacketMark).U32(type); }

void HallWriter::Put(const uint8_t* data, size_t size) {
  // The subtraction cannot wrap, as the size never passes the limit. A piece that does not fit is
  // dropped whole, and so is everything after it: with 30718 bytes held, a U32 fails and a later
  // Bool is refused too, though it would fit.
  if (m_Overflow || size > kMaxHallPacket - m_Bytes.size()) {
    m_Overflow = true;
    return;
  }
  m_Bytes.insert(m_Bytes.end(), data, data + size);
}

HallWriter& HallWriter::U32(uint32_t value) {
  const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  Put(b, 4);
  return *this;
}

HallWriter& HallWriter::Bool(bool value) {
  const uint8_t b = value ? 1 : 0;
  Put(&b, 1);
  return *this;
}

HallWriter& HallWriter::Char(char value) {
  const auto b = static_cast<uint8_t>(value);
  Put(&b, 1);
  return *this;
}

HallWriter& HallWriter::Str(const std::string& text) {
  U32(static_cast<uint32_t>(text.size()));
  if (text.size() < kLongString) Put(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  return *this;
}

HallWriter& HallWriter::Raw(ByteView bytes) {
  Put(bytes.data(), bytes.size());
  return *this;
}

Bytes HallWriter::Take() { return std::move(m_Bytes); }

HallReader::HallReader(ByteView packet) : m_Bytes(packet) {
  if (packet.size() < 8 || packet.size() > kMaxHallPacket) {
    m_Ok = false;
    // Leaves nothing remaining, so Rest gives an empty view.
    m_Pos = packet.size();
    return;
  }
  m_HeaderOk = true;
  m_Mark = LoadLe32(packet.data());
  m_Type = LoadLe32(packet.data() + 4);
  m_Pos = 8;
}

HallReader& HallReader::U32(uint32_t& value) {
  if (!m_Ok) return *this;
  if (Remaining() < 4) {
    m_Ok = false;
    return *this;
  }
  value = LoadLe32(m_Bytes.data() + m_Pos);
  m_Pos += 4;
  return *this;
}

HallReader& HallReader::I32(int32_t& value) {
  // Starts from the current value, so a failed U32 writes the same number back.
  uint32_t raw = static_cast<uint32_t>(value);
  U32(raw);
  value = static_cast<int32_t>(raw);
  return *this;
}

HallReader& HallReader::Bool(bool& value) {
  if (!m_Ok) return *this;
  if (Remaining() < 1) {
    m_Ok = false;
    return *this;
  }
  value = m_Bytes[m_Pos++] != 0;
  return *this;
}

HallReader& HallReader::Char(char& value) {
  if (!m_Ok) return *this;
  if (Remaining() < 1) {
    m_Ok = false;
    return *this;
  }
  value = static_cast<char>(m_Bytes[m_Pos++]);
  return *this;
}

HallReader& HallReader::Str(std::string& text) {
  if (!m_Ok) return *this;
  uint32_t length = 0;
  if (Remaining() < 4) {
    m_Ok = false;
    return *this;
  }
  U32(length);
  // Only the length was sent: the reader stays ok and goes on with the next field.
  if (length >= kLongString) return *this;
  if (Remaining() < length) {
    m_Ok = false;
    return *this;
  }
  text.assign(reinterpret_cast<const char*>(m_Bytes.data() + m_Pos), length);
  m_Pos += length;
  return *this;
}

// The view points into the caller's packet and must not outlive it.
ByteView HallReader::Rest() {
  ByteView rest = m_Bytes.subspan(m_Pos);
  m_Pos = m_Bytes.size();
  return rest;
}

uint32_t HallPacketType(ByteView packet) {
  return packet.size() < 8 ? 0 : LoadLe32(packet.data() + 4);
}

}  // namespace kerrowv2::server

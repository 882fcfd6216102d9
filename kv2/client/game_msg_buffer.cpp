/*
 * Packs values into one fixed-size byte array and unpacks them again. The typed writers append
 * through Write and the typed readers consume through Read, each with its own position, and those
 * two do the bounds checks and raise the error bits. Nothing here clears a bit, so calls can be
 * chained and tested once at the end.
 */
#include "kv2/client/game_msg_buffer.h"

#include <bit>
#include <cstring>

bool CGameMsgBuffer::Write(const void* bytes, int length) {
  // Comparing with the room left avoids adding length to m_Size, which could overflow. With 30716
  // bytes stored, 4 more fit and 5 are refused.
  if (length < 0 || (length > 0 && bytes == nullptr) || length > kCapacity - m_Size) {
    m_ErrorFlags |= WRITE_ERROR;
    return false;
  }
  // The guard keeps a null pointer, allowed with length 0, away from memcpy.
  if (length > 0) std::memcpy(m_Data + m_Size, bytes, static_cast<size_t>(length));
  m_Size += length;
  return true;
}

bool CGameMsgBuffer::Read(void* destination, int length) {
  if (length < 0 || length > m_Size - m_ReadPos) {
    m_ErrorFlags |= READ_ERROR;
    return false;
  }
  if (length > 0) std::memcpy(destination, m_Data + m_ReadPos, static_cast<size_t>(length));
  m_ReadPos += length;
  return true;
}

void CGameMsgBuffer::SetReadPosition(int position) {
  // Keeping the position within 0 .. m_Size means Remaining can never be negative, which the
  // checks in Read and ReadString rely on.
  m_ReadPos = position < 0 ? 0 : (position > m_Size ? m_Size : position);
}

CGameMsgBuffer& CGameMsgBuffer::ReadUInt32(uint32_t& value) {
  uint8_t b[4];
  if (Read(b, 4)) {
    // Each byte is widened to unsigned before the shift, so a high byte of 0x80 or more cannot
    // reach a sign bit. Bytes 0, 0, 1, 2 give 258.
    value = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
  }
  return *this;
}

CGameMsgBuffer& CGameMsgBuffer::ReadInt32(int32_t& value) {
  auto u = static_cast<uint32_t>(value);  // unchanged by a short read
  ReadUInt32(u);
  value = static_cast<int32_t>(u);
  return *this;
}

CGameMsgBuffer& CGameMsgBuffer::ReadByte(uint8_t& value) {
  Read(&value, 1);
  return *this;
}

CGameMsgBuffer& CGameMsgBuffer::ReadFloat(float& value) {
  uint8_t b[4];
  if (Read(b, 4)) {
    uint32_t u =
        uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
    // The assembled bits are reinterpreted, not converted: bytes 00 00 A0 3F give 0x3FA00000,
    // which is 1.25. NaN and infinities pass through here.
    value = std::bit_cast<float>(u);
  }
  return *this;
}

CGameMsgBuffer& CGameMsgBuffer::ReadCell(BoardCell& cell) {
  uint8_t b[4];
  bool ok = true;
  // Read stands before && so that it runs for all four bytes; the cell is assigned only if each
  // succeeded.
  for (auto& byte : b) ok = Read(&byte, 1) && ok;
  if (ok) {
    cell.row = static_cast<int8_t>(b[0]);
    cell.column = static_cast<int8_t>(b[1]);
    cell.side = b[2];
    cell.type = b[3];
  }
  return *this;
}

CGameMsgBuffer& CGameMsgBuffer::ReadString(std::string& text) {
  uint8_t b[4];
  if (!Read(b, 4)) return *this;
  uint32_t length = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
  if (length < kMaxStringLength) {
    // At most 4095 bytes are allocated here, however large a length the payload claims.
    std::string bytes(length, '\0');
    if (Read(bytes.data(), static_cast<int>(length))) text = std::move(bytes);
    return *this;
  }
  // An over-long string is taken as empty; its bytes are passed over so that they are not
  // read as the fields that follow it.
  if (length > static_cast<uint32_t>(Remaining())) {
    m_ErrorFlags |= READ_ERROR;
    return *this;
  }
  m_ReadPos += static_cast<int>(length);
  text.clear();
  return *this;
}

CGameMsgBuffer& CGameMsgBuffer::WriteUInt32(uint32_t value) {
  const uint8_t b[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                        static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
  Write(b, 4);
  return *this;
}

CGameMsgBuffer& CGameMsgBuffer::WriteInt32(int32_t value) {
  return WriteUInt32(static_cast<uint32_t>(value));
}

CGameMsgBuffer& CGameMsgBuffer::WriteByte(uint8_t value) {
  Write(&value, 1);
  return *this;
}

CGameMsgBuffer& CGameMsgBuffer::WriteFloat(float value) {
  uint32_t u = std::bit_cast<uint32_t>(value);
  const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                        static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
  Write(b, 4);
  return *this;
}

CGameMsgBuffer& CGameMsgBuffer::WriteCell(const BoardCell& cell) {
  const uint8_t b[4] = {static_cast<uint8_t>(cell.row), static_cast<uint8_t>(cell.column),
                        cell.side, cell.type};
  for (uint8_t byte : b) Write(&byte, 1);
  return *this;
}

CGameMsgBuffer& CGameMsgBuffer::WriteString(const std::string& text) {
  // Checking the size first keeps the casts to 32 bits below from cutting off a very long text's
  // length.
  if (text.size() > static_cast<size_t>(kCapacity)) {
    m_ErrorFlags |= WRITE_ERROR;
    return *this;
  }
  WriteUInt32(static_cast<uint32_t>(text.size()));
  Write(text.data(), static_cast<int>(text.size()));
  return *this;
}

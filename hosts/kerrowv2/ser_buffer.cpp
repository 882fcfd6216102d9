/*
 * Packs values into a fixed array, with one position shared by reading and writing, so a buffer
 * just written must be rewound before it is read. Integers travel lowest byte first on any
 * machine. A read or write that does not fit moves nothing and sets a bit in m_Errors that later
 * calls leave set, so a caller can chain many reads and check once.
 */
#include "hosts/kerrowv2/ser_buffer.h"

#include <cstring>

CSerBuffer::CSerBuffer(const CSerBuffer& other)
    : m_Size(other.m_Size), m_Pos(other.m_Pos), m_Errors(other.m_Errors) {
  std::memcpy(m_Data, other.m_Data, m_Size);
}

CSerBuffer& CSerBuffer::operator=(const CSerBuffer& other) {
  if (this != &other) {
    std::memcpy(m_Data, other.m_Data, other.m_Size);
    m_Size = other.m_Size;
    m_Pos = other.m_Pos;
    m_Errors = other.m_Errors;
  }
  return *this;
}

// Clamps to the written size, so a position of 20 in a 12-byte buffer becomes 12 and Remaining()
// is 0.
void CSerBuffer::SetPos(uint32_t pos) { m_Pos = pos < m_Size ? pos : m_Size; }

void CSerBuffer::Clear() {
  m_Size = 0;
  m_Pos = 0;
  m_Errors = 0;
}

bool CSerBuffer::Read(void* destination, uint32_t length) {
  if (length > Remaining()) {
    m_Errors |= kReadPastEnd;
    return false;
  }
  // A zero length may come with a null pointer, which memcpy does not allow.
  if (length != 0) std::memcpy(destination, m_Data + m_Pos, length);
  m_Pos += length;
  return true;
}

bool CSerBuffer::Write(const void* source, uint32_t length) {
  // Subtracting from the capacity avoids the wrap that m_Pos + length could have with a huge
  // length.
  if (length > kCapacity - m_Pos) {
    m_Errors |= kOverflow;
    return false;
  }
  if (length != 0) std::memcpy(m_Data + m_Pos, source, length);
  m_Pos += length;
  // Writing after a rewind overwrites in place; the size grows only past the old end.
  if (m_Pos > m_Size) m_Size = m_Pos;
  return true;
}

CSerBuffer& CSerBuffer::operator>>(uint32_t& value) {
  uint8_t b[4];
  if (Read(b, 4)) {
    // The bytes 84 00 00 00 (hex) give 132. The casts come first so that a high top byte is not
    // shifted into a sign bit.
    value = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
            static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
  }
  return *this;
}

CSerBuffer& CSerBuffer::operator>>(int32_t& value) {
  // Starts from the old value, so a failed read leaves it unchanged.
  uint32_t raw = static_cast<uint32_t>(value);
  *this >> raw;
  value = static_cast<int32_t>(raw);
  return *this;
}

CSerBuffer& CSerBuffer::operator>>(bool& value) {
  uint8_t b = 0;
  // Any nonzero byte reads as true, though writing produces only 0 or 1.
  if (Read(&b, 1)) value = b != 0;
  return *this;
}

CSerBuffer& CSerBuffer::operator>>(char& value) {
  Read(&value, 1);
  return *this;
}

CSerBuffer& CSerBuffer::operator<<(uint32_t value) {
  const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  Write(b, 4);
  return *this;
}

CSerBuffer& CSerBuffer::operator<<(int32_t value) { return *this << static_cast<uint32_t>(value); }

CSerBuffer& CSerBuffer::operator<<(bool value) {
  const uint8_t b = value ? 1 : 0;
  Write(&b, 1);
  return *this;
}

CSerBuffer& CSerBuffer::operator<<(char value) {
  Write(&value, 1);
  return *this;
}

CSerBuffer& operator<<(CSerBuffer& buffer, const ptPacketHeader& header) {
  return buffer << header.first << header.type;
}

CSerBuffer& operator>>(CSerBuffer& buffer, ptPacketHeader& header) {
  return buffer >> header.first >> header.type;
}

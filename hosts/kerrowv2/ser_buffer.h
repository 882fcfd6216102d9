// CSerBuffer: the host library's serialisation buffer that every hall packet travels in, and
// ptPacketHeader, the header each packet starts with.
//
// 30720 data bytes, a size (bytes held) and one position shared by reading and writing. A
// write goes at the position, moves it on and grows the size; a read takes bytes between the
// position and the size. Encoding: 32-bit values little-endian, bool and char one byte each.
// A read that finds fewer bytes than it needs leaves its target unchanged and sets the read
// error flag; a write that would pass 30720 bytes writes nothing and sets the overflow flag.
#pragma once

#include <cstdint>

class CSerBuffer {
 public:
  static constexpr uint32_t kCapacity = 30720;
  enum : uint32_t { kReadPastEnd = 1, kOverflow = 2 };

  CSerBuffer() = default;
  CSerBuffer(const CSerBuffer& other);
  CSerBuffer& operator=(const CSerBuffer& other);
  virtual ~CSerBuffer() = default;

  const uint8_t* GetData() const { return m_Data; }
  uint32_t GetSize() const { return m_Size; }
  uint32_t GetPos() const { return m_Pos; }
  // Clamped to the size.
  void SetPos(uint32_t pos);
  uint32_t Remaining() const { return m_Size - m_Pos; }
  // Empty again: size, position and flags 0.
  void Clear();
  uint32_t GetErrors() const { return m_Errors; }
  bool HasReadError() const { return (m_Errors & kReadPastEnd) != 0; }
  bool HasOverflow() const { return (m_Errors & kOverflow) != 0; }

  // False (flag set, nothing copied) when the bytes are not there / do not fit.
  bool Read(void* destination, uint32_t length);
  bool Write(const void* source, uint32_t length);

  CSerBuffer& operator>>(uint32_t& value);
  CSerBuffer& operator>>(int32_t& value);
  CSerBuffer& operator>>(bool& value);  // any nonzero byte is true
  CSerBuffer& operator>>(char& value);
  CSerBuffer& operator<<(uint32_t value);
  CSerBuffer& operator<<(int32_t value);
  CSerBuffer& operator<<(bool value);
  CSerBuffer& operator<<(char value);

 private:
  uint8_t m_Data[kCapacity] = {};
  uint32_t m_Size = 0;
  uint32_t m_Pos = 0;
  uint32_t m_Errors = 0;
};

// The first header value of every packet of this host (a protocol mark, copied unchanged).
constexpr uint32_t kPacketHeaderFirst = 0x4B560002;

struct ptPacketHeader {
  ptPacketHeader() = default;
  explicit ptPacketHeader(uint32_t packetType) : type(packetType) {}
  uint32_t first = kPacketHeaderFirst;
  uint32_t type = 0;
};

CSerBuffer& operator<<(CSerBuffer& buffer, const ptPacketHeader& header);
CSerBuffer& operator>>(CSerBuffer& buffer, ptPacketHeader& header);

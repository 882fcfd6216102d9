// The byte form of the KerrowV2 hall packets, as the server writes and reads them. A packet is
// a header {uint32 mark, uint32 type} and its fields: 32-bit values little-endian, bool and
// char one byte, a string a uint32 length followed by its bytes when the length is below 4096
// (a longer string travels as its length alone, and a reader keeps its target then). At most
// 30720 bytes in all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kerrowv2::server {

constexpr uint32_t kHallPacketMark = 0x4B560002;
constexpr size_t kMaxHallPacket = 30720;
constexpr uint32_t kLongString = 4096;

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

class HallWriter {
 public:
  explicit HallWriter(uint32_t type);
  HallWriter& U32(uint32_t value);
  HallWriter& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
  HallWriter& Bool(bool value);
  HallWriter& Char(char value);
  HallWriter& Str(const std::string& text);
  HallWriter& Raw(ByteView bytes);
  // The packet; false from ok() when it grew past 30720 bytes (the bytes are then cut there).
  Bytes Take();
  bool ok() const { return !m_Overflow; }

 private:
  void Put(const uint8_t* data, size_t size);
  Bytes m_Bytes;
  bool m_Overflow = false;
};

// Reads fields in order from a packet (after its header). A field that is not all there fails
// the reader (ok() false) and leaves its target unchanged.
class HallReader {
 public:
  explicit HallReader(ByteView packet);
  // False when the packet is shorter than its header or longer than 30720 bytes.
  bool HeaderOk() const { return m_HeaderOk; }
  uint32_t Mark() const { return m_Mark; }
  uint32_t Type() const { return m_Type; }

  HallReader& U32(uint32_t& value);
  HallReader& I32(int32_t& value);
  HallReader& Bool(bool& value);
  HallReader& Char(char& value);
  HallReader& Str(std::string& text);
  // Every byte left.
  ByteView Rest();
  size_t Remaining() const { return m_Bytes.size() - m_Pos; }
  bool ok() const { return m_Ok; }

 private:
  ByteView m_Bytes;
  size_t m_Pos = 0;
  bool m_Ok = true;
  bool m_HeaderOk = false;
  uint32_t m_Mark = 0;
  uint32_t m_Type = 0;
};

// The type of a packet, 0 when it is shorter than its header.
uint32_t HallPacketType(ByteView packet);

}  // namespace kerrowv2::server

// Little-endian reads and writes on byte buffers, for the BMP and TGA codecs.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform::gfx {

class LeReader {
 public:
  explicit LeReader(std::span<const uint8_t> bytes) : m_Bytes(bytes) {}
  size_t Size() const { return m_Bytes.size(); }
  // True when `count` bytes from `offset` are present.
  bool Has(uint64_t offset, uint64_t count) const {
    return offset <= m_Bytes.size() && count <= m_Bytes.size() - offset;
  }
  // Callers check Has first; these read 0 past the end rather than out of bounds.
  uint8_t U8(size_t at) const { return at < m_Bytes.size() ? m_Bytes[at] : 0; }
  uint16_t U16(size_t at) const { return static_cast<uint16_t>(U8(at) | (U8(at + 1) << 8)); }
  uint32_t U32(size_t at) const {
    return static_cast<uint32_t>(U16(at)) | (static_cast<uint32_t>(U16(at + 2)) << 16);
  }
  int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
  const uint8_t* Data() const { return m_Bytes.data(); }

 private:
  std::span<const uint8_t> m_Bytes;
};

inline void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

}  // namespace platform::gfx

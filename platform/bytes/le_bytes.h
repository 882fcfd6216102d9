// Little-endian reads and writes of byte buffers: the one place the platform and the tools
// spell out the byte order of the file formats they read and write (BMP, TGA, ICO, WAV,
// version blocks, zip archives).
#pragma once

#include <cstdint>
#include <span>

namespace platform::bytes {

constexpr uint16_t GetLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
constexpr uint32_t GetLe32(const uint8_t* p) {
  return static_cast<uint32_t>(GetLe16(p)) | (static_cast<uint32_t>(GetLe16(p + 2)) << 16);
}

// Appends to a byte container (std::vector<uint8_t>, std::string).
template <typename Bytes>
void PutLe16(Bytes& out, uint32_t v) {
  using Byte = typename Bytes::value_type;
  out.push_back(static_cast<Byte>(v & 0xFF));
  out.push_back(static_cast<Byte>((v >> 8) & 0xFF));
}
template <typename Bytes>
void PutLe32(Bytes& out, uint32_t v) {
  PutLe16(out, v & 0xFFFF);
  PutLe16(out, v >> 16);
}

// Bounded reads at offsets of a buffer.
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

}  // namespace platform::bytes

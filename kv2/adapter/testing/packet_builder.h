// Builds hall packets in the host buffer's encoding for the adapter's tests, field by field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/kerrowv2/ser_buffer.h"

namespace kv2::testing {

class PacketBuilder {
 public:
  explicit PacketBuilder(uint32_t type) { m_Buffer << ptPacketHeader(type); }
  PacketBuilder& U32(uint32_t v) { return m_Buffer << v, *this; }
  PacketBuilder& I32(int32_t v) { return m_Buffer << v, *this; }
  PacketBuilder& Bool(bool v) { return m_Buffer << v, *this; }
  PacketBuilder& Str(const std::string& text) {
    m_Buffer << static_cast<uint32_t>(text.size());
    if (text.size() < 4096) m_Buffer.Write(text.data(), static_cast<uint32_t>(text.size()));
    return *this;
  }
  PacketBuilder& Raw(const std::vector<uint8_t>& bytes) {
    m_Buffer.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return *this;
  }
  std::vector<uint8_t> Bytes() const {
    return std::vector<uint8_t>(m_Buffer.GetData(), m_Buffer.GetData() + m_Buffer.GetSize());
  }
  // A heap buffer at position 0, as the network thread hands packets over.
  CSerBuffer* NewBuffer() const {
    auto* buffer = new CSerBuffer(m_Buffer);
    buffer->SetPos(0);
    return buffer;
  }
  CSerBuffer Buffer() const {
    CSerBuffer copy(m_Buffer);
    copy.SetPos(0);
    return copy;
  }

 private:
  CSerBuffer m_Buffer;
};

// Reads a sent packet back with the host buffer.
inline CSerBuffer ReadBack(const std::vector<uint8_t>& packet) {
  CSerBuffer buffer;
  buffer.Write(packet.data(), static_cast<uint32_t>(packet.size()));
  buffer.SetPos(0);
  return buffer;
}

}  // namespace kv2::testing

/*
 * Computes checksums through zlib and runs a byte-wise stream cipher over three chained keys. Each
 * key-stream byte comes from m_K2 alone, and Update then mixes the plain byte into all three keys,
 * so bytes must pass through one object once and in order.
 */
#include "engines/hge/zip_crypto.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace hge {
namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> t{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}
constexpr std::array<uint32_t, 256> kTable = MakeTable();

uint32_t CrcByte(uint32_t crc, uint8_t b) { return kTable[(crc ^ b) & 0xFF] ^ (crc >> 8); }

}  // namespace

uint32_t Crc32Update(uint32_t crc, std::span<const uint8_t> bytes) {
  // zlib's CRC-32 is the zip checksum; the table above only serves the key schedule.
  while (!bytes.empty()) {
    // zlib takes a uInt length, so longer spans go in pieces of at most 1 GiB; an empty span
    // returns crc unchanged.
    const size_t n = std::min<size_t>(bytes.size(), 1u << 30);
    crc = static_cast<uint32_t>(crc32(crc, bytes.data(), static_cast<uInt>(n)));
    bytes = bytes.subspan(n);
  }
  return crc;
}

ZipCryptoKeys::ZipCryptoKeys(std::string_view password) {
  for (char c : password) Update(static_cast<uint8_t>(c));
}

void ZipCryptoKeys::Update(uint8_t plain) {
  m_K0 = CrcByte(m_K0, plain);
  m_K1 = (m_K1 + (m_K0 & 0xFF)) * 134775813u + 1;
  m_K2 = CrcByte(m_K2, static_cast<uint8_t>(m_K1 >> 24));
}

uint8_t ZipCryptoKeys::KeyStream() const {
  // 16 bits for t keep the product within 32: m_K2 = 0x34567890 gives t = 0x7892 and the byte
  // 0xAB.
  uint32_t t = (m_K2 | 2) & 0xFFFF;
  return static_cast<uint8_t>((t * (t ^ 1)) >> 8);
}

uint8_t ZipCryptoKeys::Decrypt(uint8_t c) {
  uint8_t p = c ^ KeyStream();
  // The keys advance on the plain byte, here the output, in Encrypt the input; otherwise the two
  // key streams would part.
  Update(p);
  return p;
}

uint8_t ZipCryptoKeys::Encrypt(uint8_t p) {
  uint8_t c = p ^ KeyStream();
  Update(p);
  return c;
}

void ZipCryptoKeys::Decrypt(std::span<uint8_t> bytes) {
  for (uint8_t& b : bytes) b = Decrypt(b);
}

}  // namespace hge

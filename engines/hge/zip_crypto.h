// Traditional PKWARE zip encryption ("ZipCrypto"): the three-key stream cipher keyed by the
// password. Obfuscation only, not security; it is what skin packs are made with.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace hge {

uint32_t Crc32Update(uint32_t crc, std::span<const uint8_t> bytes);  // zlib-compatible

class ZipCryptoKeys {
 public:
  explicit ZipCryptoKeys(std::string_view password);
  uint8_t Decrypt(uint8_t c);
  uint8_t Encrypt(uint8_t p);
  void Decrypt(std::span<uint8_t> bytes);

 private:
  void Update(uint8_t plain);
  uint8_t KeyStream() const;
  uint32_t m_K0 = 0x12345678;
  uint32_t m_K1 = 0x23456789;
  uint32_t m_K2 = 0x34567890;
};

constexpr size_t kZipCryptoHeaderSize = 12;

}  // namespace hge

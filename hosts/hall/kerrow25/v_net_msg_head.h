// The 4-byte header in front of every game message: a little-endian uint16 whose low 15 bits
// are the total size (header included), a byte with the main type in bits 2-7, and the sub id.
// Bit 15 of the size word and bits 0-1 of the type byte are the host's flags.
#pragma once

#include <cstddef>
#include <cstdint>

struct VNetMsgHead {
  static constexpr size_t kSize = 4;

  uint16_t size = 0;     // 0..0x7FFF
  uint8_t mainType = 0;  // 0..63
  uint8_t subId = 0;
  bool compressed = false;  // bit 15 of the size word
  bool encrypted = false;   // bit 0 of the type byte
  bool direct = false;      // bit 1 of the type byte

  void SetHead(uint16_t totalSize, uint8_t main, uint8_t sub, bool compress, bool encrypt,
               bool send_direct);
  // Writes the 4 header bytes.
  void Write(uint8_t* out) const;
  // Reads a header; false when fewer than 4 bytes are given.
  static bool Read(const uint8_t* data, size_t length, VNetMsgHead& out);
  // True when the type byte, its host bits cleared, carries `main`.
  static bool HasMainType(const uint8_t* data, size_t length, uint8_t main);
};

// Deterministic zip packs with traditional PKWARE encryption: raw deflate (zlib level 9),
// fixed entry dates, and the 12-byte encryption headers drawn from a seeded generator, so
// the same entries and password always give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skingen {

struct ZipEntry {
  std::string name;  // as stored; bytes >= 0x80 are taken as UTF-8 and flagged so
  std::vector<uint8_t> data;
};

// An empty password writes unencrypted entries.
std::vector<uint8_t> WriteZip(const std::vector<ZipEntry>& entries, const std::string& password,
                              uint32_t seed);

}  // namespace skingen

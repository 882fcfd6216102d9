/*
 * Builds a ZIP archive in memory in two passes. The first writes each entry's local header and
 * body, deflated or stored and, given a password, encrypted with ZipCrypto; the second writes the
 * central directory and the end record. What the directory must repeat travels between them in
 * `done`, which stays in step with `entries` by index. The fixed date and the seeded generator
 * keep clock and chance out of the bytes.
 */
#include "tools/skingen/zip_writer.h"

#include <zlib.h>

#include <stdexcept>

#include "engines/hge/zip_crypto.h"
#include "platform/bytes/le_bytes.h"
#include "tools/skingen/canvas.h"

namespace skingen {

namespace {

// 1 January 2000, 00:00, in DOS form: every entry carries it.
constexpr uint16_t kDosTime = 0;
// Year since 1980 from bit 9, month from bit 5, day below: 10240 + 32 + 1 = 0x2821.
constexpr uint16_t kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;

using platform::bytes::PutLe16;
using platform::bytes::PutLe32;

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
  z_stream zs{};
  // Negative window bits give raw deflate without zlib's header and trailer, as ZIP requires.
  if (deflateInit2(&zs, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())) + 16);
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&zs, Z_FINISH);
  // Freed before the check so that a throw doesn't leak the state.
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
  out.resize(zs.total_out);
  return out;
}

struct Written {
  uint32_t offset, crc, csize, usize;
  uint16_t flags, method;
};

}  // namespace

std::vector<uint8_t> WriteZip(const std::vector<ZipEntry>& entries, const std::string& password,
                              uint32_t seed) {
  std::vector<uint8_t> out;
  std::vector<Written> done;
  Rng rng(seed);
  for (const ZipEntry& e : entries) {
    Written w{};
    w.offset = static_cast<uint32_t>(out.size());
    // Taken over the plain data, before compression and encryption.
    w.crc = hge::Crc32Update(0, e.data);
    w.usize = static_cast<uint32_t>(e.data.size());
    std::vector<uint8_t> body = Deflate(e.data);
    w.method = 8;
    // Data that doesn't shrink is stored as method 0; an empty entry always is.
    if (body.size() >= e.data.size()) body = e.data, w.method = 0;
    bool utf8 = false;
    for (unsigned char c : e.name) utf8 |= c >= 0x80;
    // Bit 0 marks encryption, bit 11 a UTF-8 name; both together give 0x801.
    w.flags = static_cast<uint16_t>((password.empty() ? 0 : 1) | (utf8 ? 0x800 : 0));
    if (!password.empty()) {
      // Fresh keys for each entry, since every encrypted byte advances their state.
      hge::ZipCryptoKeys keys(password);
      std::vector<uint8_t> enc;
      enc.reserve(body.size() + hge::kZipCryptoHeaderSize);
      for (size_t i = 0; i + 1 < hge::kZipCryptoHeaderSize; ++i) {
        enc.push_back(keys.Encrypt(static_cast<uint8_t>(rng.Next() >> 13)));
      }
      // Readers compare this byte with the CRC to detect a wrong password.
      enc.push_back(keys.Encrypt(static_cast<uint8_t>(w.crc >> 24)));  // the check byte
      for (uint8_t b : body) enc.push_back(keys.Encrypt(b));
      body = std::move(enc);
    }
    // Includes the encryption header, so it's set only now.
    w.csize = static_cast<uint32_t>(body.size());
    PutLe32(out, 0x04034b50);
    PutLe16(out, 20);
    PutLe16(out, w.flags);
    PutLe16(out, w.method);
    PutLe16(out, kDosTime);
    PutLe16(out, kDosDate);
    PutLe32(out, w.crc);
    PutLe32(out, w.csize);
    PutLe32(out, w.usize);
    PutLe16(out, static_cast<uint32_t>(e.name.size()));
    PutLe16(out, 0);
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.insert(out.end(), body.begin(), body.end());
    done.push_back(w);
  }
  uint32_t dirStart = static_cast<uint32_t>(out.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const Written& w = done[i];
    const std::string& name = entries[i].name;
    PutLe32(out, 0x02014b50);
    PutLe16(out, 20);  // made by: MS-DOS, version 2.0
    PutLe16(out, 20);
    PutLe16(out, w.flags);
    PutLe16(out, w.method);
    PutLe16(out, kDosTime);
    PutLe16(out, kDosDate);
    PutLe32(out, w.crc);
    PutLe32(out, w.csize);
    PutLe32(out, w.usize);
    PutLe16(out, static_cast<uint32_t>(name.size()));
    PutLe16(out, 0);  // extra
    PutLe16(out, 0);  // comment
    PutLe16(out, 0);  // disk
    PutLe16(out, 0);  // internal attributes
    PutLe32(out, 0);  // external attributes
    PutLe32(out, w.offset);
    out.insert(out.end(), name.begin(), name.end());
  }
  uint32_t dirSize = static_cast<uint32_t>(out.size()) - dirStart;
  PutLe32(out, 0x06054b50);
  PutLe16(out, 0);
  PutLe16(out, 0);
  // The entry count appears twice: for this disk and for the whole archive.
  PutLe16(out, static_cast<uint32_t>(entries.size()));
  PutLe16(out, static_cast<uint32_t>(entries.size()));
  PutLe32(out, dirSize);
  PutLe32(out, dirStart);
  PutLe16(out, 0);
  return out;
}

}  // namespace skingen

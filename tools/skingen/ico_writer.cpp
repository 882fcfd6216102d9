/*
 * Serialises a list of surfaces into icon bytes in memory: a 6-byte header, one 16-byte directory
 * entry per picture, then the DIBs in the same order. The DIBs are built before the directory
 * because each entry holds its DIB's size and offset.
 */
#include "tools/skingen/ico_writer.h"

#include "platform/bytes/le_bytes.h"

namespace skingen {

namespace {
using platform::bytes::PutLe16;
using platform::bytes::PutLe32;

std::vector<uint8_t> Dib(const platform::gfx::Surface& s) {
  std::vector<uint8_t> o;
  int w = s.Width(), h = s.Height();
  // Mask rows hold one bit per pixel, padded to 4 bytes: w = 48 gives (79 / 32) * 4 = 8.
  int maskPitch = ((w + 31) / 32) * 4;
  PutLe32(o, 40);
  PutLe32(o, static_cast<uint32_t>(w));
  PutLe32(o, static_cast<uint32_t>(h * 2));  // colour rows, then mask rows
  PutLe16(o, 1);
  PutLe16(o, 32);
  PutLe32(o, 0);
  PutLe32(o, static_cast<uint32_t>(w * h * 4 + maskPitch * h));
  for (int i = 0; i < 4; ++i) PutLe32(o, 0);
  // A positive height means the rows are stored bottom-up.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) PutLe32(o, s.At(x, y));  // B, G, R, A in little-endian order
  }
  for (int y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> row(static_cast<size_t>(maskPitch), 0);
    for (int x = 0; x < w; ++x) {
      // Only alpha 0 sets a bit, leftmost pixel highest: x = 10 sets 0x20 in byte 1.
      if ((s.At(x, y) >> 24) == 0)
        row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    o.insert(o.end(), row.begin(), row.end());
  }
  return o;
}
}  // namespace

std::vector<uint8_t> WriteIco(const std::vector<platform::gfx::Surface>& pictures) {
  std::vector<uint8_t> o;
  PutLe16(o, 0);
  PutLe16(o, 1);
  PutLe16(o, static_cast<uint32_t>(pictures.size()));
  std::vector<std::vector<uint8_t>> dibs;
  for (const auto& p : pictures) dibs.push_back(Dib(p));
  // With three pictures the first DIB starts at 6 + 48 = 54.
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(pictures.size());
  for (size_t i = 0; i < pictures.size(); ++i) {
    o.push_back(static_cast<uint8_t>(pictures[i].Width() & 0xFF));  // 256 is written as 0
    o.push_back(static_cast<uint8_t>(pictures[i].Height() & 0xFF));
    o.push_back(0);
    o.push_back(0);
    PutLe16(o, 1);
    PutLe16(o, 32);
    PutLe32(o, static_cast<uint32_t>(dibs[i].size()));
    PutLe32(o, offset);
    offset += static_cast<uint32_t>(dibs[i].size());
  }
  for (const auto& d : dibs) o.insert(o.end(), d.begin(), d.end());
  return o;
}

}  // namespace skingen

/*
 * Turns a picture into a complete TGA file in memory: an 18-byte header, then the pixels.
 */
#include "tools/skingen/tga_writer.h"

namespace skingen {

std::vector<uint8_t> EncodeTga32(const platform::gfx::Surface& picture) {
  const int w = picture.Width(), h = picture.Height();
  std::vector<uint8_t> out(18, 0);
  out.reserve(18 + static_cast<size_t>(w) * h * 4);
  out[2] = 2;  // uncompressed true colour
  // Sizes are 16-bit, low byte first: 300 becomes 44, 1.
  out[12] = static_cast<uint8_t>(w);
  out[13] = static_cast<uint8_t>(w >> 8);
  out[14] = static_cast<uint8_t>(h);
  out[15] = static_cast<uint8_t>(h >> 8);
  out[16] = 32;
  out[17] = 0x28;  // 8 alpha bits, rows from the top
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const platform::gfx::Argb c = picture.At(x, y);
      // Going up from the lowest byte gives blue, green, red, alpha.
      out.insert(out.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8),
                             static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 24)});
    }
  }
  return out;
}

}  // namespace skingen

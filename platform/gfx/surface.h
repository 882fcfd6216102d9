// 32-bit ARGB pixel surfaces: the frame buffers, textures and bitmaps everything draws on.
// A pixel is 0xAARRGGBB in a uint32_t; rows are stored top-down, pitch = width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gfx {

using Argb = uint32_t;

constexpr Argb MakeArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}
constexpr uint32_t AlphaOf(Argb c) { return c >> 24; }
constexpr uint32_t RedOf(Argb c) { return (c >> 16) & 0xFF; }
constexpr uint32_t GreenOf(Argb c) { return (c >> 8) & 0xFF; }
constexpr uint32_t BlueOf(Argb c) { return c & 0xFF; }

// Half-open pixel rectangle: left <= x < right, top <= y < bottom.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool Empty() const { return right <= left || bottom <= top; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  PixelRect Intersect(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

class Surface {
 public:
  // Largest width or height a surface may have; image readers refuse anything bigger.
  static constexpr int kMaxDimension = 16384;
  // Largest pixel count (64 MiB of pixels), so a hostile header cannot ask for gigabytes.
  static constexpr int64_t kMaxPixels = int64_t{1} << 24;

  Surface() = default;
  // Sizes outside 0..kMaxDimension (or above kMaxPixels) give an empty surface.
  Surface(int width, int height, Argb fill = 0);

  static bool SizeAllowed(int64_t width, int64_t height);

  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  bool Empty() const { return m_Width == 0 || m_Height == 0; }
  PixelRect Bounds() const { return {0, 0, m_Width, m_Height}; }

  Argb* Pixels() { return m_Pixels.data(); }
  const Argb* Pixels() const { return m_Pixels.data(); }
  Argb* Row(int y) { return m_Pixels.data() + static_cast<size_t>(y) * m_Width; }
  const Argb* Row(int y) const { return m_Pixels.data() + static_cast<size_t>(y) * m_Width; }

  // Reads outside the surface give 0; writes outside are ignored.
  Argb At(int x, int y) const;
  void Set(int x, int y, Argb c);

  void Fill(Argb c);
  void FillRect(const PixelRect& r, Argb c);
  // Copies src's rectangle `from` to (x, y), clipped to both surfaces.
  void CopyFrom(const Surface& src, const PixelRect& from, int x, int y);

  bool operator==(const Surface&) const = default;

 private:
  int m_Width = 0;
  int m_Height = 0;
  std::vector<Argb> m_Pixels;
};

}  // namespace platform::gfx

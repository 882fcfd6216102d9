// The synthetic glyph source: every character is a box of fixed size whose outline is fully
// covered and whose inside shows the character's low 16 bits, one cell per bit, so any two
// characters differ and a test can predict every pixel.
//
// For pixel height h (em or cell height alike): ascent = h - h / 8, descent = h / 8; the
// advance is h / 2 below U+2000 and h from there on; the black box is (advance - 1) wide and
// (h - 2) high, its top one pixel below the cell top. In grey the set inner cells have
// coverage 128, the outline 255. Space and control characters are blank.
#include <algorithm>
#include <map>
#include <mutex>

#include "platform/gfx/glyph_face.h"

namespace platform::gfx {
namespace {

class SyntheticFace : public GlyphFace {
 public:
  explicit SyntheticFace(const FontRequest& r) {
    int h = r.height < 0 ? -r.height : r.height == 0 ? 12 : r.height;
    if (h > 512) h = 512;
    m_Height = h;
    m_Bold = r.weight >= 600;
    m_Metrics.height = h;
    m_Metrics.descent = h / 8;
    m_Metrics.ascent = h - h / 8;
    m_Metrics.averageCharWidth = h / 2;
    m_Metrics.maxCharWidth = h;
  }

  const FontMetrics& Metrics() const override { return m_Metrics; }
  std::string SourceName() const override { return "synthetic"; }

  const GlyphImage& Glyph(char32_t code, bool antialias) override {
    std::lock_guard lock(m_Mutex);
    auto key = (static_cast<uint64_t>(code) << 1) | (antialias ? 1 : 0);
    auto it = m_Cache.find(key);
    if (it != m_Cache.end()) return it->second;
    return m_Cache.emplace(key, Make(code, antialias)).first->second;
  }

 private:
  GlyphImage Make(char32_t code, bool antialias) const {
    GlyphImage g;
    g.advance = code < 0x2000 ? m_Height / 2 : m_Height;
    if (code <= 0x20 || code == 0x3000 || (code >= 0x7F && code < 0xA0)) return g;
    g.width = std::max(1, g.advance - 1);
    g.height = std::max(1, m_Height - 2);
    g.originX = 0;
    g.originY = m_Metrics.ascent - 1;
    g.coverage.assign(static_cast<size_t>(g.width) * g.height, 0);
    uint8_t inner = antialias ? 128 : 255;
    int innerW = g.width - 2, innerH = g.height - 2;
    for (int y = 0; y < g.height; ++y) {
      for (int x = 0; x < g.width; ++x) {
        bool edge = x == 0 || y == 0 || x == g.width - 1 || y == g.height - 1;
        uint8_t v = 0;
        if (edge) {
          v = 255;
        } else if (innerW > 0 && innerH > 0) {
          // Inner area split into a 4 x 4 grid; cell k shows bit k of the code.
          int cell = ((y - 1) * 4 / innerH) * 4 + (x - 1) * 4 / innerW;
          if ((code >> cell) & 1) v = inner;
          if (m_Bold && x == 1) v = 255;
        }
        g.coverage[static_cast<size_t>(y) * g.width + x] = v;
      }
    }
    return g;
  }

  int m_Height = 12;
  bool m_Bold = false;
  FontMetrics m_Metrics;
  std::mutex m_Mutex;
  std::map<uint64_t, GlyphImage> m_Cache;
};

}  // namespace

std::shared_ptr<GlyphFace> OpenSyntheticFace(const FontRequest& request) {
  return std::make_shared<SyntheticFace>(request);
}

}  // namespace platform::gfx

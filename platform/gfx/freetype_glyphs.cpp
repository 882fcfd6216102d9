// Glyphs from font files through FreeType. One library instance and one lock for all faces
// (FreeType objects are not safe to share between threads); rendered glyphs are cached per
// face, so a character costs FreeType work once.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/gfx/glyph_face.h"

namespace platform::gfx {
namespace {

std::mutex& FreeTypeMutex() {
  static std::mutex m;
  return m;
}

FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

int CeilPixels(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }

class FreeTypeFace : public GlyphFace {
 public:
  FreeTypeFace(FT_Face face, std::string path, const FontRequest& r)
      : m_Face(face), m_Path(std::move(path)) {
    int h = r.height == 0 ? 12 : r.height;
    h = std::clamp(h, -512, 512);
    FT_UInt ppem = static_cast<FT_UInt>(h < 0 ? -h : h);
    // The Song font the clients were laid out with has a cell as high as its em, so for the
    // AR PL fonts standing in for it a positive (cell) height is taken as the em height too:
    // "宋体" 12 then sets Chinese 12 pixels wide either way.
    bool songStandIn =
        m_Path.find("uming") != std::string::npos || m_Path.find("ukai") != std::string::npos;
    if (h > 0 && FT_IS_SCALABLE(face) && !songStandIn) {
      // A positive height is the cell height (ascent + descent): scale the em to fit it.
      double cell = static_cast<double>(face->ascender - face->descender);
      if (cell > 0) {
        ppem = static_cast<FT_UInt>(
            std::max(1.0, std::floor(h * static_cast<double>(face->units_per_EM) / cell + 0.5)));
      }
    }
    FT_Set_Pixel_Sizes(face, 0, ppem);
    m_Ppem = static_cast<int>(ppem);
    m_Bold = r.weight >= 600 && !(face->style_flags & FT_STYLE_FLAG_BOLD);
    if (r.italic) {
      FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
      FT_Set_Transform(face, &shear, nullptr);
    }
    const FT_Size_Metrics& sm = face->size->metrics;
    m_Metrics.ascent = CeilPixels(sm.ascender);
    m_Metrics.descent = CeilPixels(-sm.descender);
    if (m_Metrics.ascent + m_Metrics.descent < m_Ppem)
      m_Metrics.ascent = m_Ppem - m_Metrics.descent;
    m_Metrics.height = m_Metrics.ascent + m_Metrics.descent;
    m_Metrics.internalLeading = std::max(0, m_Metrics.height - m_Ppem);
    m_Metrics.averageCharWidth = (m_Ppem + 1) / 2;
    m_Metrics.maxCharWidth = std::max(m_Ppem, CeilPixels(sm.max_advance));
  }

  ~FreeTypeFace() override {
    std::lock_guard lock(FreeTypeMutex());
    FT_Done_Face(m_Face);
  }

  const FontMetrics& Metrics() const override { return m_Metrics; }
  std::string SourceName() const override { return m_Path; }

  const GlyphImage& Glyph(char32_t code, bool antialias) override {
    std::lock_guard lock(FreeTypeMutex());
    auto key = (static_cast<uint64_t>(code) << 1) | (antialias ? 1 : 0);
    auto it = m_Cache.find(key);
    if (it != m_Cache.end()) return it->second;
    return m_Cache.emplace(key, Render(code, antialias)).first->second;
  }

 private:
  GlyphImage Render(char32_t code, bool antialias) {
    GlyphImage g;
    // Grey glyphs come from the outlines (the small sizes' embedded bitmaps are one bit deep);
    // one-bit glyphs take the embedded bitmaps where the font has them, as Song fonts do.
    FT_Int32 flags = antialias ? FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP
                               : FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO;
    if (FT_Load_Char(m_Face, code, flags) != 0) {
      g.advance = code < 0x2000 ? m_Ppem / 2 : m_Ppem;
      return g;
    }
    FT_GlyphSlot slot = m_Face->glyph;
    if (m_Bold) FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) {
      g.advance = CeilPixels(slot->advance.x);
      return g;
    }
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bm = slot->bitmap;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.originX = slot->bitmap_left;
    g.originY = slot->bitmap_top;
    if (g.width <= 0 || g.height <= 0) {
      g.width = g.height = 0;
      return g;
    }
    g.coverage.assign(static_cast<size_t>(g.width) * g.height, 0);
    for (int y = 0; y < g.height; ++y) {
      const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
      for (int x = 0; x < g.width; ++x) {
        uint8_t v = 0;
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
          v = (row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
        } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
          v = static_cast<uint8_t>(bm.num_grays == 256 ? row[x]
                                                       : row[x] * 255 / (bm.num_grays - 1));
        }
        g.coverage[static_cast<size_t>(y) * g.width + x] = v;
      }
    }
    return g;
  }

  FT_Face m_Face;
  std::string m_Path;
  int m_Ppem = 12;
  bool m_Bold = false;
  FontMetrics m_Metrics;
  std::map<uint64_t, GlyphImage> m_Cache;
};

}  // namespace

std::shared_ptr<GlyphFace> OpenFreeTypeFace(const FontRequest& request) {
  std::vector<std::string> files = FontFilesFor(request.face);
  std::lock_guard lock(FreeTypeMutex());
  FT_Library lib = Library();
  if (!lib) return nullptr;
  for (const std::string& path : files) {
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) continue;
    if (!(face->face_flags & FT_FACE_FLAG_SCALABLE) && face->num_fixed_sizes == 0) {
      FT_Done_Face(face);
      continue;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    return std::make_shared<FreeTypeFace>(face, path, request);
  }
  return nullptr;
}

}  // namespace platform::gfx

// Glyph sources: a font at one pixel size gives metrics and one coverage bitmap per
// character. Two sources: FreeType over the installed CJK fonts (the Song-style AR PL UMing
// serves "宋体" and every other face, AR PL UKai serves Kai-style faces), and a synthetic
// source whose glyphs are fixed, distinguishable boxes, for tests that check exact pixels
// (and the fallback when no font is installed).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::gfx {

struct FontRequest {
  std::string face;  // UTF-8, e.g. "宋体"
  int height = 12;   // LOGFONT rule: < 0 character (em) height, > 0 cell height, 0 default
  int weight = 400;  // 700 and above draws bold
  bool italic = false;

  bool operator==(const FontRequest&) const = default;
};

struct FontMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;  // baseline below the cell top
  int descent = 0;
  int internalLeading = 0;
  int averageCharWidth = 0;
  int maxCharWidth = 0;
};

// One glyph: its black box as a coverage bitmap (0..255, top row first) placed relative to
// the pen on the baseline.
struct GlyphImage {
  int width = 0;  // black box; 0 x 0 for a blank glyph such as the space
  int height = 0;
  int originX = 0;  // left edge of the box right of the pen
  int originY = 0;  // top edge of the box above the baseline
  int advance = 0;  // pen advance in pixels
  std::vector<uint8_t> coverage;
};

class GlyphFace {
 public:
  virtual ~GlyphFace() = default;
  virtual const FontMetrics& Metrics() const = 0;
  // antialias false: coverage is 0 or 255 only. Unknown characters give the font's
  // missing-glyph shape. The result stays valid until the face is destroyed.
  virtual const GlyphImage& Glyph(char32_t code, bool antialias) = 0;
  // "synthetic" or the font file used.
  virtual std::string SourceName() const = 0;
};

enum class GlyphSourceMode { System, Synthetic };

// Process-wide choice; System falls back to Synthetic when no font file can be opened.
void SetGlyphSourceMode(GlyphSourceMode mode);
GlyphSourceMode GetGlyphSourceMode();

// Shared faces, cached per request and mode.
std::shared_ptr<GlyphFace> OpenGlyphFace(const FontRequest& request);
std::shared_ptr<GlyphFace> OpenSyntheticFace(const FontRequest& request);
// nullptr when no font file serves the request.
std::shared_ptr<GlyphFace> OpenFreeTypeFace(const FontRequest& request);

// The font files tried for a face name, best first (existing files only).
std::vector<std::string> FontFilesFor(const std::string& faceUtf8);

}  // namespace platform::gfx

/*
 * Lays named pictures out in rows and paints them with captions on one sheet. A first pass places
 * everything, since the sheet's height is known only then; a second draws.
 */
#include "tools/skingen/contact_sheet.h"

#include <algorithm>

#include "tools/skingen/canvas.h"

namespace skingen {

namespace {

// Averages each 2 x 2 block byte by byte, rounding down: 255, 255, 0, 0 gives 127. An odd last row
// or column is dropped.
Surface Halve(const Surface& s) {
  Surface h(s.Width() / 2, s.Height() / 2);
  for (int y = 0; y < h.Height(); ++y) {
    for (int x = 0; x < h.Width(); ++x) {
      uint32_t sum[4] = {};
      for (int k = 0; k < 4; ++k) {
        Argb c = s.At(2 * x + k % 2, 2 * y + k / 2);
        for (int ch = 0; ch < 4; ++ch) sum[ch] += (c >> (8 * ch)) & 0xFF;
      }
      h.Set(x, y, (sum[0] / 4) | ((sum[1] / 4) << 8) | ((sum[2] / 4) << 16) | ((sum[3] / 4) << 24));
    }
  }
  return h;
}

}  // namespace

Surface ContactSheet(const std::vector<NamedPicture>& pictures, int width) {
  struct Placed {
    const NamedPicture* item;
    Surface shown;
    int x, y;
  };
  std::vector<Placed> placed;
  const int gap = 10, label = 14;
  int x = gap, y = gap, rowH = 0;
  for (const NamedPicture& p : pictures) {
    Surface shown = p.picture.Width() > 600 ? Halve(p.picture) : p.picture;
    // A caption wider than its picture widens the slot, so neighbouring names do not overlap.
    int w = std::max(shown.Width(), TextWidth(p.name, Font::Song, 11) + 4);
    // The x > gap test keeps a picture too wide for the sheet from leaving an empty row before it.
    if (x + w + gap > width && x > gap) x = gap, y += rowH + label + gap, rowH = 0;
    placed.push_back({&p, std::move(shown), x, y});
    x += w + gap;
    rowH = std::max(rowH, placed.back().shown.Height());
  }
  // With no pictures this is still 34 pixels high.
  Surface sheet(width, y + rowH + label + gap, 0xFF404448);
  for (const Placed& p : placed) {
    for (int py = 0; py < p.shown.Height(); ++py) {
      for (int px = 0; px < p.shown.Width(); ++px) {
        bool dark = ((px / 8) + (py / 8)) % 2;
        sheet.Set(p.x + px, p.y + py, dark ? 0xFF9A9A9A : 0xFFC8C8C8);
        Blend(sheet, p.x + px, p.y + py, p.shown.At(px, py));
      }
    }
    DrawText(sheet, p.item->name, Font::Song, 11, p.x, p.y + p.shown.Height() + 8.0f, 0xFFFFFFFF,
             Align::Left);
  }
  return sheet;
}

}  // namespace skingen

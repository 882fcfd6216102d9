/*
 * Keeps a region as a list of rectangles and works by cutting: Add removes the new rectangle from
 * the list before appending it, and Sub replaces each entry with what lies outside the cut. As no
 * two entries overlap, PixelCount can simply add up their sizes.
 */
#include "engines/vantor/v_area.h"

#include <algorithm>

namespace {

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Appends the parts of `r` outside `cut` (at most four).
void AppendOutside(const RECT& r, const RECT& cut, std::vector<RECT>& out) {
  const RECT i{std::max(r.left, cut.left), std::max(r.top, cut.top), std::min(r.right, cut.right),
               std::min(r.bottom, cut.bottom)};
  if (Empty(i)) {
    out.push_back(r);
    return;
  }
  // The top and bottom strips take the full width, the side strips only the height of the overlap,
  // so no corner is in two parts. {0,0,100,80} cut by {60,10,90,70} leaves 1000 + 1000 + 3600 +
  // 600 = 6200 pixels.
  const RECT parts[] = {{r.left, r.top, r.right, i.top},
                        {r.left, i.bottom, r.right, r.bottom},
                        {r.left, i.top, i.left, i.bottom},
                        {i.right, i.top, r.right, i.bottom}};
  for (const RECT& p : parts) {
    if (!Empty(p)) out.push_back(p);
  }
}

}  // namespace

void VArea::Add(const RECT& rect, int merge, int inset) {
  const RECT r{rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset};
  // Comes before the empty test: with merge 0 an empty rectangle still empties the area.
  if (merge == 0) m_Rects.clear();
  if (Empty(r)) return;
  Sub(r);  // keeps the rectangles disjoint
  m_Rects.push_back(r);
}

void VArea::Sub(const RECT& rect) {
  if (Empty(rect)) return;
  std::vector<RECT> out;
  for (const RECT& r : m_Rects) AppendOutside(r, rect, out);
  m_Rects = std::move(out);
}

bool VArea::Contains(int x, int y) const {
  for (const RECT& r : m_Rects) {
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  }
  return false;
}

long VArea::PixelCount() const {
  long n = 0;
  for (const RECT& r : m_Rects) n += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
  return n;
}

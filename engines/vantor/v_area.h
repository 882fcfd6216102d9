// VArea: a region of a window's client area as disjoint rectangles (right and bottom
// exclusive): where the engine may present its screen.
#pragma once

#include <vector>

#include "platform/win/win_types.h"

class VArea {
 public:
  void Clear() { m_Rects.clear(); }
  // merge 1: the rectangle joins the area; merge 0: the area becomes this rectangle alone.
  // inset: pixels taken off each side of the rectangle first (0: as it is).
  void Add(const RECT& rect, int merge = 1, int inset = 0);
  void Sub(const RECT& rect);

  bool Contains(int x, int y) const;
  bool IsEmpty() const { return m_Rects.empty(); }
  long PixelCount() const;
  const std::vector<RECT>& Rects() const { return m_Rects; }

 private:
  std::vector<RECT> m_Rects;
};

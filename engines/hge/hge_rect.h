// Axis-aligned rectangle of the engine's GUI and hit tests. A point hits when
// x1 <= x < x2 and y1 <= y < y2, so the default (all zero) rectangle hits nothing and
// rectangles that share an edge never both hit.
#pragma once

#include <algorithm>

class hgeRect {
 public:
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  hgeRect() = default;
  hgeRect(float left, float top, float right, float bottom)
      : x1(left), y1(top), x2(right), y2(bottom), m_Clean(false) {}

  void Clear() { x1 = y1 = x2 = y2 = 0, m_Clean = true; }
  bool IsClean() const { return m_Clean; }
  void Set(float left, float top, float right, float bottom) {
    x1 = left, y1 = top, x2 = right, y2 = bottom, m_Clean = false;
  }
  void SetRadius(float x, float y, float r) { Set(x - r, y - r, x + r, y + r); }
  // Grows to take the point in (the first point of a clean rectangle becomes it).
  void Encapsulate(float x, float y) {
    if (m_Clean) {
      Set(x, y, x, y);
      return;
    }
    x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
  }
  bool TestPoint(float x, float y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
  bool Intersect(const hgeRect* other) const {
    return other != nullptr && x1 < other->x2 && other->x1 < x2 && y1 < other->y2 && other->y1 < y2;
  }

 private:
  bool m_Clean = true;
};

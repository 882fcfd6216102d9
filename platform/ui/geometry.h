// CPoint, CSize and CRect: the class library's value types over POINT, SIZE and RECT.
// A rectangle holds [left, right) x [top, bottom): PtInRect excludes the right and bottom edges.
#pragma once

#include <algorithm>

#include "platform/win/win_types.h"

// Adds no data members, here as in CPoint and CRect, so each keeps the layout of its base struct.
// The unmarked constructor from SIZE lets a plain struct be used where the class is expected.
class CSize : public SIZE {
 public:
  constexpr CSize() : SIZE{0, 0} {}
  constexpr CSize(int w, int h) : SIZE{w, h} {}
  constexpr CSize(SIZE s) : SIZE(s) {}  // NOLINT
  friend constexpr bool operator==(const CSize& a, const CSize& b) {
    return a.cx == b.cx && a.cy == b.cy;
  }
};

class CPoint : public POINT {
 public:
  constexpr CPoint() : POINT{0, 0} {}
  constexpr CPoint(int px, int py) : POINT{px, py} {}
  constexpr CPoint(POINT p) : POINT(p) {}  // NOLINT
  // A packed lParam of a mouse message: signed 16-bit x in the low word, y in the high word.
  static constexpr CPoint FromLParam(LPARAM lp) {
    // The int16_t casts bring back the sign: a low word of 0xFFFF becomes -1, not 65535. Mouse
    // positions left of or above the client area, as seen during capture, depend on this.
    return CPoint(static_cast<int16_t>(lp & 0xFFFF), static_cast<int16_t>((lp >> 16) & 0xFFFF));
  }
  constexpr void Offset(int dx, int dy) {
    x += dx;
    y += dy;
  }
  friend constexpr CPoint operator+(CPoint a, CSize s) { return CPoint(a.x + s.cx, a.y + s.cy); }
  friend constexpr CPoint operator+(CPoint a, CPoint b) { return CPoint(a.x + b.x, a.y + b.y); }
  friend constexpr CPoint operator-(CPoint a, CPoint b) { return CPoint(a.x - b.x, a.y - b.y); }
  friend constexpr bool operator==(const CPoint& a, const CPoint& b) {
    return a.x == b.x && a.y == b.y;
  }
};

class CRect : public RECT {
 public:
  constexpr CRect() : RECT{0, 0, 0, 0} {}
  constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  constexpr CRect(const RECT& r) : RECT(r) {}  // NOLINT
  constexpr CRect(CPoint topLeft, CSize size)
      : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}

  // Lets a CRect be passed straight to functions that take a rectangle pointer. The pointer is to
  // this object, so whatever is written through it changes the rectangle in place.
  operator LPRECT() { return this; }             // NOLINT
  operator const RECT*() const { return this; }  // NOLINT

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr CSize Size() const { return CSize(Width(), Height()); }
  constexpr CPoint TopLeft() const { return CPoint(left, top); }
  constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division rounds toward zero, so edges -3 and 0 give -1, not -2.
  constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  // Inverted edges count as empty too, while IsRectNull asks for four zeros: {5, 5, 5, 9} is empty
  // but not null.
  constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
  constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  constexpr bool PtInRect(POINT p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }

  constexpr void SetRect(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  constexpr void OffsetRect(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  constexpr void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  // Shifts by the distance from the current corner, so the size is kept: {10, 20, 30, 40} moved to
  // (0, 0) shifts by (-10, -20) and becomes {0, 0, 20, 20}.
  constexpr void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
  // Both sides move, so the width changes by 2 * dx and the height by 2 * dy. Negative amounts
  // shrink and are not clamped: shrinking a width of 10 by 6 per side leaves -2.
  constexpr void InflateRect(int dx, int dy) {
    left -= dx;
    right += dx;
    top -= dy;
    bottom += dy;
  }
  constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  // PtInRect finds no point in an inverted rectangle and Width goes negative, so edges given in
  // either order need this first.
  constexpr void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  // Empty results are set to all zeros and answer false, as the system does.
  constexpr bool IntersectRect(const RECT& a, const RECT& b) {
    // The arguments are computed before SetRect stores anything, so `a` or `b` may be this very
    // rectangle. Without overlap the edges meet or cross: {0, 0, 10, 10} and {10, 0, 20, 10} give
    // left = right = 10, which is empty.
    SetRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom));
    if (IsRectEmpty()) {
      SetRectEmpty();
      return false;
    }
    return true;
  }
  constexpr bool UnionRect(const RECT& a, const RECT& b) {
    const CRect ra(a), rb(b);
    // An empty operand is left out, since its coordinates would otherwise stretch the result: {0,
    // 0, 10, 10} with {50, 50, 50, 50} stays {0, 0, 10, 10}.
    if (ra.IsRectEmpty()) {
      *this = rb;
    } else if (rb.IsRectEmpty()) {
      *this = ra;
    } else {
      SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom));
    }
    // True only when both operands were empty.
    if (IsRectEmpty()) {
      SetRectEmpty();
      return false;
    }
    return true;
  }
  constexpr bool EqualRect(const RECT& r) const {
    return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
  }
  friend constexpr bool operator==(const CRect& a, const CRect& b) { return a.EqualRect(b); }
};

/*
 * Checks the rectangle arithmetic at its borders, where half-open edges, touching or empty
 * operands and inverted corners matter, and the sign of unpacked mouse coordinates. The
 * intersection and union cases share one table, each row run against fresh rectangles.
 */
#include "platform/ui/geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(CRect, EdgesAndSetOperations) {
  CRect r(10, 20, 110, 70);
  EXPECT_EQ(r.Width(), 100);
  EXPECT_EQ(r.Height(), 50);
  EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
  EXPECT_FALSE(r.PtInRect(CPoint(110, 20)));  // right edge is outside
  EXPECT_FALSE(r.PtInRect(CPoint(10, 70)));

  struct Case {
    CRect a, b, inter;
    bool overlaps;
    CRect uni;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, true, {0, 0, 20, 20}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, false, {0, 0, 20, 10}},  // touching
      {{0, 0, 10, 10}, {3, 3, 3, 8}, {0, 0, 0, 0}, false, {0, 0, 10, 10}},     // empty b
  };
  for (const auto& c : cases) {
    CRect i, u;
    EXPECT_EQ(i.IntersectRect(c.a, c.b), c.overlaps);
    EXPECT_EQ(i, c.inter);
    u.UnionRect(c.a, c.b);
    EXPECT_EQ(u, c.uni);
  }
  // Inverted on both axes, so both swaps in NormalizeRect are exercised.
  CRect n(30, 40, 10, 20);
  n.NormalizeRect();
  EXPECT_EQ(n, CRect(10, 20, 30, 40));
  n.MoveToXY(0, 0);
  EXPECT_EQ(n, CRect(0, 0, 20, 20));
}

TEST(CPoint, FromLParamIsSigned) {
  EXPECT_EQ(CPoint::FromLParam(MAKELPARAM(5, 7)), CPoint(5, 7));
  // As signed 16-bit values, 0xFFFF is -1 and 0xFFFE is -2.
  EXPECT_EQ(CPoint::FromLParam(MAKELPARAM(0xFFFF, 0xFFFE)), CPoint(-1, -2));
}

}  // namespace

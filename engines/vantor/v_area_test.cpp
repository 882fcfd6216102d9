/*
 * Builds small areas through Add and Sub and checks the pixel count and points on either side of
 * the edges.
 */
#include "engines/vantor/v_area.h"

#include <gtest/gtest.h>

namespace {

TEST(VArea, AddSubMergeAndInset) {
  struct Case {
    const char* name;
    std::function<void(VArea&)> build;
    long pixels;
    std::vector<POINT> inside, outside;
  } cases[] = {
      {"whole client minus a list box",
       [](VArea& a) {
         a.Add({0, 0, 100, 80}, 1, 0);
         // Right and bottom edges are exclusive, so (90, 10) and (60, 70) stay in the area while
         // (89, 69) is cut out.
         a.Sub({60, 10, 90, 70});
       },
       100 * 80 - 30 * 60, {{0, 0}, {59, 10}, {90, 10}, {60, 70}}, {{60, 10}, {89, 69}, {100, 0}}},
      {"overlapping adds count once",
       [](VArea& a) {
         a.Add({0, 0, 10, 10});
         // 100 + 100 - 25 shared pixels make 175; (12, 2) is inside the bounding box but in
         // neither square.
         a.Add({5, 5, 15, 15});
       },
       175, {{14, 14}, {0, 0}}, {{12, 2}}},
      {"merge 0 replaces", [](VArea& a) {
         a.Add({0, 0, 10, 10});
         a.Add({20, 20, 22, 22}, 0);
       },
       4, {{21, 21}}, {{0, 0}}},
      {"inset shrinks each side", [](VArea& a) { a.Add({0, 0, 10, 10}, 1, 2); }, 36,
       {{2, 2}, {7, 7}}, {{1, 5}, {8, 5}}},
      {"an empty rectangle adds nothing", [](VArea& a) { a.Add({5, 5, 5, 9}); }, 0, {}, {{5, 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VArea a;
    c.build(a);
    EXPECT_EQ(a.PixelCount(), c.pixels);
    for (POINT p : c.inside) EXPECT_TRUE(a.Contains(p.x, p.y)) << p.x << "," << p.y;
    for (POINT p : c.outside) EXPECT_FALSE(a.Contains(p.x, p.y)) << p.x << "," << p.y;
  }
  VArea a;
  a.Add({0, 0, 4, 4});
  // The area must hold something first, or IsEmpty would pass without Clear doing any work.
  a.Clear();
  EXPECT_TRUE(a.IsEmpty());
}

}  // namespace

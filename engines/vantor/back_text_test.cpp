/*
 * Runs ParseBackText over tables of good and bad texts and compares the whole description each
 * time, plus the exact reason for the bad ones.
 */
#include "engines/vantor/back_text.h"

#include <gtest/gtest.h>

namespace {

using vantor::BackDescription;
using vantor::BackMode;

TEST(BackText, GoodDescriptions) {
  struct Case {
    const char* text;
    BackDescription expected;
  } cases[] = {
      {"image=Dravo\\Data\\BACK\\back.zpc\r\nmode=tile\r\n",
       {"Dravo\\Data\\BACK\\back.zpc", BackMode::Tile, 0xFF202020u}},
      {"# wood\n; panel\n\n  IMAGE = a.zpc  \nMode=Stretch\ncolour=0x1e1A14\n",
       {"a.zpc", BackMode::Stretch, 0xFF1E1A14u}},
      {"mode=center", {"", BackMode::Centre, 0xFF202020u}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts with values unlike the defaults, so the empty text passes only if parsing overwrites
    // all three fields.
    BackDescription d{"old", BackMode::Centre, 1};
    std::string why;
    ASSERT_TRUE(vantor::ParseBackText(c.text, d, why)) << why;
    EXPECT_EQ(d, c.expected);
  }
}

TEST(BackText, BadDescriptionsNameTheLineAndChangeNothing) {
  // Two texts sit just past a limit: 261 name bytes against 260, and 4097 text bytes against 4096.
  // Those 4097 are all '#', which would pass as a comment if the size were not checked first. The
  // NUL case states its length, 11, because a string built from the bare literal would end at the
  // NUL.
  struct Case {
    std::string text;
    const char* reason;
  } cases[] = {
      {"image=a.zpc\nmode tile\n", "line 2: no '='"},
      {"picture=a.zpc", "line 1: unknown key 'picture'"},
      {"mode=tile\nmode=stretch", "line 2: 'mode' given twice"},
      {"mode=spiral", "line 1: mode 'spiral' is not tile, stretch or centre"},
      {"colour=1E1A14", "line 1: colour is not 0xRRGGBB"},
      {"colour=0x1E1A1G", "line 1: colour is not 0xRRGGBB"},
      {"image=", "line 1: image name empty or too long"},
      {"image=" + std::string(261, 'a'), "line 1: image name empty or too long"},
      {std::string("mode=tile\0x", 11), "holds a NUL byte"},
      {std::string(4097, '#'), "longer than 4096 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const BackDescription before{"keep", BackMode::Centre, 7};
    BackDescription d = before;
    std::string why;
    EXPECT_FALSE(vantor::ParseBackText(c.text, d, why));
    EXPECT_EQ(why, c.reason);
    EXPECT_EQ(d, before);
  }
}

}  // namespace

// The layout's text readers: points, rectangles and the move counter's format.
#include "kv2/client/board_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/text/gbk.h"

namespace {

// Covers the separators accepted, white space around them, and each place where the text can end
// or go bad.
TEST(ParsePointTest, ReadsTwoNumbersWithOneSeparator) {
  struct Case {
    const char* text;
    bool ok;
    float x, y;  // the outputs afterwards (both start at -1)
  };
  const Case cases[] = {
      {"12,34", true, 12, 34},
      {"12;34", true, 12, 34},
      {"10 , 20", true, 10, 20},
      {"  -3.5,\t7", true, -3.5f, 7},
      {"12 34", true, 12, 4},      // the separator takes the '3'
      {"12,34xyz", true, 12, 34},  // text after y is ignored
      {"10", false, 10, -1},       // x read, nothing after it
      {"10,", false, 10, -1},
      {"", false, -1, -1},
      {"abc", false, -1, -1},
      {",5,6", false, -1, -1},
      {"1e39,2", false, -1, -1},  // beyond a float
  };
  for (const Case& c : cases) {
    // Started at -1 and not 0, because a failed stream read may itself store 0. An output that is
    // still -1 was really left alone.
    float x = -1, y = -1;
    EXPECT_EQ(ParsePoint(c.text, &x, &y), c.ok) << c.text;
    EXPECT_FLOAT_EQ(x, c.x) << c.text;
    EXPECT_FLOAT_EQ(y, c.y) << c.text;
  }
}

// A bad number ends the reading, so in "1,2,x,4" the 4 is never reached and the last two values
// keep their start.
TEST(ParseFloatRectTest, KeepsWhatCameBeforeABadNumber) {
  struct Case {
    const char* text;
    bool ok;
    float v[4];
  };
  const Case cases[] = {
      {"576,630,940,642", true, {576, 630, 940, 642}},
      {"1 ; 2 ; 3 ; 4", true, {1, 2, 3, 4}},
      {"-100,-100,-100,-100", true, {-100, -100, -100, -100}},
      {"1,2,x,4", false, {1, 2, -100, -100}},
      {"1,2,3", false, {1, 2, 3, -100}},
      {"", false, {-100, -100, -100, -100}},
  };
  for (const Case& c : cases) {
    // The same numbers as the default for a missing rectangle, so the failing cases show what a
    // half-written skin entry leaves over it.
    float v[4] = {-100, -100, -100, -100};
    EXPECT_EQ(ParseFloatRect(c.text, &v[0], &v[1], &v[2], &v[3]), c.ok) << c.text;
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(v[i], c.v[i]) << c.text << " #" << i;
  }
}

TEST(StepFormatTest, OnlyOneIntegerConversionReachesPrintf) {
  // Converted to GBK so that the check runs over two-byte characters around the conversion, which
  // must come through unchanged.
  const std::string chinese = platform::text::Utf8ToGbk("第%d步");
  struct Case {
    std::string format;
    std::string checked;
    std::string shownForSeven;
  };
  const Case cases[] = {
      {chinese, chinese, platform::text::Utf8ToGbk("第7步")},
      {"%d", "%d", "7"},
      {"100%% %d", "100%% %d", "100% 7"},
      {"", "%d", "7"},
      {"step", "%d", "7"},          // no number at all
      {"%d/%d", "%d", "7"},         // two numbers
      {"%s%n", "%d", "7"},          // a text and a write: never handed to printf
      {"%x", "%d", "7"},
      {"%5d", "%d", "7"},
      {"%", "%d", "7"},
      {"%d%", "%d", "7"},
      {"%%d", "%d", "7"},           // a literal "%d", no conversion
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckedStepFormat(c.format), c.checked) << c.format;
    // Passes the raw format and not the checked one, which shows that FormatStepCounter does its
    // own check before formatting.
    EXPECT_EQ(FormatStepCounter(c.format, 7), c.shownForSeven) << c.format;
  }
}

TEST(StepFormatTest, TheCounterTextIsBounded) {
  // The format is valid, but its 400 letters fill the 260-byte buffer before the number is
  // reached. What remains is 259 letters and the terminator.
  const std::string longFormat = std::string(400, 'a') + "%d";
  EXPECT_EQ(FormatStepCounter(longFormat, 1), std::string(259, 'a'));
}

TEST(LayoutKeysTest, EveryFloatKeyOnceInItsSection) {
  const LayoutKey* keys = LayoutKeys();
  // insert().second is false for a key already present, so a repeated key is reported by name.
  std::set<std::string> seen;
  int watch = 0;
  for (int i = 0; i < kLayoutFloatCount; ++i) {
    const std::string section = keys[i].section;
    EXPECT_TRUE(section == "GENERAL" || section == "USERS" || section == "CONTROLS") << keys[i].key;
    EXPECT_TRUE(seen.insert(keys[i].key).second) << keys[i].key;
    if (std::string(keys[i].key).find("Watch") != std::string::npos) ++watch;
  }
  // Changes when a key containing "Watch" is added, removed or respelled. The search is
  // case-sensitive and also counts names with "Watch" in the middle, such as Board_self_Watch_X.
  EXPECT_EQ(watch, 62);
  // The order and spellings the skins rely on, at a few telling places.
  EXPECT_STREQ(keys[0].key, "Chess_Move_Time");
  // Fixed positions catch an entry inserted, removed or moved ahead of them, which the duplicate
  // check alone would not notice.
  EXPECT_STREQ(keys[7].key, "Board_self_BackGround_X");
  EXPECT_STREQ(keys[23].key, "Chess_PingM_Offest_X");
  EXPECT_STREQ(keys[65].key, "Image_Width");
  EXPECT_STREQ(keys[65].section, "USERS");
  EXPECT_STREQ(keys[101].key, "StepFirst_Offset_X");
  EXPECT_STREQ(keys[101].section, "CONTROLS");
  EXPECT_STREQ(keys[112].key, "ChangeSkin_Watch_Y_");
  EXPECT_STREQ(keys[141].key, "StepFirst_Watch_X");
  EXPECT_STREQ(keys[141].section, "USERS");
  // Each key fills its own member.
  BoardLayout layout;
  // Writes i + 1 and not i, so that no expected value equals the 0 a member starts with. If two
  // entries led to the same member, the later number would replace the earlier.
  for (int i = 0; i < kLayoutFloatCount; ++i) layout.*keys[i].value = static_cast<float>(i + 1);
  EXPECT_EQ(layout.Chess_Move_Time, 1);
  EXPECT_EQ(layout.StepLast_Watch_Y, 149);
  // Board_Grid_Width is entry 31 counted from 0, hence 32. With the first and last keys, it ties
  // the table's order to the members at three places.
  EXPECT_EQ(layout.Board_Grid_Width, 32);
}

}  // namespace

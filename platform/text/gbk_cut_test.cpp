#include "platform/text/gbk_cut.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/text/gbk.h"

namespace platform::text {
namespace {

TEST(GbkCut, NeverSplitsADoubleByteCharacter) {
  const std::string name = Utf8ToGbk("象棋ab");  // 4 + 2 bytes
  struct Case {
    size_t limit;
    std::string expected;
  } cases[] = {
      {0, ""},
      {1, ""},
      {2, Utf8ToGbk("象")},
      {3, Utf8ToGbk("象")},
      {4, Utf8ToGbk("象棋")},
      {5, Utf8ToGbk("象棋a")},
      {100, name},
  };
  for (const Case& c : cases) EXPECT_EQ(CutGbk(name, c.limit), c.expected) << c.limit;
  // A lead byte left alone at the end (a buffer terminated in the middle of a character) is
  // half a character and goes.
  EXPECT_EQ(CutGbk("ab\x81", 3), "ab");
  EXPECT_EQ(CutGbk("\xB0\xA1\xB0", 31), "\xB0\xA1");
}

TEST(GbkCut, CopiesWithTheTerminatorIntoTheBufferSize) {
  const std::string long32 = Utf8ToGbk("一二三四五六七八九十一二三四五六");  // 32 bytes
  char buffer[33];
  std::memset(buffer, 'x', sizeof buffer);
  CopyGbk(buffer, 32, long32);
  EXPECT_EQ(std::string(buffer), long32.substr(0, 30));  // 31 would split a character
  EXPECT_EQ(buffer[32], 'x');
  CopyGbk(buffer, 1, "abc");
  EXPECT_EQ(buffer[0], '\0');
  CopyGbk(nullptr, 5, "abc");
}

}  // namespace
}  // namespace platform::text

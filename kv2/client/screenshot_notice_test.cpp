// The screenshot notice: the folder of the saved picture, and its rows of at most 50 bytes
// that never end inside a character.
#include "kv2/client/screenshot_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/gbk.h"

namespace {

std::string Gbk(const char* utf8) { return platform::text::Utf8ToGbk(utf8); }

std::vector<size_t> RowSizes(const std::string& text) {
  std::vector<size_t> sizes;
  for (const std::string& row : SplitNoticeRows(text)) sizes.push_back(row.size());
  return sizes;
}

TEST(SplitNoticeRowsTest, RowsOfFiftyBytesEndingOnACharacter) {
  const std::string zhong = Gbk("中");  // two bytes
  struct Case {
    std::string name;
    std::string text;
    std::vector<size_t> rows;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"49 bytes", std::string(49, 'a'), {49}},
      {"50 bytes", std::string(50, 'a'), {50}},
      {"51 bytes", std::string(51, 'a'), {50, 1}},
      // Byte 50 starts a character: the row ends at 49 and the character opens the next.
      {"lead byte at 50", std::string(49, 'a') + zhong, {49, 2}},
      {"character ending at 50", std::string(48, 'a') + zhong + "b", {50, 1}},
      // Trail bytes lie in the lead range too: only walking from the start tells them apart.
      {"all Chinese, odd start", "a" + [&] { std::string s; for (int i = 0; i < 40; ++i) s += zhong; return s; }(),
       {49, 32}},
      {"all Chinese", [&] { std::string s; for (int i = 0; i < 60; ++i) s += zhong; return s; }(),
       {50, 50, 20}},
      // A lead byte without its trail at the end is one byte of its own.
      {"broken tail", std::string(49, 'a') + "\xD6", {50}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowSizes(c.text), c.rows) << c.name;
    std::string joined;
    for (const std::string& row : SplitNoticeRows(c.text)) joined += row;
    EXPECT_EQ(joined, c.text) << c.name;
  }
}

TEST(ScreenshotFolderTest, TheLastComponentGoes) {
  struct Case {
    std::string path, folder;
  };
  const Case cases[] = {
      {"C:\\Game\\Screenshot\\1.jpg", "C:\\Game\\Screenshot"},
      {Gbk("C:\\游戏\\截图\\图片.jpg"), Gbk("C:\\游戏\\截图")},
      {"C:\\1.jpg", "C:\\"},
      {"1.jpg", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenshotFolder(c.path), c.folder) << c.path;
}

}  // namespace

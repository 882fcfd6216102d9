// Code-page conversions of the Unicode build (936 and UTF-8) and _wtoi, as the clients call
// them: sizes asked with an output of 0, the terminator with length -1, too small a buffer,
// and the numbers _wtoi reads from what a player types.
#include "platform/win/code_page.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/text/gbk.h"
#include "platform/text/wide_string.h"
#include "platform/win/last_error.h"
#include "platform/win/win_constants.h"

namespace {

TEST(CodePage, GbkToUtf16AsTheMoveListAddsItsLines) {
  const std::string line = GBK_TEXT("红   1 - 炮二平五");
  // Length -1: the terminator is converted and counted.
  const int need = MultiByteToWideChar(936, 0, line.c_str(), -1, nullptr, 0);
  ASSERT_EQ(need, static_cast<int>(std::u16string(u"红   1 - 炮二平五").size()) + 1);
  std::u16string out(static_cast<size_t>(need), u'x');
  EXPECT_EQ(MultiByteToWideChar(936, 0, line.c_str(), -1, out.data(), need), need);
  EXPECT_EQ(out, std::u16string(u"红   1 - 炮二平五") + u'\0');
  // CP_ACP is the system's code page, GBK; an explicit length converts no terminator.
  char16_t two[2] = {};
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, line.c_str(), 2, two, 2), 1);
  EXPECT_EQ(two[0], u'红');
}

TEST(CodePage, RefusalsSayWhy) {
  struct Case {
    UINT codePage;
    const char* text;
    int outSize;
    DWORD error;
  } cases[] = {
      {1252, "abc", 8, ERROR_INVALID_PARAMETER},
      {936, nullptr, 8, ERROR_INVALID_PARAMETER},
      {936, "abcdef", 3, ERROR_INSUFFICIENT_BUFFER},
  };
  for (const Case& c : cases) {
    char16_t out[8] = {};
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(c.codePage, 0, c.text, -1, out, c.outSize), 0);
    EXPECT_EQ(GetLastError(), c.error) << c.codePage;
  }
}

TEST(CodePage, Utf16BackToGbkAndUtf8) {
  const std::u16string text = u"将军！";
  for (UINT cp : {936u, CP_UTF8}) {
    const std::string expected = cp == 936 ? GBK_TEXT("将军！") : std::string("将军！");
    const int need = WideCharToMultiByte(cp, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    ASSERT_EQ(need, static_cast<int>(expected.size()) + 1) << cp;
    std::string out(static_cast<size_t>(need), 'x');
    BOOL usedDefault = TRUE;
    EXPECT_EQ(WideCharToMultiByte(cp, 0, text.c_str(), -1, out.data(), need, nullptr, &usedDefault), need);
    EXPECT_EQ(out, expected + '\0');
    EXPECT_FALSE(usedDefault);
  }
  // A character GBK cannot hold becomes '?'.
  char out[4] = {};
  EXPECT_EQ(WideCharToMultiByte(936, 0, u"\u0E01", 1, out, 4, nullptr, nullptr), 1);
  EXPECT_EQ(out[0], '?');
}

TEST(WideString, WtoiReadsWhatAtoiReads) {
  struct Case {
    const char16_t* text;
    int value;
  } cases[] = {
      {u"15", 15},       {u"  007", 7},   {u"-1", -1},     {u"+3", 3},
      {u"12ab", 12},     {u"ab12", 0},    {u"", 0},        {u"-", 0},
      {u"99999999999", INT_MAX},          {u"-99999999999", INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(_wtoi(c.text), c.value);
  EXPECT_EQ(_wtoi(nullptr), 0);
}

}  // namespace

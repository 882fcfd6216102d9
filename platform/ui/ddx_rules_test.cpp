/*
 * Checks the number parser against a table of accepted and refused texts, and the range message
 * against its finished wording.
 */
#include "platform/ui/ddx_rules.h"

#include <gtest/gtest.h>

#include "platform/text/gbk.h"

namespace platform::ui {
namespace {

TEST(DdxRules, ParseDialogInt) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  const Case cases[] = {
      {"0", true, 0},
      {"59", true, 59},
      {" 20 ", true, 20},
      {"-5", true, -5},
      {"+7", true, 7},
      {"", false, 0},
      {" ", false, 0},
      {"-", false, 0},
      {"1a", false, 0},
      {"1 2", false, 0},
      {"1.5", false, 0},
      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"-2147483648", true, -2147483647 - 1},
      {"99999999999999999999", false, 0},
      {"\xA3\xB1", false, 0},  // full-width digit
  };
  for (const auto& c : cases) {
    // The starting value 12345 belongs to no accepted row, so finding it unchanged after a refusal
    // proves that the parser left the output alone.
    int v = 12345;
    EXPECT_EQ(ParseDialogInt(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : 12345) << c.text;
  }
}

TEST(DdxRules, RangeMessageNamesTheBounds) {
  EXPECT_EQ(IntegerRangeText(0, 59), GBK_TEXT("请输入一个在 0 和 59 之间的整数。"));
  EXPECT_FALSE(IntegerPromptText().empty());
}

}  // namespace
}  // namespace platform::ui

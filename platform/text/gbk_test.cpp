#include "platform/text/gbk.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

struct RoundTrip {
  const char* utf8;
  const char* gbkHex;
};

std::string Hex(const std::string& s) {
  static const char* digits = "0123456789ABCDEF";
  std::string h;
  for (unsigned char c : s) {
    if (!h.empty()) h += ' ';
    h += digits[c >> 4];
    h += digits[c & 15];
  }
  return h;
}

TEST(Gbk, SystemTextsRoundTrip) {
  const RoundTrip cases[] = {
      {"红方", "BA EC B7 BD"},
      {"系统不允许对将", "CF B5 CD B3 B2 BB D4 CA D0 ED B6 D4 BD AB"},
      {"１２３", "A3 B1 A3 B2 A3 B3"},
      {"炮二平五", "C5 DA B6 FE C6 BD CE E5"},
      {"abc", "61 62 63"},
  };
  for (const auto& c : cases) {
    std::string gbk = Utf8ToGbk(c.utf8);
    EXPECT_EQ(Hex(gbk), c.gbkHex) << c.utf8;
    EXPECT_EQ(GbkToUtf8(gbk), c.utf8);
    EXPECT_EQ(Utf16ToGbk(GbkToUtf16(gbk)), gbk);
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(c.utf8)), c.utf8);
  }
}

TEST(Gbk, LiteralMacroGivesGbkBytes) { EXPECT_EQ(Hex(GBK_TEXT("红方")), "BA EC B7 BD"); }

TEST(Gbk, NotGb18030) {
  // A character outside GBK (but inside GB18030) must not become a four-byte sequence.
  std::string out;
  EXPECT_FALSE(Utf8ToGbkStrict("\xF0\x9F\x98\x80", out));
  EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80"
                      "b"),
            "a?b");
}

TEST(Gbk, InvalidInputIsReplacedNotFatal) {
  EXPECT_EQ(GbkToUtf8("a\xFF"
                      "b"),
            "a?b");
  EXPECT_EQ(GbkToUtf8("ab\xBA"), "ab?");  // truncated pair at the end
  std::string out;
  EXPECT_FALSE(GbkToUtf8Strict("\xBA", out));
  EXPECT_EQ(Utf8ToGbk("x\xC3"), "x?");
}

}  // namespace
}  // namespace platform::text

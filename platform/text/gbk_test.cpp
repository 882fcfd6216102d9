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

// Each bad unit costs one '?' and the text around it converts as usual, wherever in a long
// text it stands: a GBK unit is a lead byte with its trail byte (0x40 or above) or one byte;
// a UTF-8 unit is as long as its first byte says.
TEST(Gbk, BadUnitsInsideLongTexts) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  };
  const std::string red = Utf8ToGbk("红方");
  const Case fromGbk[] = {
      {"byte no GBK text holds", "\xFF", "?"},
      {"lead byte before a byte below 0x40", "\xBA\x31", "?1"},
      {"pair with the trail byte 0x7F", "\xBA\x7F", "?"},
      {"unassigned pair", "\xA2\xA0", "?"},
  };
  for (const auto& c : fromGbk) {
    const std::string text = red + c.in + "x" + red;
    EXPECT_EQ(GbkToUtf8(text), "红方" + c.out + "x红方") << c.what;
    EXPECT_EQ(Utf16ToUtf8(GbkToUtf16(text)), "红方" + c.out + "x红方") << c.what;
    std::string longText;
    for (int i = 0; i < 1000; ++i) longText += i == 500 ? text : red;
    EXPECT_EQ(GbkToUtf8(longText).size(), 999 * 6 + 6 + c.out.size() + 1 + 6) << c.what;
  }
  const Case fromUtf8[] = {
      {"stray continuation byte", "\x80", "?"},
      {"three-byte lead before ASCII takes its unit", "\xE0\x41\x42", "?"},
      {"character outside GBK", "\xF0\x9F\x98\x80", "?"},
      {"overlong lead", "\xC0\xAF", "??"},
  };
  for (const auto& c : fromUtf8) {
    EXPECT_EQ(Utf8ToGbk("红" + c.in + "x方"), Utf8ToGbk("红") + c.out + "x" + Utf8ToGbk("方"))
        << c.what;
  }
}

}  // namespace
}  // namespace platform::text
